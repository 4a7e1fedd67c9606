// Taps on the shipped board through the pointer path the program feeds: a tap on a hero slot
// opens the hero controls at the finger, a tap on the controls' panel keeps them, a tap on any
// other tile or off the board closes them, and any other open popup blocks the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "app/battle_content.hpp"
#include "app/ui_content.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/rgba_image.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/plan_object_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"
#include "game/ui/hero_controls/hero_range_indicator.hpp"
#include "game/ui/hud/hud_controller.hpp"
#include "game/ui/hud/play_speed_button.hpp"

namespace tw::app {
namespace {

using engine::PointerPhase;
using engine::Vec2;

struct HeroSlot {
  engine::Vec3Int cell;
  int32_t heroDefId;
  std::string heroName;
};

class TileSelectionTest : public testing::AssembledApp {
 protected:
  // The shipped game in a hidden 540 × 960 window, so that the camera and the UI see the screen
  // of a small phone; the start popup is passed unless `keepStartPopup`.
  void StartOn(const platform::ServiceSettings& settings, bool keepStartPopup = false) {
    std::string error;
    window = engine::Window::Open({.title = "tiles", .hidden = true}, error);
    ASSERT_NE(window, nullptr) << error;
    Assemble(settings, [&](engine::World& w) {
      presenter = std::make_unique<engine::FramePresenter>(w, window->backend());
    });
    Run();
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    // As the program does once start-up is done: the loading screen steps aside, so that the
    // HUD under it can be tapped.
    if (auto* loading = host->GetExtension<common::UIManager>()->loading())
      loading->object().SetActive(false);
    Frames(20);
    if (keepStartPopup) return;
    popups().Get<game::StartGameView>().startButton->Click();
    Frames(20);
    ASSERT_FALSE(popups().IsAnyVisibleInstance());
  }
  void StartShipped(bool keepStartPopup = false) {
    StartOn(platform::ServiceSettings::Defaults(build::kContentDir), keepStartPopup);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
  void Send(PointerPhase phase, Vec2 at) {
    engine::ui::UiSystem::Of(*world).HandlePointer({phase, at, -1, phase != PointerPhase::Up});
  }
  void Tap(Vec2 at) {
    Send(PointerPhase::Down, at);
    Send(PointerPhase::Up, at);
    Frames(20);  // the opening or closing animation
  }

  common::PopupManager& popups() { return *common::PopupManagerProvider::ActiveManager(*world); }
  bool ControlsVisible() { return popups().IsVisible<game::HeroControlsView>(); }
  game::HeroControlsView& controls() { return popups().Get<game::HeroControlsView>(); }
  engine::ui::LocalRect ControlsRect() {
    return controls().GetComponent<engine::ui::RectTransform>()->ScreenRect();
  }
  game::GameModel& model() { return *host->GetExtension<game::GameModel>(); }

  // The screen pixel at the centre of a board cell.
  Vec2 Pixel(engine::Vec3Int cell) {
    engine::Vec3 centre =
        BattleLayout::kBoardOrigin +
        engine::Vec3{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0};
    return engine::Camera::Main(*world)->WorldToScreenPoint(centre);
  }

  const game::DefinitionsManager& definitions() { return *game::DefinitionsManager::Of(host); }

  // A board cell's screen rectangle.
  engine::ui::LocalRect CellRect(engine::Vec3Int cell) {
    Vec2 centre = Pixel(cell);
    Vec2 corner = Pixel({cell.x + 1, cell.y + 1, 0});
    Vec2 half = (corner - centre) * 0.5f;
    return {centre - half, half * 2.0f};
  }
  static bool Overlap(const engine::ui::LocalRect& a, const engine::ui::LocalRect& b) {
    constexpr float kSlack = 0.5f;
    return a.min.x < b.max().x - kSlack && b.min.x < a.max().x - kSlack &&
           a.min.y < b.max().y - kSlack && b.min.y < a.max().y - kSlack;
  }
  static Vec2 ButtonCentre(const engine::ui::Button& button) {
    engine::ui::LocalRect r = button.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    return r.min + r.size * 0.5f;
  }
  game::HeroRangeIndicator& Range() {
    engine::Object* board =
        host->GetExtension<game::Game>()->board->object().FindChild("HeroRange");
    EXPECT_NE(board, nullptr);
    return *board->GetComponent<game::HeroRangeIndicator>();
  }

  // Every hero slot of the board, row by row from the bottom.
  std::vector<HeroSlot> HeroSlots() {
    std::vector<HeroSlot> slots;
    game::GameBoard& board = *host->GetExtension<game::Game>()->board;
    for (int32_t y = 0; y < board.size().y; ++y)
      for (int32_t x = 0; x < board.size().x; ++x) {
        auto plan = definitions().GetDefinition<game::PlanObjectDefinition>(
            game::Game::Of(*world)->GetPlanObjectIdAt({x, y, 0}));
        if (!plan || plan->ae_type != game::PlanObjectDefinition::HeroSlot_AE_Type) continue;
        auto hero = definitions().GetDefinition<game::HeroDefinition>(plan->ae_id);
        slots.push_back({{x, y, 0}, plan->ae_id, hero ? hero->name : ""});
      }
    return slots;
  }
  // A cell of the board that is no hero slot.
  engine::Vec3Int PlainCell() {
    for (int32_t x = 0; x < 8; ++x) {
      auto plan = definitions().GetDefinition<game::PlanObjectDefinition>(
          game::Game::Of(*world)->GetPlanObjectIdAt({x, 0, 0}));
      if (plan && plan->ae_type != game::PlanObjectDefinition::HeroSlot_AE_Type) return {x, 0, 0};
    }
    ADD_FAILURE() << "no plain cell in the bottom row";
    return {};
  }

  // The first component of a type anywhere under the host.
  template <typename T>
  static T* FindComponent(engine::Object& root) {
    if (T* found = root.GetComponent<T>()) return found;
    for (const auto& child : root.children())
      if (T* found = FindComponent<T>(*child)) return found;
    return nullptr;
  }
  // The object with that name anywhere under the host.
  static engine::Object* FindNamed(engine::Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children())
      if (engine::Object* found = FindNamed(*child, name)) return found;
    return nullptr;
  }
  int TapsIntoControls() {
    return capture.Count(engine::log::Level::Info, "clicked into hero controls view!");
  }

