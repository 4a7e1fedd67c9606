// What the assembled game plays, by the names of the sounds manager: a tap, the first stage won
// (shots, deaths, gold, victory, gems), a level bought, a leak and a defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "app/stage_start.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/sounds/sounds_manager.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/render/draw_backend.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/null_draw_backend.hpp"
#include "engine/ui/button_finder.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/battle/game.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::app {
namespace {

// Runs the assembled game on a null draw backend and records the name of each sound that the
// sounds manager reports. SetUp starts the game, hides the loading screen, subscribes the recorder
// and steps some frames; a test then drives the interface, the battle or the model and looks in
// the recorded list. The list begins at the subscription, so sounds from the start itself are not
// in it. The presenter is built on both the world and the backend, which fixes the order in which
// they are torn down.
class BattleSoundsTest : public testing::AssembledApp {
 protected:
  void SetUp() override {
    backend = std::make_unique<engine::NullDrawBackend>(engine::PixelSize{540, 960});
    // The presenter needs the world, which exists only once Assemble has begun, so it is made in
    // the callback.
    Assemble(platform::ServiceSettings::Defaults(build::kContentDir), [&](engine::World& w) {
      presenter = std::make_unique<engine::FramePresenter>(w, *backend);
    });
    Run();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // pointers below without checking them again. TearDown still runs, and resetting an empty
    // presenter does nothing.
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    host->GetExtension<common::UIManager>()->loading()->object().SetActive(false);
    sounds = host->GetExtension<common::SoundsManager>();
    battle = host->GetExtension<game::Game>();
    model = host->GetExtension<game::GameModel>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(model, nullptr);
    // The handler writes into the fixture through this, so it may fire only while the fixture is
    // alive.
    sounds->SoundPlayed.Add([this](const std::string& name) { played.push_back(name); });
    // The tap test later expects exactly one recorded name, so these frames have to pass in
    // silence.
    Frames(30);
  }
  void TearDown() override {
    // As a plain member the presenter would last until the fixture is destroyed, after the base
    // TearDown has run, so it is released by hand first.
    presenter.reset();
    AssembledApp::TearDown();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
  bool Played(const std::string& name) const {
    return std::find(played.begin(), played.end(), name) != played.end();
  }
  std::string PlayedList() const {
    std::string list;
    for (const std::string& name : played) list += name + " ";
    return list;
  }

  // Members are destroyed in reverse order, so declaring the backend before the presenter keeps it
  // alive longer than its user.
  std::unique_ptr<engine::DrawBackend> backend;
  std::unique_ptr<engine::FramePresenter> presenter;
  common::SoundsManager* sounds = nullptr;
  game::Game* battle = nullptr;
  game::GameModel* model = nullptr;
  std::vector<std::string> played;
};

TEST_F(BattleSoundsTest, ATapOnAButtonClicksAndCodePressingItDoesNot) {
  auto& ui = engine::ui::UiSystem::Of(*world);
  auto start = engine::ui::FindButtonByCaption(ui, "Start");
  ASSERT_TRUE(start);
  // A tap is a press and a release at the same point, with a frame stepped after each.
  ui.HandlePointer({engine::PointerPhase::Down, start->screenPoint, 0, true});
  Frames(1);
  ui.HandlePointer({engine::PointerPhase::Up, start->screenPoint, 0, false});
  Frames(1);
  // The whole list is compared, so a second sound in these two frames, for example from the stage
  // that just began, would fail here.
  EXPECT_EQ(played, std::vector<std::string>{"button_click"});
  EXPECT_NE(battle->activeScenario(), nullptr) << "the tap began the stage too";

  played.clear();
  auto shop = engine::ui::FindButtonByCaption(ui, "Shop");
  ASSERT_TRUE(shop);
  // Click() goes to the button without passing through HandlePointer, and this path must stay
  // silent.
  shop->button->Click();
  EXPECT_TRUE(played.empty()) << PlayedList();
}

TEST_F(BattleSoundsTest, TheFirstStageSoundsItsShotsDeathsGoldVictoryAndGems) {
  ASSERT_TRUE(PressStartButton(*host));
  int victories = 0;
  // The flag adds 1 for a win and 0 for a defeat, so a lost stage leaves the loop below running up
  // to its limit.
  battle->StageEnded.Add([&](const game::StageOutcome& outcome) { victories += outcome.victory; });
  // The limit is 60 * 180 = 10800 frames, three minutes at 60 frames a second; it keeps a battle
  // that never ends from hanging the test.
  for (int frame = 0; frame < 60 * 180 && victories == 0; ++frame) world->Step();
  ASSERT_EQ(victories, 1) << "the first stage was not won";
  for (const char* name : {"enemy_death", "coin", "victory", "gem"})
    EXPECT_TRUE(Played(name)) << name << " in: " << PlayedList();
  // One of these names is enough, so the test does not depend on which hero fired.
  bool heroSound = false;
  for (const char* name : {"laser", "shell_launch", "explosion", "thunder", "enemy_hit"})
    heroSound = heroSound || Played(name);
  EXPECT_TRUE(heroSound) << "no hero was heard: " << PlayedList();
}

TEST_F(BattleSoundsTest, ALevelBoughtSoundsAndOneThatCannotBePaidDoesNot) {
  auto& view = common::PopupManagerProvider::ActiveManager(*world)->Open<game::HeroControlsView>();
  constexpr int32_t kWren = 3;
  view.Initialize(kWren, {270, 500});
  view.OnlevelUpBy1Click();
  // Played searches everything recorded so far, so the refused purchase must be checked before the
  // paid one.
  EXPECT_FALSE(Played("hero_level_up")) << "no gold yet";
  model->AddGold(100000);
  view.OnlevelUpBy1Click();
  EXPECT_TRUE(Played("hero_level_up")) << PlayedList();
}

TEST_F(BattleSoundsTest, ALeakSoundsAndTheLastLifeLostSoundsTheDefeat) {
  ASSERT_TRUE(PressStartButton(*host));
  Frames(2);
  // With one life left, a single leak is also the defeat.
  model->SetPlayerHealth(1);
  battle->EnemyReachedDestination();
  EXPECT_TRUE(Played("leak"));
  // The leak sounds inside the call itself, while the defeat is handled in the frames stepped
  // afterwards.
  EXPECT_FALSE(Played("defeat"));
  Frames(2);
  EXPECT_TRUE(Played("defeat")) << PlayedList();
  EXPECT_EQ(battle->activeScenario(), nullptr);
}

}  // namespace
}  // namespace tw::app
