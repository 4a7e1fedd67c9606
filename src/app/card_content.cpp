// A card is a framed picture with its name on it; while it waits it breathes gently ("focus"),
// while it is held it stands out ("selected"). The drop effect is a golden burst that grows and
// fades over the half second it lives.
#include "app/card_content.hpp"

#include <string>
#include <utility>

#include "app/battle_content.hpp"
#include "app/ui_content.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/battle/game.hpp"
#include "game/battle/tilemap/selection_tilemap.hpp"
#include "game/data/card_data.hpp"
#include "game/ui/cards/card_drag_drop_handler.hpp"
#include "game/ui/cards/cards_row_view.hpp"
#include "game/ui/cards/cell_static.hpp"

namespace tw::app {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;

constexpr engine::Vec2 kCardSize{180, 240};
constexpr float kCardSpacing = 220;
constexpr engine::Color kCardNameText{60, 40, 22, 255};
// The caption beside the card, on the dark ground below the board.
constexpr engine::Color kCardCaptionText{236, 226, 204, 255};
constexpr engine::Vec2 kCaptionSize{330, 240};

// Plan object 4 is the restored old gate, an exit placed on the old gate's cell.
constexpr int32_t kExitGatePlanObject = 4;

// `art` is a bare name, which BuildCard turns into "art/ui/<name>.svg". The effect amount is fixed
// at 1 for every card made here.
std::shared_ptr<game::CardData> Card(int32_t defId, std::string name, std::string art,
                                     std::string_view effectType, int32_t effectId) {
  auto card = std::make_shared<game::CardData>();
  card->def_id = defId;
  card->card_name = std::move(name);
  card->asset_name = std::move(art);
  card->effect_1_type = std::string(effectType);
  card->effect_1_id = effectId;
  card->effect_1_amount = 1;
  return card;
}

// The empty path aims the track at the object that carries the animator, not at one of its
// children.
AnimationTrack Keys(AnimatedProperty property, std::vector<engine::Keyframe> keys) {
  return {.path = "", .property = property, .keys = std::move(keys)};
}

// A clip of the card's scale and its lift above its place in the row (canvas units).
std::shared_ptr<const AnimationClip> PoseClip(std::string name, float length, bool loop,
                                              std::vector<engine::Keyframe> scale,
                                              std::vector<engine::Keyframe> lift) {
  // The scale keys are copied into both tracks, so they must not be moved into the first, or the
  // second could end up empty. The lift is used once and can be moved.
  return std::make_shared<const AnimationClip>(AnimationClip{
      .name = std::move(name),
      .length = length,
      .loop = loop,
      .tracks = {Keys(AnimatedProperty::ScaleX, scale), Keys(AnimatedProperty::ScaleY, scale),
                 Keys(AnimatedProperty::PositionY, std::move(lift))}});
}

// Waiting, the card bobs rather than breathes: a change of scale would lay its name out again
// at every frame.
std::shared_ptr<const engine::AnimatorController> CardController() {
  using engine::Ease;
  // The names come from CellStatic, the component that is given this animator, so that both sides
  // mean the same parameters.
  const std::string selected = game::CellStatic::selectedParam;
  const std::string focus = game::CellStatic::focusParam;
  // Built on the first call and shared by every card after that. Each state keys both scale and
  // lift, so a card picked up in the middle of a bob does not keep its lift. The bob goes from 0
  // to 10 and back to 0 in 1.6 seconds, so the loop closes without a jump. No transition leads
  // straight from Selected to Focus: a released card that is still waiting passes through Idle.
  static const auto controller = engine::AnimatorController::Build(
      {.parameters = {{.name = selected}, {.name = focus}},
       .layers = {
           {.name = "Base",
            .defaultState = "Idle",
            .states = {{.name = "Idle", .clip = PoseClip("Idle", 0.1f, false, {{0, 1}}, {{0, 0}})},
                       {.name = "Focus",
                        .clip = PoseClip(
                            "Focus", 1.6f, true, {{0, 1}},
                            {{0, 0, Ease::InOutCubic}, {0.8f, 10, Ease::InOutCubic}, {1.6f, 0}})},
                       {.name = "Selected",
                        .clip = PoseClip("Selected", 0.12f, false,
                                         {{0, 1, Ease::OutCubic}, {0.12f, 1.12f}}, {{0, 0}})}},
            // A held card wins over a waiting one.
            .transitions = {{.from = "Idle", .to = "Selected", .conditions = {{selected, true}}},
                            {.from = "Focus", .to = "Selected", .conditions = {{selected, true}}},
                            {.from = "Selected", .to = "Idle", .conditions = {{selected, false}}},
                            {.from = "Idle", .to = "Focus", .conditions = {{focus, true}}},
                            {.from = "Focus", .to = "Idle", .conditions = {{focus, false}}}}}}});
  return controller;
}

// One state with no parameters or transitions: the burst plays once from the start, without
// looping.
std::shared_ptr<const engine::AnimatorController> BurstController() {
  using engine::Ease;
  // The clip takes its length from the handler's constant, so the fade reaches zero just as the
  // effect's time is up, even if that constant changes.
  float length = game::CardDragDropHandler::kEffectSeconds;
  static const auto controller = engine::AnimatorController::Build(
      {.layers = {{.name = "Base",
                   .states = {{.name = "Burst",
                               .clip = std::make_shared<const AnimationClip>(AnimationClip{
                                   .name = "Burst",
                                   .length = length,
                                   .loop = false,
                                   .tracks = {Keys(AnimatedProperty::ScaleX,
                                                   {{0, 0.5f, Ease::OutCubic}, {length, 1.6f}}),
                                              Keys(AnimatedProperty::ScaleY,
                                                   {{0, 0.5f, Ease::OutCubic}, {length, 1.6f}}),
                                              Keys(AnimatedProperty::ColorA,
                                                   {{0, 1, Ease::InCubic}, {length, 0}})}})}}}}});
  return controller;
}

// Template builder for the effect, registered below under kCardDropEffectTemplate.
void BuildDropEffect(engine::Object& root) {
  auto& sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite("art/effects/card_drop_burst.svg");
  // The animated scale multiplies this size: the burst starts at 1.2 * 0.5 = 0.6 units across and
  // ends at 1.2 * 1.6 = 1.92.
  sprite.SetSize({1.2f, 1.2f});
  // The name must match one in the list set by SetSortingLayers in battle_content.cpp.
  sprite.SetSortingLayerName("Effects");
  root.AddComponent<engine::Animator>().SetController(BurstController());
}

game::CellStatic& BuildCard(engine::Object& row, const std::shared_ptr<game::CardData>& data,
                            float x, game::CardDragDropHandler& handler) {
  engine::Object& card = Child(row, ("Card " + data->card_name).c_str());
  card.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, kCardSize);
  auto& image = card.AddComponent<engine::ui::Image>();
  image.SetSprite("art/ui/" + data->asset_name + ".svg");
  image.SetPreserveAspect(true);
  auto& button = card.AddComponent<engine::ui::Button>();

