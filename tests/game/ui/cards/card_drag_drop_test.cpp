// Dragging cards over the board: the highlight under the finger, the one destination of a card
// that places a plan object (the first placement record, in definition order), drops beside it
// and on it, and the cases the data leaves without a destination.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/battle/tilemap/selection_tilemap.hpp"
#include "game/battle/tilemap/tilemap_layer_fixture.hpp"
#include "game/data/card_data.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/cards/card_drag_drop_handler.hpp"
#include "game/ui/cards/cards_row_view.hpp"
#include "game/ui/cards/cell_static.hpp"

namespace tw::game {
namespace {

// The tests drive cards through begin, move and end of a drag with made-up pointer events, then
// read the result from the lit cells, the handler's fields and the game model. The fixture
// connects one drag handler to the highlight layer and fills the definitions from which a card's
// destination is looked up. That lookup goes from the card's effect id to a plan object, on to the
// ids it may be placed on, and from there to a placement record with a cell. Effects of a drop on
// objects are checked after a step of the world.
constexpr int32_t kExitGate = 4;  // placed on the old gate
constexpr int32_t kOldGate = 15;
constexpr int32_t kNowhere = 5;  // a plan object that may be placed on nothing
constexpr const char* kEffect = "DropEffect";

// The ids an object may be placed on come as one comma-separated text, such as "15, 2". An empty
// text allows none.
std::shared_ptr<PlanObjectDefinition> PlanObject(int32_t defId, std::string placeableOn) {
  auto object = std::make_shared<PlanObjectDefinition>();
  object->def_id = defId;
  object->is_placeable_on_id = std::move(placeableOn);
  return object;
}

std::shared_ptr<PlanPlacementDefinition> Placement(int32_t x, int32_t y, int32_t planObject) {
  auto placement = std::make_shared<PlanPlacementDefinition>();
  placement->x = x;
  placement->y = y;
  placement->plan_object_def_id = planObject;
  return placement;
}

// The effect id counts as a plan object id only when the type is Effect1Type_Plan_objects; with
// the other types used here it leads to no destination.
std::shared_ptr<CardData> Card(int32_t defId, std::string_view type, int32_t effectId) {
  auto card = std::make_shared<CardData>();
  card->def_id = defId;
  card->effect_1_type = std::string(type);
  card->effect_1_id = effectId;
  return card;
}

// The layer fixture's camera shows 10 pixels a unit with cell (0, 0) at pixels (100, 50) to
// (110, 60); the host holds the definitions and the model.
class CardDragDropTest : public testing::TilemapLayerTest<SelectionTilemap> {
 protected:
  CardDragDropTest() {
    layer->highlighTile = Named("highlight");
    engine::World::BuildScope scope(world);
    engine::Object& app = world.CreateObject("App");
    app.AddComponent<common::AppController>();
    definitions = &app.CreateChild("Definitions").AddComponent<DefinitionsManager>();
    model = &app.CreateChild("Model").AddComponent<GameModel>();
    auto data = std::make_shared<DefinitionData>();
    // Only the exit gate leads to a cell: its "15, 2" names the old gate, whose first record is at
    // (3, 0). The record at (0, 0) belongs to plan object 3, which no card here refers to.
    data->Plan_objects = {
        {PlanObject(kOldGate, ""), PlanObject(kExitGate, "15, 2"), PlanObject(kNowhere, "")}};
    // The old gate stands at two cells; (3, 0) comes first.
    data->Plan_placements = {
        {Placement(0, 0, 3), Placement(3, 0, kOldGate), Placement(6, 2, kOldGate)}};
    definitions->SetDefinitionData(data);
    // The callback keeps a plain pointer to the effect's root, which says nothing about whether
    // the effect still exists. A test that outlives the effect must take a Ref first.
    world.templates().Register(kEffect, [this](engine::Object& root) { effect = &root; });

    engine::Object& row = world.CreateObject("Cards");
    handler = &row.AddComponent<CardDragDropHandler>();
    handler->highlighter = layer;
    handler->selectionFinishedEffectTemplate = kEffect;
  }

  // The handler and the data are set inside the build scope, so the card is fully connected when
  // the scope closes.
  CellStatic& AddCard(std::shared_ptr<CardData> data) {
    engine::World::BuildScope scope(world);
    auto& card = world.CreateObject("Card").AddComponent<CellStatic>();
    card.dragDropHandler = handler;
    card.cardData = std::move(data);
    return card;
  }

  // Cell (3, 0) gives pixel (135, 55): the cell's corner at 100 + 30 and 50, plus half a cell of 5
  // pixels each way.
  static engine::Vec2 Centre(int x, int y) {
    return {105 + 10 * static_cast<float>(x), 55 + 10 * static_cast<float>(y)};
  }
  static engine::ui::PointerEventData At(int x, int y) {
    engine::ui::PointerEventData data;
    data.position = Centre(x, y);
    return data;
  }