  // The presenter draws the world, so it goes first; the window last.
  void TearDown() override {
    presenter.reset();
    AssembledApp::TearDown();
    window.reset();
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::FramePresenter> presenter;
};

TEST_F(TileSelectionTest, ATapOnAHeroSlotOpensItsHeroBesideItWithItsReach) {
  StartShipped();
  std::vector<HeroSlot> slots = HeroSlots();
  ASSERT_FALSE(slots.empty());
  for (const HeroSlot& slot : slots) {
    SCOPED_TRACE(slot.heroName);
    Vec2 at = Pixel(slot.cell);
    Tap(at);
    ASSERT_TRUE(ControlsVisible());
    EXPECT_EQ(controls().heroDefId, slot.heroDefId);
    // The whole panel on the screen, and the tapped hero's cell left in sight.
    engine::ui::LocalRect rect = ControlsRect();
    EXPECT_GE(rect.min.x, -0.5f);
    EXPECT_GE(rect.min.y, -0.5f);
    EXPECT_LE(rect.max().x, 540.5f);
    EXPECT_LE(rect.max().y, 960.5f);
    engine::ui::LocalRect cell = CellRect(slot.cell);
    EXPECT_FALSE(Overlap(rect, cell)) << "the panel covers the hero";
    // The hero's reach around its cell, as its target search reaches.
    game::HeroRangeIndicator& range = Range();
    ASSERT_TRUE(range.shown());
    auto hero = definitions().GetDefinition<game::HeroDefinition>(slot.heroDefId);
    engine::Vec3 centre =
        BattleLayout::kBoardOrigin + engine::Vec3{static_cast<float>(slot.cell.x) + 0.5f,
                                                  static_cast<float>(slot.cell.y) + 0.5f, 0};
    // The reach each way, cut at the board's edges.
    auto r = static_cast<float>(hero->attack_range);
    engine::Vec2 boardLow = BattleLayout::kBoardOrigin.xy();
    engine::Vec2 boardHigh =
        boardLow + engine::Vec2{BattleLayout::kBoardWidth, BattleLayout::kBoardHeight};
    engine::Vec2 low{std::max(centre.x - r, boardLow.x), std::max(centre.y - r, boardLow.y)};
    engine::Vec2 high{std::min(centre.x + r, boardHigh.x), std::min(centre.y + r, boardHigh.y)};
    EXPECT_NEAR(range.transform().position().x, (low.x + high.x) / 2, 1e-4f);
    EXPECT_NEAR(range.transform().position().y, (low.y + high.y) / 2, 1e-4f);
    EXPECT_NEAR(range.area->size().x, high.x - low.x, 1e-4f);
    EXPECT_NEAR(range.area->size().y, high.y - low.y, 1e-4f);
    // Closed, so that the next slot is not under the panel.
    Tap(ButtonCentre(*controls().closeButton));
    ASSERT_FALSE(ControlsVisible());
  }
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Got hero "), static_cast<int>(slots.size()));
}

TEST_F(TileSelectionTest, TheReachIsGoneOnceTheControlsCloseEitherWay) {
  StartShipped();
  Vec2 slot = Pixel(HeroSlots().front().cell);
  Tap(slot);
  ASSERT_TRUE(Range().shown());
  Tap(ButtonCentre(*controls().closeButton));  // the close button
  EXPECT_FALSE(ControlsVisible());
  EXPECT_FALSE(Range().shown());
  Tap(slot);
  ASSERT_TRUE(Range().shown());
  Tap(Pixel(PlainCell()));  // a tap off the slots
  EXPECT_FALSE(ControlsVisible());
  EXPECT_FALSE(Range().shown());
  Tap(slot);
  ASSERT_TRUE(Range().shown());
  popups().Close<game::HeroControlsView>();  // any other close
  Frames(20);
  EXPECT_FALSE(Range().shown());
}

// Cells at the screen's corners and edges and in its middle: the panel goes wherever it fits
// beside the cell, always whole on the screen.
TEST_F(TileSelectionTest, ThePanelFitsBesideCellsNearEveryEdge) {
  StartShipped();
  Tap(Pixel(HeroSlots().front().cell));
  ASSERT_TRUE(ControlsVisible());
  constexpr float kCell = 58;  // about a board cell at this size
  struct Case {
    Vec2 cellMin;
    const char* where;
  };
  for (const Case& c : std::vector<Case>{{{0, 0}, "bottom-left corner"},
                                         {{540 - kCell, 0}, "bottom-right corner"},
                                         {{0, 960 - kCell}, "top-left corner"},
                                         {{540 - kCell, 960 - kCell}, "top-right corner"},
                                         {{270 - kCell / 2, 0}, "bottom edge"},
                                         {{270 - kCell / 2, 960 - kCell}, "top edge"},
                                         {{0, 480}, "left edge"},
                                         {{540 - kCell, 480}, "right edge"},
                                         {{270, 480}, "middle"},
                                         {{270, 300}, "under the middle"}}) {
    SCOPED_TRACE(c.where);
    engine::ui::LocalRect cell{c.cellMin, {kCell, kCell}};
    controls().PlaceBeside(cell.min, cell.max());
    Frames(1);
    engine::ui::LocalRect rect = ControlsRect();
    EXPECT_GE(rect.min.x, -0.5f);
    EXPECT_GE(rect.min.y, -0.5f);
    EXPECT_LE(rect.max().x, 540.5f);
    EXPECT_LE(rect.max().y, 960.5f);
    EXPECT_FALSE(Overlap(rect, cell));
  }
}

TEST_F(TileSelectionTest, APressDragAndReleaseActsOnlyOnTheRelease) {
  StartShipped();
  std::vector<HeroSlot> slots = HeroSlots();
  ASSERT_FALSE(slots.empty());
  Vec2 slot = Pixel(slots.front().cell), plain = Pixel(PlainCell());
  Send(PointerPhase::Down, slot);
  Send(PointerPhase::Move, slot + Vec2{3, 3});
  Send(PointerPhase::Move, plain);
  Frames(2);
  EXPECT_FALSE(ControlsVisible());  // nothing before the release
  Send(PointerPhase::Move, slot);
  Send(PointerPhase::Up, slot);
  Frames(20);
  EXPECT_TRUE(ControlsVisible());
  // Pressed on a slot, released on a plain tile: the release decides, and closes.
  Send(PointerPhase::Down, slot);
  Send(PointerPhase::Move, plain);
  Send(PointerPhase::Up, plain);
  Frames(20);
  EXPECT_FALSE(ControlsVisible());
}

TEST_F(TileSelectionTest, ATapOnTheOpenControlsNeitherClosesNorMovesThem) {
  StartShipped();
  Tap(Pixel(HeroSlots().front().cell));
  ASSERT_TRUE(ControlsVisible());
  engine::ui::LocalRect before = ControlsRect();
  // The panel's own face, beside its title: no control, so the board hears it and lets it be.
  Tap({before.min.x + 12, before.max().y - 12});
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "clicked into hero controls view!"));
  ASSERT_TRUE(ControlsVisible());
  EXPECT_EQ(ControlsRect(), before);
}

TEST_F(TileSelectionTest, TheControlsBuyThroughTheirButtonsAndStayOpen) {
  StartShipped();
  const HeroSlot slot = HeroSlots().front();
  Tap(Pixel(slot.cell));
  ASSERT_TRUE(ControlsVisible());
  const int32_t level = model().GetHeroLevel(slot.heroDefId);
  const mpz_class costOf1 = *model().GetExactHeroUpgradeCost(slot.heroDefId, 1);
  const mpz_class costOf10 = *model().GetExactHeroUpgradeCost(slot.heroDefId, 10);
  ASSERT_LT(costOf1, costOf10);
  // Enough for one level but not ten: only +1 answers, and the state follows the gold at once.
  model().AddGold(static_cast<int32_t>(mpz_class(costOf1 - model().GoldAmount()).get_si()));
  EXPECT_TRUE(controls().levelUpBy1->interactable());
  EXPECT_FALSE(controls().levelUpBy10->interactable());
  auto centre = [](const engine::ui::Button& button) {
    engine::ui::LocalRect r = button.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    return r.min + r.size * 0.5f;
  };
  Tap(centre(*controls().levelUpBy10));
  EXPECT_EQ(model().GetHeroLevel(slot.heroDefId), level);
  Tap(centre(*controls().levelUpBy1));
  EXPECT_EQ(model().GetHeroLevel(slot.heroDefId), level + 1);
  EXPECT_EQ(model().GoldAmount(), 0);
  EXPECT_TRUE(ControlsVisible());
  EXPECT_FALSE(controls().levelUpBy1->interactable());
  EXPECT_EQ(controls().level->text(), std::to_string(level + 1));
  // The close button closes it.
  Tap(centre(*controls().closeButton));
  EXPECT_FALSE(ControlsVisible());
}

// A tap on one of the controls' own buttons is a tap into the controls: the board hears it and
// keeps them, and the button does its work.
TEST_F(TileSelectionTest, ATapOnTheControlsOwnButtonsIsATapIntoThem) {
  StartShipped();
  const HeroSlot slot = HeroSlots().front();
  Tap(Pixel(slot.cell));
  ASSERT_TRUE(ControlsVisible());
  model().AddGold(1000000);
  const int32_t level = model().GetHeroLevel(slot.heroDefId);
  Tap(ButtonCentre(*controls().levelUpBy1));
  EXPECT_EQ(TapsIntoControls(), 1);
  EXPECT_EQ(model().GetHeroLevel(slot.heroDefId), level + 1);
  EXPECT_TRUE(ControlsVisible());
  Tap(ButtonCentre(*controls().levelUpBy10));
  EXPECT_EQ(TapsIntoControls(), 2);
  EXPECT_EQ(model().GetHeroLevel(slot.heroDefId), level + 11);
  Tap(ButtonCentre(*controls().closeButton));
  EXPECT_EQ(TapsIntoControls(), 3);
  EXPECT_FALSE(ControlsVisible());
}

// A HUD button is off the board: a tap on it closes the open controls, and the button still
// does its work (the speed changes; the shop opens).
TEST_F(TileSelectionTest, ATapOnAHudButtonClosesTheControlsAndStillActs) {
  StartShipped();
  auto* speed = FindComponent<game::PlaySpeedButton>(host->object());
  auto* hud = FindComponent<game::HudController>(host->object());
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(hud, nullptr);
  Vec2 slot = Pixel(HeroSlots().front().cell);
  Tap(slot);
  ASSERT_TRUE(ControlsVisible());
  ASSERT_FALSE(ControlsRect().Contains(ButtonCentre(*speed->speedButton)));
  const float before = host->GetExtension<game::Game>()->playSpeed;
  Tap(ButtonCentre(*speed->speedButton));
  EXPECT_FALSE(ControlsVisible());
  EXPECT_EQ(host->GetExtension<game::Game>()->playSpeed, game::PlaySpeedButton::NextSpeed(before));

  Tap(slot);
  ASSERT_TRUE(ControlsVisible());
  ASSERT_FALSE(ControlsRect().Contains(ButtonCentre(*hud->shopButton)));
  Tap(ButtonCentre(*hud->shopButton));
  EXPECT_FALSE(ControlsVisible());
  EXPECT_TRUE(popups().IsAnyVisibleInstance()) << "the shop is open";
  EXPECT_EQ(TapsIntoControls(), 0);
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Got hero "), 2);
}

// A card dragged from the cards row and released over a hero slot: the release is a touch on
// the slot, so the slot's hero controls open; the card, off its own cell, stays.
TEST_F(TileSelectionTest, ACardReleasedOverAHeroSlotOpensItsControls) {
  StartShipped();
  const HeroSlot slot = HeroSlots().front();
  engine::Object* card = FindNamed(host->object(), "Card Exit gate");
  ASSERT_NE(card, nullptr);
  engine::ui::LocalRect rect = card->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  Vec2 from = rect.min + rect.size * 0.5f, to = Pixel(slot.cell);
  Send(PointerPhase::Down, from);
  Frames(1);
  for (int step = 1; step <= 8; ++step) {
    Send(PointerPhase::Move, from + (to - from) * (static_cast<float>(step) / 8));
    Frames(1);
  }
  EXPECT_FALSE(ControlsVisible());
  Send(PointerPhase::Up, to);
  Frames(20);
  ASSERT_TRUE(ControlsVisible());
  EXPECT_EQ(controls().heroDefId, slot.heroDefId);
  EXPECT_NE(FindNamed(host->object(), "Card Exit gate"), nullptr) << "the card stays";
  EXPECT_EQ(model().cards().size(), 0u);
}

TEST_F(TileSelectionTest, ASecondHeroSlotRetargetsTheControlsAndMovesThem) {
  StartShipped();
  std::vector<HeroSlot> slots = HeroSlots();
  ASSERT_GE(slots.size(), 2u);
  Tap(Pixel(slots.front().cell));
  game::HeroControlsView* first = &controls();
  engine::ui::LocalRect before = ControlsRect();
  // A slot of another hero that the open panel does not cover.
  const HeroSlot* other = nullptr;
  for (const HeroSlot& slot : slots)
    if (slot.heroDefId != slots.front().heroDefId && !before.Contains(Pixel(slot.cell)))
      other = &slot;
  ASSERT_NE(other, nullptr);
  Tap(Pixel(other->cell));
  ASSERT_TRUE(ControlsVisible());
  EXPECT_EQ(&controls(), first);
  EXPECT_EQ(controls().heroDefId, other->heroDefId);
  EXPECT_NE(ControlsRect(), before);
}

TEST_F(TileSelectionTest, TapsOffTheHeroSlotsCloseTheControls) {
  StartShipped();
  Vec2 slot = Pixel(HeroSlots().front().cell);
  // A plain tile, below the board (the cards' strip), and points beyond the window's edges.
  for (Vec2 at : {Pixel(PlainCell()), Vec2{270, 8}, Vec2{-40, -40}, Vec2{5000, 9000}}) {
    Tap(slot);
    ASSERT_TRUE(ControlsVisible());
    Tap(at);
    EXPECT_FALSE(ControlsVisible()) << at.x << ", " << at.y;
  }
  // With nothing open, taps far off the window change nothing.
  Tap({-1e6f, 1e6f});
  EXPECT_FALSE(popups().IsAnyVisibleInstance());
}

TEST_F(TileSelectionTest, AnotherOpenPopupBlocksTheBoard) {
  StartShipped(/*keepStartPopup=*/true);
  ASSERT_TRUE(popups().IsVisible<game::StartGameView>());
  for (const HeroSlot& slot : HeroSlots()) Tap(Pixel(slot.cell));
  EXPECT_FALSE(ControlsVisible());
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Got hero"), 0);
  EXPECT_TRUE(popups().IsVisible<game::StartGameView>());
}

TEST_F(TileSelectionTest, TheControlsStayWhollyOnTheScreenNearItsEdges) {
  StartShipped();
  Tap(Pixel(HeroSlots().front().cell));
  for (Vec2 at : {Vec2{0, 0}, Vec2{540, 960}, Vec2{0, 960}, Vec2{540, 0}, Vec2{270, 940}}) {
    controls().MoveTo(at);
    Frames(1);
    engine::ui::LocalRect rect = ControlsRect();
    EXPECT_GE(rect.min.x, -0.5f) << at.x << ", " << at.y;
    EXPECT_GE(rect.min.y, -0.5f) << at.x << ", " << at.y;
    EXPECT_LE(rect.max().x, 540.5f) << at.x << ", " << at.y;
    EXPECT_LE(rect.max().y, 960.5f) << at.x << ", " << at.y;
  }
}

// A slot whose hero is missing from the data (the record changed after the board was built,
// which a board build would otherwise refuse): a data error, and no controls for nobody.
TEST_F(TileSelectionTest, ASlotNamingNoHeroIsADataErrorAndCloses) {
  StartShipped();
  std::vector<HeroSlot> slots = HeroSlots();
  ASSERT_FALSE(slots.empty());
  Tap(Pixel(slots.front().cell));
  ASSERT_TRUE(ControlsVisible());
  definitions()
      .GetDefinition<game::PlanObjectDefinition>(
          game::Game::Of(*world)->GetPlanObjectIdAt(slots.front().cell))
      ->ae_id = 9999;
  Tap(Pixel(PlainCell()));  // closed: the finger on the slot is on the panel's lower edge
  Tap(Pixel(slots.front().cell));
  EXPECT_FALSE(ControlsVisible());
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "9999"), 1);
}

// The open controls as the player sees them, written next to the test program for a look.
TEST_F(TileSelectionTest, TheOpenControlsRenderOverTheBoard) {
  StartShipped();
  model().AddGold(20000);
  Tap(Pixel(HeroSlots().front().cell));
  ASSERT_TRUE(ControlsVisible());
  // As the program's frame: the loading screen stepped aside, the background colour under all.
  if (auto* loading = host->GetExtension<common::UIManager>()->loading())
    loading->object().SetActive(false);
  world->AddPhaseHook(engine::FramePhase::Render,
                      [this] { presenter->list().Clear(UiColors::kBackground); });
  presenter->SetKeepLastFrame(true);
  Frames(2);
  ASSERT_FALSE(presenter->lastFrame().empty()) << presenter->lastFrameError();
  std::string error;
  EXPECT_TRUE(
      engine::SavePng(presenter->lastFrame(), dataDir.path() / "hero_controls_open.png", error))
      << error;
}

}  // namespace
}  // namespace tw::app