  // The name sits on the parchment band at the bottom fifth of the art.
  engine::Object& name = Child(card, "Name");
  auto& nameRect = *name.GetComponent<engine::ui::RectTransform>();
  nameRect.SetAnchors({0.08f, 0.06f}, {0.92f, 0.26f});
  nameRect.SetSizeDelta({0, 0});
  AddLabel(name, data->card_name, 30, kCardNameText)
      .SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);

  // What the card does, to the right of it: a drop changes the board for good and restarts the
  // stage, so the player is told before trying.
  if (std::string caption = CardCaption(*data); !caption.empty()) {
    engine::Object& captionObject = Child(card, "Caption");
    captionObject.GetComponent<engine::ui::RectTransform>()->Place(
        {1, 0.5f}, {kCaptionSize.x + 20, 0}, kCaptionSize);  // pivot on its right edge
    AddLabel(captionObject, std::move(caption), 28, kCardCaptionText)
        .SetAlignment(engine::ui::HorizontalAlign::Left, engine::ui::VerticalAlign::Middle);
  }

  auto& animator = card.AddComponent<engine::Animator>();
  animator.SetController(CardController());
  auto& cell = card.AddComponent<game::CellStatic>();
  cell.selectButton = &button;
  cell.animator = &animator;
  cell.dragDropHandler = &handler;
  cell.cardData = data;
  return cell;
}

}  // namespace

std::string CardCaption(const game::CardData& card) {
  if (card.effect_1_type == game::CardData::Effect1Type_Plan_objects)
    return "Drag it onto the lit cell: a new exit opens there, and the arrows show the enemies' "
           "new way. Dropping it restarts the stage.";
  return {};
}

// Makes new records at each call, so changes to one returned list do not show up in another.
std::vector<std::shared_ptr<game::CardData>> ShippedCards() {
  return {Card(1, "Exit gate", "card_exit_gate", game::CardData::Effect1Type_Plan_objects,
               kExitGatePlanObject)};
}

// Has to run before a card is dropped, since the handler knows the effect only by its template
// name.
void RegisterCardTemplates(engine::World& world) {
  world.templates().Register(kCardDropEffectTemplate, BuildDropEffect);
}

// Needs the battle's board to be assembled already, because the highlighter is looked up under it.
// A single handler on the row serves all the cards.
void BuildCards(engine::Object& row, game::Game& battle,
                const std::vector<std::shared_ptr<game::CardData>>& cards) {
  auto& handler = row.AddComponent<game::CardDragDropHandler>();
  handler.selectionFinishedEffectTemplate = kCardDropEffectTemplate;
  // Without a board, or without a child of that name, the highlighter is left as it was.
  if (engine::Object* layer =
          battle.board ? battle.board->object().FindChild(kSelectionLayerName) : nullptr)
    handler.highlighter = layer->GetComponent<game::SelectionTilemap>();

  auto& view = row.AddComponent<game::CardsRowView>();
  // Centres the row: three cards start at -220 * 2 / 2 = -220 and stand at -220, 0 and 220, while
  // a single card stands at 0. The count becomes a float before 1 is taken away, so an empty list
  // does not wrap around as an unsigned number.
  float first = -kCardSpacing * (static_cast<float>(cards.size()) - 1) / 2;
  // The view lists the cells in the order of the records, which is also their order from left to
  // right.
  for (size_t i = 0; i < cards.size(); ++i)
    view.cards.emplace_back(
        &BuildCard(row, cards[i], first + kCardSpacing * static_cast<float>(i), handler));
}

}  // namespace tw::app