  void DragTo(CellStatic& card, int x, int y) { card.OnDrag(At(x, y)); }

  // Cells are listed by rising y and then rising x, and expected lists must keep that order: (3,
  // 0) comes before (1, 2). Tiles outside x -10 to 10 and y -5 to 5 are not seen.
  std::vector<engine::Vec3Int> LitCells() const {
    std::vector<engine::Vec3Int> lit;
    for (int y = -5; y <= 5; ++y)
      for (int x = -10; x <= 10; ++x)
        if (tilemap->HasTile({x, y, 0})) lit.push_back({x, y, 0});
    return lit;
  }

  engine::log::Capture capture;
  engine::Object* effect = nullptr;  // the last drop effect made
  DefinitionsManager* definitions = nullptr;
  GameModel* model = nullptr;
  CardDragDropHandler* handler = nullptr;
};

using Cells = std::vector<engine::Vec3Int>;

TEST_F(CardDragDropTest, ACardThatPlacesNothingIsFollowedByOneHighlightAndStays) {
  for (std::string_view type : {CardData::Effect1Type_Enemies, CardData::Effect1Type_Cards}) {
    SCOPED_TRACE(type);
    // The effect id is one that would lead to (3, 0) on a plan object card, so this shows that the
    // type decides. The drop below is made on that very cell.
    CellStatic& card = AddCard(Card(7, type, kExitGate));
    card.OnBeginDrag(At(1, 1));
    EXPECT_EQ(LitCells(), (Cells{{1, 1, 0}}));
    EXPECT_EQ(handler->dropDestination, CardDragDropHandler::invalidDropDestination);
    DragTo(card, 2, 1);
    DragTo(card, 3, 0);
    EXPECT_EQ(LitCells(), (Cells{{3, 0, 0}})) << "the highlight moved with the finger";
    card.OnEndDrag(At(3, 0));
    EXPECT_TRUE(LitCells().empty());
    EXPECT_FALSE(layer->HighlightEnabled());
    // A removed card disappears with the next step, so the check below would prove little without
    // it.
    world.Step();
    EXPECT_FALSE(card.object().isDestroyed());
    EXPECT_EQ(model->cards().size(), 0u);
  }
}

TEST_F(CardDragDropTest, APlanObjectCardLightsTheFingerAndItsOneDestination) {
  CellStatic& card = AddCard(Card(1, CardData::Effect1Type_Plan_objects, kExitGate));
  card.OnBeginDrag(At(1, 1));
  EXPECT_EQ(handler->dropDestination, (engine::Vec3Int{3, 0, 0})) << "the first placement only";
  DragTo(card, 1, 2);
  EXPECT_EQ(LitCells(), (Cells{{3, 0, 0}, {1, 2, 0}}));
  // Leaving a cell normally puts its highlight out, as (1, 2) shows here, but the destination must
  // be exempt from that.
  DragTo(card, 3, 0);  // over the destination and off it again: it stays lit
  DragTo(card, 4, 0);
  EXPECT_EQ(LitCells(), (Cells{{3, 0, 0}, {4, 0, 0}}));
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "On drag position=(145.0, 55.0), true"));
}

TEST_F(CardDragDropTest, ADropBesideTheDestinationKeepsTheCardAndTheNextDragShowsItAgain) {
  CellStatic& card = AddCard(Card(1, CardData::Effect1Type_Plan_objects, kExitGate));
  card.OnBeginDrag(At(1, 1));
  DragTo(card, 2, 0);
  card.OnEndDrag(At(2, 0));
  EXPECT_TRUE(LitCells().empty());
  // The end of a drag resets the handler, so a destination cannot carry over to another card. The
  // next OnBeginDrag has to look it up again, which the second half of this test checks.
  EXPECT_EQ(handler->dropDestination, CardDragDropHandler::invalidDropDestination);
  EXPECT_TRUE(std::isinf(handler->lastDragPosition.x));
  world.Step();
  EXPECT_FALSE(card.object().isDestroyed());
  EXPECT_EQ(model->cards().size(), 0u);

  card.OnBeginDrag(At(1, 1));
  DragTo(card, 1, 1);
  EXPECT_EQ(LitCells(), (Cells{{3, 0, 0}, {1, 1, 0}}));
}

