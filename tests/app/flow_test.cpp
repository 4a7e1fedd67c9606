// The app's own extensions and flow popups in the assembled game: the start failure popup, the
// reset confirmation, and the debug window's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "game/battle/game.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/debug_hud_extension.hpp"
#include "game/ui/flow/failed_game_view.hpp"
#include "game/ui/flow/game_start_failed_popup.hpp"
#include "game/ui/flow/reset_confirm_view.hpp"
#include "game/ui/flow/test_list_views.hpp"
#include "game/ui/flow/test_popup.hpp"
#include "game/ui/loading_extension.hpp"
#include "platform/ads/sandbox_ad_sdk.hpp"

namespace tw::app {
namespace {

// Drives the game's flow popups and app extensions in the assembled game, mostly by invoking
// button events and handlers directly instead of sending pointer input. A test starts the game
// with shipped or deliberately broken settings, opens a popup through the active popup manager,
// and checks the battle, the model or the captured log. Effects that take time, such as closing,
// scrolling or an ad, need StepFrames before they can be checked. The quit request is kept outside
// the fixture, so the test that raises it also clears it.
class FlowTest : public testing::AssembledApp {
 protected:
  void StartShipped() { Start(platform::ServiceSettings::Defaults(build::kContentDir)); }

  // The check is an EXPECT because the ASSERT macros can be used only in functions that return
  // void.
  common::PopupManager& popups() {
    common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(*world);
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
};

TEST_F(FlowTest, AFailedStartOpensTheFailurePopupOnceWithTheReason) {
  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  // A database file that does not exist makes the start fail on purpose, and Start leaves the
  // reason in failure.
  settings.databaseFile = "/no/such/database.json";
  Start(settings);
  ASSERT_TRUE(failure.has_value());
  ASSERT_TRUE(popups().IsVisible<game::FailedGameView>());
  auto& view = popups().Get<game::FailedGameView>();
  EXPECT_EQ(view.reason(), *failure);
  ASSERT_TRUE(view.reasonLabel);
  EXPECT_EQ(view.reasonLabel->text(), *failure);
  // One visible popup in total: the failure is not shown twice, and nothing else is open beside
  // it.
  EXPECT_EQ(popups().GetVisibleInstances().size(), 1u);
  // The host says it once; a second word of it changes nothing.
  auto* loading = host->GetExtension<game::LoadingExtension>();
  ASSERT_NE(loading, nullptr);
  loading->OnFailed("later");
  EXPECT_EQ(view.reason(), *failure);
}

TEST_F(FlowTest, TheLoadingExtensionKeepsTheScreenAwakeAndStopsListeningOnceStarted) {
  StartShipped();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  EXPECT_TRUE(engine::Application::screenNeverSleeps());
  auto* loading = host->GetExtension<game::LoadingExtension>();
  ASSERT_NE(loading, nullptr);
  // Once the start has succeeded the extension has dropped its subscription.
  EXPECT_FALSE(loading->subscribed());
  EXPECT_FALSE(popups().IsVisible<game::FailedGameView>());
}

// Opens the reset confirmation over a game that has progress to lose, so that Yes and Cancel leave
// clearly different states behind.
class ResetConfirmTest : public FlowTest {
 protected:
  void SetUp() override {
    StartShipped();
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    battle = host->GetExtension<game::Game>();
    model = host->GetExtension<game::GameModel>();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(model, nullptr);
    // A run that got somewhere: two stages on, with gold.
    model->IncreaseStageIndex();
    model->IncreaseStageIndex();
    model->AddGold(500);
    // The index counts from 1, so two increases give 1 + 2 = 3.
    ASSERT_EQ(model->CurrentStageIndex(), 3);
    view = &popups().Open<game::ResetConfirmView>();
  }

