// The shipped game played with a finger: SDL touch events, with the mouse copies SDL makes of
// them, pushed on SDL's queue for a hidden 540 × 960 window and routed as the program routes
// them; a finger on the start popup's button begins the stage, a tap on a hero slot opens its
// controls, and a drag places the card, each once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "app/battle_content.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/board/game_tile_content.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::app {
namespace {

using engine::Vec2;

// Wren stands on cell (3, 8) of the shipped board; the exit card's drop cell is (3, 0).
constexpr engine::Vec3Int kWrenSlot{3, 8, 0};
constexpr int32_t kWrenDefId = 3;
constexpr engine::Vec3Int kExitCardCell{3, 0, 0};

class TouchInputTest : public testing::AssembledApp {
 protected:
  void StartShipped() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::string error;
    window = engine::Window::Open({.title = "touch", .hidden = true}, error);
    ASSERT_NE(window, nullptr) << error;
    Assemble(platform::ServiceSettings::Defaults(build::kContentDir), [&](engine::World& w) {
      presenter = std::make_unique<engine::FramePresenter>(w, window->backend());
    });
    Run();
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    // As the program does once start-up is done.
    if (auto* loading = host->GetExtension<common::UIManager>()->loading())
      loading->object().SetActive(false);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Frames(20);
  }
  void TearDown() override {
    presenter.reset();
    AssembledApp::TearDown();
    window.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // Frames as the program runs them: the queued events are routed first.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) engine::RouteSdlPointerEvent(&event, *world);
      world->Step();
    }
  }

  // The finger event for a screen point (output pixels from the bottom-left) and, ahead of it,
  // the mouse copy SDL makes of the first finger.
  void PushFinger(uint32_t type, Vec2 screen) {
    engine::PixelSize output = window->backend().outputSize();
    float x = screen.x / static_cast<float>(output.width);
    float y = 1 - screen.y / static_cast<float>(output.height);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window->id()), &width, &height);
    SDL_Event copy{};
    copy.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN
                : type == SDL_FINGERUP ? SDL_MOUSEBUTTONUP
                                       : SDL_MOUSEMOTION;
    if (copy.type == SDL_MOUSEMOTION) {
      copy.motion.windowID = window->id();
      copy.motion.which = SDL_TOUCH_MOUSEID;
      copy.motion.state = SDL_BUTTON_LMASK;
      copy.motion.x = static_cast<int>(x * static_cast<float>(width));
      copy.motion.y = static_cast<int>(y * static_cast<float>(height));
    } else {
      copy.button.windowID = window->id();
      copy.button.which = SDL_TOUCH_MOUSEID;
      copy.button.button = SDL_BUTTON_LEFT;
      copy.button.x = static_cast<int>(x * static_cast<float>(width));
      copy.button.y = static_cast<int>(y * static_cast<float>(height));
    }
    ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    SDL_Event finger{};
    finger.tfinger.type = type;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 0;
    finger.tfinger.x = x;
    finger.tfinger.y = y;
    finger.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    finger.tfinger.windowID = window->id();
    ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
  }
  void FingerTap(Vec2 screen) {
    PushFinger(SDL_FINGERDOWN, screen);
    Frames(1);
    PushFinger(SDL_FINGERUP, screen);
    Frames(20);  // the opening or closing animation
  }
  // Down at `from`, eight moves a frame apart to `to`, and up there.
  void FingerDrag(Vec2 from, Vec2 to) {
    PushFinger(SDL_FINGERDOWN, from);
    Frames(1);
    for (int step = 1; step <= 8; ++step) {
      PushFinger(SDL_FINGERMOTION, from + (to - from) * (static_cast<float>(step) / 8));
      Frames(1);
    }
    PushFinger(SDL_FINGERUP, to);
    Frames(20);
  }

  Vec2 CellCentre(engine::Vec3Int cell) {
    return engine::Camera::Main(*world)->WorldToScreenPoint(
        BattleLayout::kBoardOrigin +
        engine::Vec3{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0});
  }
  static Vec2 Centre(const engine::Object& object) {
    engine::ui::LocalRect r = object.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    return r.min + r.size * 0.5f;
  }
  static engine::Object* FindNamed(engine::Object& root, std::string_view name) {
    if (root.name() == name && !root.isDestroyed()) return &root;
    for (const auto& child : root.children())
      if (engine::Object* found = FindNamed(*child, name)) return found;
    return nullptr;
  }

  common::PopupManager& popups() { return *common::PopupManagerProvider::ActiveManager(*world); }
  game::GameModel& model() { return *host->GetExtension<game::GameModel>(); }
  int Logged(const char* text) { return capture.Count(engine::log::Level::Info, text); }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::FramePresenter> presenter;
};

TEST_F(TouchInputTest, AFingerOnTheStartButtonBeginsTheStageOnce) {
  StartShipped();
  ASSERT_TRUE(popups().IsVisible<game::StartGameView>());
  FingerTap(Centre(popups().Get<game::StartGameView>().startButton->object()));
  EXPECT_FALSE(popups().IsAnyVisibleInstance());
  EXPECT_EQ(Logged("GOING TO PLAY STAGE def id 1"), 1);
}

TEST_F(TouchInputTest, AFingerTapOnAHeroSlotOpensItsControlsAndATapElsewhereClosesThem) {
  StartShipped();
  popups().Get<game::StartGameView>().startButton->Click();
  Frames(20);
  FingerTap(CellCentre(kWrenSlot));
  ASSERT_TRUE(popups().IsVisible<game::HeroControlsView>());
  EXPECT_EQ(popups().Get<game::HeroControlsView>().heroDefId, kWrenDefId);
  EXPECT_EQ(Logged("Got hero Wren"), 1) << "one finger, one tap";
  FingerTap(CellCentre({0, 0, 0}));
  EXPECT_FALSE(popups().IsVisible<game::HeroControlsView>());
}

TEST_F(TouchInputTest, AFingerDragsTheCardOntoItsCellAndItIsPlacedOnce) {
  StartShipped();
  popups().Get<game::StartGameView>().startButton->Click();
  Frames(20);
  int begun = Logged("GOING TO PLAY STAGE");
  engine::Object* card = FindNamed(host->object(), "Card Exit gate");
  ASSERT_NE(card, nullptr);
  FingerDrag(Centre(*card), CellCentre(kExitCardCell));
  EXPECT_EQ(model().cards().size(), 1u);
  EXPECT_EQ(Logged("On end drag"), 1);
  EXPECT_EQ(host->GetExtension<game::Game>()->board->GetTile(kExitCardCell)->Content()->type,
            game::GameTileContentType::Destination);
  EXPECT_EQ(Logged("GOING TO PLAY STAGE"), begun + 1);
  EXPECT_EQ(FindNamed(host->object(), "Card Exit gate"), nullptr) << "the card is gone";
}

}  // namespace
}  // namespace tw::app