TEST_F(CardDragDropTest, ADropOnTheDestinationPlacesTheCardOnceWithAShortEffect) {
  CellStatic& card = AddCard(Card(1, CardData::Effect1Type_Plan_objects, kExitGate));
  card.OnBeginDrag(At(1, 1));
  DragTo(card, 3, 0);
  card.OnEndDrag(At(3, 0));
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "On end drag"));
  EXPECT_TRUE(LitCells().empty());
  ASSERT_EQ(model->cards().size(), 1u);
  EXPECT_TRUE(model->cards().Contains(1));
  ASSERT_NE(effect, nullptr);
  // World units, not pixels: cell (3, 0) spans 3 to 4 across and 0 to 1 up, so its centre is (3.5,
  // 0.5).
  EXPECT_FLOAT_EQ(effect->transform().position().x, 3.5f) << "at the drop cell's centre";
  EXPECT_FLOAT_EQ(effect->transform().position().y, 0.5f);
  // Both Refs are taken while the objects still exist. They turn false once their object is
  // destroyed, where a plain pointer would dangle.
  engine::Ref<engine::Object> effectRef(effect);
  engine::Ref<CellStatic> cardRef(&card);
  world.Step();
  EXPECT_FALSE(cardRef) << "the card is gone";
  // At 60 frames a second, 1 + 20 steps make 0.35 seconds and the 20 after them about 0.68, so the
  // effect's life must end between the two.
  for (int frame = 0; frame < 20; ++frame) world.Step();
  EXPECT_TRUE(effectRef) << "a third of a second on";
  for (int frame = 0; frame < 20; ++frame) world.Step();
  EXPECT_FALSE(effectRef) << "half a second on";
}

TEST_F(CardDragDropTest, DataThatNamesNoCellLeavesTheCardWithoutADestination) {
  struct Case {
    const char* what;
    int32_t planObject;
  };
  for (Case c : {Case{"a plan object that may be placed on nothing", kNowhere},
                 Case{"a plan object that is not defined", 99},
                 Case{"a target without a placement record", kOldGate}}) {
    SCOPED_TRACE(c.what);
    CellStatic& card = AddCard(Card(2, CardData::Effect1Type_Plan_objects, c.planObject));
    card.OnBeginDrag(At(1, 1));
    EXPECT_EQ(handler->dropDestination, CardDragDropHandler::invalidDropDestination);
    DragTo(card, 2, 2);
    EXPECT_EQ(LitCells(), (Cells{{2, 2, 0}})) << "it behaves like a card that places nothing";
    card.OnEndDrag(At(2, 2));
    EXPECT_EQ(model->cards().size(), 0u);
  }
}

TEST_F(CardDragDropTest, TheAnimatorHearsHeldAndWaiting) {
  engine::Animator* animator;
  CellStatic* card;
  {
    engine::World::BuildScope scope(world);
    engine::Object& object = world.CreateObject("Animated card");
    animator = &object.AddComponent<engine::Animator>();
    // The controller holds just the two flags the card sets and one idle state without
    // transitions, since the test reads the flags alone.
    animator->SetController(engine::AnimatorController::Build(
        {.parameters = {{.name = CellStatic::selectedParam}, {.name = CellStatic::focusParam}},
         .layers = {{.name = "Base", .states = {{.name = "Idle"}}}}}));
    card = &object.AddComponent<CellStatic>();
    card->animator = animator;
    card->dragDropHandler = handler;
    card->cardData = Card(3, CardData::Effect1Type_Cards, 0);
  }
  world.Step();
  EXPECT_TRUE(animator->GetBool(CellStatic::focusParam)) << "a card starts waiting";
  card->OnBeginDrag(At(0, 0));
  EXPECT_TRUE(animator->GetBool(CellStatic::selectedParam));
  EXPECT_FALSE(animator->GetBool(CellStatic::focusParam));
  card->OnEndDrag(At(0, 0));
  EXPECT_FALSE(animator->GetBool(CellStatic::selectedParam));
  // After its first drag a card has both flags off, a state it does not have before: it starts
  // with the waiting flag on.
  EXPECT_FALSE(animator->GetBool(CellStatic::focusParam)) << "waiting is not set back";
}

TEST_F(CardDragDropTest, TheRowDropsCardsPlacedAlready) {
  auto& row = world.CreateObject("Row").AddComponent<CardsRowView>();
  CellStatic& placed = AddCard(Card(1, CardData::Effect1Type_Plan_objects, kExitGate));
  CellStatic& other = AddCard(Card(2, CardData::Effect1Type_Enemies, 0));
  row.cards = {&placed, &other};
  // The model is told directly, without a drag, so the card's object is still there for the row to
  // remove. The row then has to tell the cards apart by what the model holds: card 1 is in it,
  // card 2 is not.
  model->CardPlaced(placed.cardData);
  EXPECT_TRUE(row.RemovePlacedCards());
  // Taking the Refs after the removal relies on the card's object lasting until the next step.
  engine::Ref<CellStatic> placedRef(&placed), otherRef(&other);
  world.Step();
  EXPECT_FALSE(placedRef);
  EXPECT_TRUE(otherRef);
}

}  // namespace
}  // namespace tw::game