  game::Game* battle = nullptr;
  game::GameModel* model = nullptr;
  game::ResetConfirmView* view = nullptr;
};

TEST_F(ResetConfirmTest, OpeningPausesTheBattle) {
  EXPECT_TRUE(view->IsVisible());
  EXPECT_TRUE(battle->paused());
}

TEST_F(ResetConfirmTest, YesClearsTheProgressRestartsAtTheFirstStageClosesAndResumes) {
  // The save file may already exist from the start or the setup. Removing it first means that its
  // presence after Yes proves the reset wrote it.
  std::filesystem::remove(model->SaveFilePath());
  ASSERT_TRUE(view->yesButton);
  view->yesButton->onClick().Invoke();
  EXPECT_EQ(model->CurrentStageIndex(), 1);
  EXPECT_EQ(model->CurrentStageId(), 1);
  EXPECT_EQ(model->GoldAmount(), 0);
  EXPECT_TRUE(std::filesystem::exists(model->SaveFilePath()));
  ASSERT_NE(battle->activeScenario(), nullptr);
  // The battle resumes as soon as closing begins, while the popup itself needs the frames below to
  // disappear.
  EXPECT_TRUE(view->IsClosing());
  EXPECT_FALSE(battle->paused());
  StepFrames(120);
  EXPECT_FALSE(view->IsVisible());
  EXPECT_FALSE(battle->paused());
}

TEST_F(ResetConfirmTest, CancelKeepsTheProgressAndResumes) {
  ASSERT_EQ(view->CloseButtons.size(), 1u);
  // Cancel is the popup's single close button. It resumes the battle just as Yes does, but leaves
  // the stage and the gold alone.
  view->CloseButtons[0]->onClick().Invoke();
  EXPECT_TRUE(view->IsClosing());
  EXPECT_FALSE(battle->paused());
  EXPECT_EQ(model->CurrentStageIndex(), 3);
  EXPECT_EQ(model->GoldAmount(), 500);
}

// The window is not drawn here, so its text getters and click handlers are called directly, as its
// drawing code would otherwise do.
TEST_F(FlowTest, TheDebugWindowShowsTheStageAndDrivesTheBattle) {
  StartShipped();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  auto* debug = host->GetExtension<game::DebugHudExtension>();
  auto* battle = host->GetExtension<game::Game>();
  ASSERT_NE(debug, nullptr);
  ASSERT_NE(battle, nullptr);
  // The test's world has no debug GUI enabled, so the window is not drawn.
  EXPECT_FALSE(debug->initialized);
  EXPECT_EQ(debug->StageText(), "Stage: 1");
  EXPECT_EQ(debug->WaveText(), "Wave: 1");
  EXPECT_EQ(debug->SpeedText(), "Speed: 1");
  EXPECT_EQ(debug->GoldText(), "Gold: 0");
  EXPECT_EQ(battle->activeScenario(), nullptr);
  debug->OnStartClick();
  EXPECT_NE(battle->activeScenario(), nullptr);
  EXPECT_EQ(debug->PauseButtonText(), "Pause");
  // The window's Pause only pauses; the tools window's button toggles.
  debug->OnPauseClick();
  EXPECT_TRUE(battle->paused());
  // A second press must leave the battle paused; a toggle would resume it here.
  debug->OnPauseClick();
  EXPECT_TRUE(battle->paused());
  EXPECT_EQ(debug->PauseButtonText(), "Resume");
  debug->OnPauseOrResumeClick();
  EXPECT_FALSE(battle->paused());
  EXPECT_EQ(debug->windowRect, (game::DebugWindowRect{5, 5, 120, 100}));
}

TEST_F(FlowTest, TheHeroListStartsOnItemFiveCentredAndScrollsToASelectedCell) {
  StartShipped();
  auto& view = popups().Open<game::HeroTestView>();
  StepFrames(1);  // Start runs before the popup's first update
  EXPECT_EQ(view.selectedIndex(), 5);
  ASSERT_TRUE(view.list);
  engine::ui::ScrollList& list = *view.list;
  // The 0.5 asks for the offset that puts the item in the middle of the visible area.
  EXPECT_FLOAT_EQ(list.scrollOffset(), list.OffsetFor(5, 0.5f));
  // The cast gives null both when item 6 has no cell and when the cell is of another type, so one
  // assertion covers both.
  auto* cell = dynamic_cast<game::TestListCell*>(list.CellFor(6));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->selected);
  // Calls the callback the cell holds, with its own index, in place of a tap.
  cell->selected(cell->index());
  EXPECT_EQ(view.selectedIndex(), 6);
  EXPECT_TRUE(list.scrolling());
  // The cast drops any part of a frame, and the two extra frames make up for it. A scroll of half
  // a second, for instance, would get 30 + 2 = 32 frames.
  StepFrames(static_cast<int>(game::HeroTestView::kScrollSeconds * 60) + 2);
  EXPECT_FALSE(list.scrolling());
  EXPECT_FLOAT_EQ(list.scrollOffset(), list.OffsetFor(6, 0.5f));
}

TEST_F(FlowTest, TheCardListLogsEachSelectionStartingWithTheFirst) {
  StartShipped();
  auto& view = popups().Open<game::TestCardsView>();
  StepFrames(1);
  // The first cell is selected by the popup itself, without a call from the test.
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Selected item info: index 0"));
  view.SelectCell(3);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Selected item info: index 3"));
}

// The sandbox ad SDK's overlay counts down for three seconds before the reward.
TEST_F(FlowTest, TheTestPopupsVideoGoesThroughTheAdExtensionToItsReward) {
  StartShipped();
  auto& view = popups().Open<game::TestPopup>();
  ASSERT_TRUE(view.videoButton);
  view.videoButton->onClick().Invoke();
  // Nothing may be logged as closed before the countdown has run.
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Video reward closed"), 0);
  // Four seconds at 60 frames each, 240 frames, outlast the three-second countdown of 180 with a
  // margin.
  StepFrames(4 * 60);
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Video reward closed"), 1);
  EXPECT_TRUE(capture.Contains(
      engine::log::Level::Info,
      "Video reward succeeded: DefaultPlacement MediationVideoRewardEventAdapter"));
}

TEST_F(FlowTest, TheTestPopupsVideoLogsTheReasonOfAFailedShow) {
  StartShipped();
  // static_cast does not check the type, so this relies on the shipped settings installing the
  // sandbox SDK.
  auto* sdk = static_cast<platform::SandboxAdSdk*>(platform::AdSdk::Of(*world));
  ASSERT_NE(sdk, nullptr);
  auto& view = popups().Open<game::TestPopup>();
  view.videoButton->onClick().Invoke();
  // No frame is stepped between the two clicks, so the first ad cannot have finished.
  view.videoButton->onClick().Invoke();  // while the first is on screen
  EXPECT_TRUE(
      capture.Contains(engine::log::Level::Info, "Video reward failed: an ad is already showing"));
}

TEST_F(FlowTest, TheQuitPopupsButtonQuits) {
  StartShipped();
  auto& view = popups().Open<game::GameStartFailedPopup>();
  ASSERT_TRUE(view.restartButton);
  // Makes sure that no earlier request is pending, since one would let the check after the click
  // pass by itself.
  EXPECT_FALSE(engine::Application::quitRequested());
  view.restartButton->onClick().Invoke();
  EXPECT_TRUE(engine::Application::quitRequested());
  // The request is static state that outlasts the fixture, so leaving it set would reach later
  // tests in the same process.
  engine::Application::ResetQuitRequest();
}

}  // namespace
}  // namespace tw::app
