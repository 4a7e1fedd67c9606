// The battle screen as the program assembles it: the HUD strip above the board and the cards row
// below it stay on screen and off the board at every window shape, also after a resize; the
// drop items fly to the HUD's icons; a card dragged by the pointer onto its cell opens an exit
// and restarts the stage, and a card dropped elsewhere stays.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "app/battle_content.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/battle/board/path_field.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/battle/tilemap/background_tilemap.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/cards/card_drag_drop_handler.hpp"
#include "game/ui/cards/cell_static.hpp"
#include "game/ui/hero_items/hero_items_view.hpp"
#include "game/ui/hero_items/hero_scroll_view.hpp"
#include "game/ui/hud/hud_controller.hpp"

namespace tw::app {
namespace {

using engine::ui::LocalRect;

// Runs the assembled game on a null draw backend and checks the battle screen's layout, buttons,
// card dragging and saved heroes without a real window. StartAt must come first, since the other
// helpers read the world and host it sets up. Layout checks compare the screen rectangles of named
// objects under BattleScreen with the board's rectangle, worked out through the camera. Drags are
// sent to the UI system as pointer events with a frame after each, and the tests then read the
// board, the model and the log.
bool Inside(const LocalRect& inner, const LocalRect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of the layout
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

bool Overlap(const LocalRect& a, const LocalRect& b) {
  constexpr float kSlack = 0.5f;
  return a.min.x < b.max().x - kSlack && b.min.x < a.max().x - kSlack &&
         a.min.y < b.max().y - kSlack && b.min.y < a.max().y - kSlack;
}

std::string Describe(const LocalRect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") size (" +
         std::to_string(r.size.x) + ", " + std::to_string(r.size.y) + ")";
}

class BattleScreenTest : public testing::AssembledApp {
 protected:
  void TearDown() override {
    presenter.reset();  // it leaves the world first
    AssembledApp::TearDown();
  }

  // May be called again in one test to begin a second session, but the presenter and the world
  // must be reset first: the next line replaces the backend that the old presenter was built on.
  void StartAt(engine::PixelSize size) {
    backend = std::make_unique<engine::NullDrawBackend>(size);
    Assemble(platform::ServiceSettings::Defaults(build::kContentDir), [&](engine::World& w) {
      // Made in the callback because the presenter needs the new world and has to exist before the
      // content is assembled.
      presenter = std::make_unique<engine::FramePresenter>(w, *backend);
    });
    Run();
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    // The loading screen steps aside once the game has started, as the program makes it.
    host->GetExtension<common::UIManager>()->loading()->object().SetActive(false);
    Frames(30);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }

  // Searches only below BattleScreen, so an object of the same name elsewhere is not picked up.
  engine::Object& Find(const char* name) {
    engine::Object* found = FindIn(*host->object().FindChild("BattleScreen"), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Depth first, the root included; the first match in child order wins. A destroyed object can
  // still be in the tree, so it is passed over, which lets a test ask whether a card is gone.
  // Returns null when nothing matches.
  static engine::Object* FindIn(engine::Object& root, std::string_view name) {
    if (root.name() == name && !root.isDestroyed()) return &root;
    for (const auto& child : root.children())
      if (engine::Object* found = FindIn(*child, name)) return found;
    return nullptr;
  }

  LocalRect ScreenRectOf(const char* name) {
    return Find(name).GetComponent<engine::ui::RectTransform>()->ScreenRect();
  }

  // The board's screen rectangle through the camera.
  LocalRect BoardRect() {
    // Two opposite corners are enough as long as the camera is not rotated: the lower one gives
    // the position, and the difference between them the size.
    engine::Camera& camera = *engine::Camera::Main(*world);
    engine::Vec2 low = camera.WorldToScreenPoint(BattleLayout::kBoardOrigin);
    engine::Vec2 high =
        camera.WorldToScreenPoint({BattleLayout::kBoardOrigin.x + BattleLayout::kBoardWidth,
                                   BattleLayout::kBoardOrigin.y + BattleLayout::kBoardHeight, 0});
    return {low, high - low};
  }

  // A failed ASSERT in here leaves only this helper, so the caller goes on to the next window
  // size. The trace adds the size to each failure message.
  void ExpectTheLayoutFits(engine::PixelSize size) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    LocalRect screen{{0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}};
    LocalRect board = BoardRect();
    ASSERT_TRUE(Inside(board, screen)) << Describe(board);
    for (const char* band : {"HudStrip", "CardsRow"}) {
      LocalRect rect = ScreenRectOf(band);
      EXPECT_TRUE(Inside(rect, screen)) << band << " " << Describe(rect);
      EXPECT_FALSE(Overlap(rect, board)) << band << " " << Describe(rect);
    }
    // The strip was just checked to be on screen and off the board, so a part inside the strip is
    // too, and needs no check of its own against either.
    LocalRect strip = ScreenRectOf("HudStrip");
    for (const char* part :
         {"GoldIcon", "GoldAmount", "GemIcon", "GemAmount", "Stage", "SpeedButton", "SoundButton",
          "HeroesButton", "ResetButton", "ShopButton"}) {
      LocalRect rect = ScreenRectOf(part);
      EXPECT_TRUE(Inside(rect, strip)) << part << " " << Describe(rect);
    }
    for (const char* tapped : {"SpeedButton", "SoundButton"})
      EXPECT_GE(ScreenRectOf(tapped).size.y, 40) << tapped << " is big enough to tap";
    LocalRect card = ScreenRectOf("Card Exit gate");
    EXPECT_TRUE(Inside(card, ScreenRectOf("CardsRow"))) << Describe(card);
  }

  // A cell is one world unit wide and high, so cell (3, 0) has its centre 3.5 to the right of the
  // board's origin and 0.5 above it.
  engine::Vec2 CellCentre(int x, int y) {
    return engine::Camera::Main(*world)->WorldToScreenPoint(
        {BattleLayout::kBoardOrigin.x + static_cast<float>(x) + 0.5f,
         BattleLayout::kBoardOrigin.y + static_cast<float>(y) + 0.5f, 0});
  }

  // Presses on the card, drags in steps to `to` and releases there.
  void DragCard(engine::Vec2 to) {
    // Read before the press, while the card still lies in its row.
    LocalRect card = ScreenRectOf("Card Exit gate");
    engine::Vec2 from = card.min + card.size * 0.5f;
    auto& ui = engine::ui::UiSystem::Of(*world);
    ui.HandlePointer({engine::PointerPhase::Down, from, 0, true});
    Frames(1);
    // The parameter runs from 1/8 to 8/8, so the last move lands exactly on the target before the
    // release there. Each step gets a frame of its own, as a real drag would.
    for (int step = 1; step <= 8; ++step) {
      float t = static_cast<float>(step) / 8;
      ui.HandlePointer({engine::PointerPhase::Move, from + (to - from) * t, 0, true});
      Frames(1);
    }
    ui.HandlePointer({engine::PointerPhase::Up, to, 0, false});
    Frames(1);
  }

  game::Game& battle() { return *host->GetExtension<game::Game>(); }
  game::GameModel& model() { return *host->GetExtension<game::GameModel>(); }
  // Counts log lines. The capture belongs to the fixture and outlasts a restarted world, so
  // compare with an earlier count instead of expecting a fixed number.
  int StagesBegun() { return capture.Count(engine::log::Level::Info, "GOING TO PLAY STAGE"); }
  game::GameTileContentType TypeAt(int x, int y) {
    return battle().board->GetTile(engine::Vec3Int{x, y, 0})->Content()->type;
  }

  // Declared before the presenter so that it is destroyed after it, because the presenter is built
  // on it.
  std::unique_ptr<engine::NullDrawBackend> backend;
  std::unique_ptr<engine::FramePresenter> presenter;
};

TEST_F(BattleScreenTest, TheHudAndTheCardsFitAroundTheBoardAtEveryWindowShape) {
  StartAt({540, 960});
  ExpectTheLayoutFits({540, 960});
  // The sizes cover 9:16, a taller 9:20 and a landscape 16:10. Ending on the first size again
  // shows that the layout also finds its way back.
  for (engine::PixelSize size : {engine::PixelSize{1080, 1920}, engine::PixelSize{1080, 2400},
                                 engine::PixelSize{1280, 800}, engine::PixelSize{540, 960}}) {
    backend->SetOutputSize(size);
    // The new size reaches the layout through stepped frames, so measuring right after the resize
    // would be too early.
    Frames(2);
    ExpectTheLayoutFits(size);
  }
}

TEST_F(BattleScreenTest, DropItemsFlyToTheHudsIcons) {
  StartAt({540, 960});
  ASSERT_TRUE(battle().goldTargetRect);
  ASSERT_TRUE(battle().gemTargetRect);
  // Compares addresses, so the target has to be the HUD's own icon and not merely an object placed
  // like it.
  EXPECT_EQ(&battle().goldTargetRect->object(), &Find("GoldIcon"));
  EXPECT_EQ(&battle().gemTargetRect->object(), &Find("GemIcon"));
  // The board's top edge in world units. The targets must lie above it, where the HUD strip is.
  float boardTop = BattleLayout::kBoardOrigin.y + BattleLayout::kBoardHeight;
  EXPECT_GT(battle().goldTargetPosition().y, boardTop);
  EXPECT_GT(battle().gemTargetPosition().y, boardTop);
}

TEST_F(BattleScreenTest, TheSpeedButtonSetsTheBattlesSpeed) {
  StartAt({540, 960});
  Find("SpeedButton").GetComponent<engine::ui::Button>()->Click();
  // The battle's speed and the world's time scale are checked separately: the setting has to reach
  // the clock as well.
  Frames(1);
  EXPECT_FLOAT_EQ(battle().playSpeed, 2);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 2);
}

TEST_F(BattleScreenTest, TheHeroesButtonOpensTheHeroItemsScreenWithEveryHeroAndPausesTheBattle) {
  StartAt({540, 960});
  ASSERT_TRUE(Find("HeroesButton").activeInHierarchy());
  Find("HeroesButton").GetComponent<engine::ui::Button>()->Click();
  Frames(20);
  auto* manager = common::PopupManagerProvider::ActiveManager(*world);
  ASSERT_TRUE(manager->IsVisible<game::HeroItemsView>());
  auto& view = manager->Get<game::HeroItemsView>();
  ASSERT_NE(view.heroList.get(), nullptr);
  const auto* heroes =
      host->GetExtension<game::DefinitionsManager>()->GetDefinitions<game::HeroDefinition>();
  ASSERT_NE(heroes, nullptr);
  // The list must have one entry for each hero definition, whether or not the player has raised
  // that hero.
  EXPECT_EQ(static_cast<size_t>(view.heroList->DataCount()), heroes->size());
  EXPECT_TRUE(battle().paused());
}

// A save from another version of the content names a hero and an item the definitions do not
// have: the screens skip them, and they are written back as they were.
TEST_F(BattleScreenTest, HeroesTheDefinitionsLackAreSkippedAndWrittenBackAsTheyWere) {
  // Searched for in the saved file character by character later on, so its key order and its lack
  // of spaces matter.
  const std::string unknownHero = R"({"defId":999,"level":7,"items":[{"defId":77,"level":3}]})";
  // Has to be written before StartAt, because the save is read during start-up. The temporary
  // stream closes at the end of the statement, so the file is complete by then.
  std::ofstream(dataDir.path() / "Zorbel_local.data")
      << R"({"current_board":1,"current_stage_def_id":1,"current_stage_index":1,)"
      << R"("sum_of_max_stages_reached":0,"gold_amount":"100000","gem_amount":50,"heroes":[)"
      << unknownHero << "]}";
  StartAt({540, 960});
  Find("HeroesButton").GetComponent<engine::ui::Button>()->Click();
  Frames(20);
  auto* manager = common::PopupManagerProvider::ActiveManager(*world);
  ASSERT_TRUE(manager->IsVisible<game::HeroItemsView>());
  manager->Close<game::HeroItemsView>();
  Frames(20);
  // Changes a hero the definitions do have, so that the heroes written back are not simply the
  // list that was loaded.
  model().UpdateHeroLevel(3, 1);
  ASSERT_EQ(model().GetHeroLevel(3), 2);
  model().Save();
  std::ifstream file(dataDir.path() / "Zorbel_local.data");
  std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find(unknownHero), std::string::npos) << saved;
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 0) << "nothing is reported as broken";
}

TEST_F(BattleScreenTest, ACardDroppedOnItsCellOpensAnExitAndRestartsTheStage) {
  StartAt({540, 960});
  common::PopupManagerProvider::ActiveManager(*world)
      ->Get<game::StartGameView>()
      .startButton->Click();
  Frames(30);
  // Taken once the stage is running, so that the checks below count only the restarts caused by a
  // drop.
  int begun = StagesBegun();
  ASSERT_EQ(TypeAt(3, 0), game::GameTileContentType::Empty);

  // The wrong cell comes first: nothing may be placed, no stage may restart and the card must
  // remain for the second drag.
  DragCard(CellCentre(4, 0));  // one cell beside the old gate
  EXPECT_EQ(model().cards().size(), 0u);
  EXPECT_EQ(StagesBegun(), begun);
  ASSERT_NE(FindIn(Find("CardsRow"), "Card Exit gate"), nullptr) << "the card stays";

  DragCard(CellCentre(3, 0));
  EXPECT_EQ(model().cards().size(), 1u);
  EXPECT_EQ(TypeAt(3, 0), game::GameTileContentType::Destination);
  // The tile's type and its picture are kept apart, so the type check above would not notice a
  // gate that is missing from the tilemap.
  EXPECT_NE(battle()
                .board->backgroundTilemap->tilemap->GetSprite(engine::Vec3Int{3, 0, 0})
                .find("tile_exit_gate"),
            std::string::npos)
      << "the placed gate is drawn on its cell";
  // Exactly one more: the drop restarts the stage once.
  EXPECT_EQ(StagesBegun(), begun + 1);
  EXPECT_EQ(FindIn(Find("CardsRow"), "Card Exit gate"), nullptr) << "the card is gone";

  // Placed cards last for the session: the next one starts with the card in the row again and
  // the board as the definitions build it.
  model().Save();
  // The presenter goes before its world. The data folder stays, so the second start reads what the
  // first session saved.
  presenter.reset();
  world.reset();
  StartAt({540, 960});
  EXPECT_EQ(model().cards().size(), 0u);
  EXPECT_NE(FindIn(Find("CardsRow"), "Card Exit gate"), nullptr);
  EXPECT_EQ(TypeAt(3, 0), game::GameTileContentType::Empty);
}

// Everything a drag may not touch before its drop: every tile's content, the paths, and each
// enemy's place and health.
struct BoardState {
  std::vector<game::GameTileContentType> contents;
  game::PathField paths;
  // Kept flat, three numbers for each enemy, so an enemy that appears or vanishes changes the
  // length and fails the comparison too.
  std::vector<float> enemies;  // x, y and health of each, in list order
  // Floats are compared exactly, which works only because the battle is paused while the states
  // are taken.
  bool operator==(const BoardState&) const = default;
};

TEST_F(BattleScreenTest, TheCardsRoutePreviewLeavesTheBoardAloneAndIsWhatTheDropMakes) {
  StartAt({540, 960});
  common::PopupManagerProvider::ActiveManager(*world)
      ->Get<game::StartGameView>()
      .startButton->Click();
  Frames(240);  // enemies on the road
  ASSERT_FALSE(battle().enemies().IsEmpty());
  // Held still, so that only the drag could change anything.
  battle().Pause(true);
  // Takes a fresh copy on each call, so that an earlier state can be compared with a later one.
  auto state = [&] {
    BoardState now;
    for (const game::GameTile& tile : battle().board->tiles())
      now.contents.push_back(tile.ContentType());
    now.paths = battle().board->CurrentPaths();
    for (const auto& ref : battle().enemies().behaviors)
      if (const auto* enemy = dynamic_cast<const game::Enemy*>(ref.get()))
        now.enemies.insert(now.enemies.end(), {enemy->transform().position().x,
                                               enemy->transform().position().y, enemy->health()});
    return now;
  };
  const BoardState before = state();
  auto& handler = *Find("CardsRow").GetComponent<game::CardDragDropHandler>();
  engine::Tilemap& arrows = *battle().board->navigationDebugMap->tilemap;
  // The map must start empty, so that the tiles counted during the drag can only come from the
  // preview.
  ASSERT_EQ(arrows.tileCount(), 0u);

  LocalRect card = ScreenRectOf("Card Exit gate");
  engine::Vec2 from = card.min + card.size * 0.5f;
  engine::Vec2 to = CellCentre(3, 0);
  auto& ui = engine::ui::UiSystem::Of(*world);
  ui.HandlePointer({engine::PointerPhase::Down, from, 0, true});
  Frames(1);
  // A tenth of the way is enough to begin the drag and have the routes worked out, yet the pointer
  // is still short of the board.
  ui.HandlePointer({engine::PointerPhase::Move, from + (to - from) * 0.1f, 0, true});
  Frames(1);
  ASSERT_TRUE(handler.previewPaths().has_value());
  // A copy, because it is compared with the board's paths after the drop, when the drag is over.
  const game::PathField preview = *handler.previewPaths();
  EXPECT_NE(preview, before.paths) << "the new exit shortens some routes";
  EXPECT_FALSE(handler.previewShown()) << "not yet over the board";
  for (int step = 1; step <= 8; ++step) {
    // Visits columns 1 to 7 and then 0, in rows 4 to 6: step 1 is cell (1, 5) and step 8 is cell
    // (0, 6). None of them is the card's own cell, and the preview must show all the same.
    ui.HandlePointer({engine::PointerPhase::Move, CellCentre(step % 8, 4 + step % 3), 0, true});
    Frames(1);
    EXPECT_TRUE(handler.previewShown()) << step;
    EXPECT_GT(arrows.tileCount(), 0u) << "the routes are drawn";
    EXPECT_EQ(state(), before) << "nothing changed at step " << step;
  }
  // Even above its own cell the card changes nothing until it is released.
  ui.HandlePointer({engine::PointerPhase::Move, to, 0, true});
  Frames(1);
  EXPECT_EQ(state(), before);
  ui.HandlePointer({engine::PointerPhase::Up, to, 0, false});
  Frames(1);
  EXPECT_EQ(TypeAt(3, 0), game::GameTileContentType::Destination);
  // The promise of the preview: the paths shown during the drag are exactly those the board has
  // after the drop.
  EXPECT_EQ(battle().board->CurrentPaths(), preview);
  EXPECT_FALSE(handler.previewShown());
  EXPECT_EQ(arrows.tileCount(), 0u) << "the preview is gone with the drop";
}

}  // namespace
}  // namespace tw::app
