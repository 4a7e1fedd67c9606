// The battle's popups in the assembled game: the start popup begins the stage once however often
// it is pressed, a defeat opens the end-of-game popup whose button starts the stage again, and a
// newer published version opens the update popup that leads to the store page; every end of a
// stage is reported once, with the stage that was played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/application.hpp"
#include "game/battle/game.hpp"
#include "game/battle/popups/end_game_view.hpp"
#include "game/battle/popups/game_updated_view.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/model/game_model.hpp"
#include "support/json_text.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

class BattleFlowTest : public testing::AssembledApp {
 protected:
  void StartShipped() { Start(platform::ServiceSettings::Defaults(build::kContentDir)); }

  // The shipped database with another published version, as a file the game reads instead.
  void StartWithPublishedVersion(const std::string& version) {
    nlohmann::ordered_json database = test_support::ReadJsonFile(test_support::ShippedDatabase());
    database["Config"]["App_Version"] = version;
    auto file = dataDir.path() / "newer.json";
    std::ofstream(file) << database.dump();
    auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
    ASSERT_FALSE(platform::ApplyOverrides(
        {"embedded", file, std::nullopt, std::nullopt, std::nullopt}, settings));
    Assemble(settings);
    // The addresses the game asks the operating system to open, kept instead.
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    Run();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step();
  }
  common::PopupManager& popups() { return *common::PopupManagerProvider::ActiveManager(*world); }
  game::Game& battle() { return *host->GetExtension<game::Game>(); }
  int StagesBegun() { return capture.Count(engine::log::Level::Info, "GOING TO PLAY STAGE"); }

  std::vector<std::string> opened;
};

TEST_F(BattleFlowTest, TheStartPopupBeginsTheStageOnceAndCloses) {
  StartShipped();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  Frames(30);  // the opening animation
  ASSERT_TRUE(popups().IsVisible<game::StartGameView>());
  EXPECT_EQ(battle().activeScenario(), nullptr);
  auto& start = popups().Get<game::StartGameView>();
  start.startButton->Click();
  start.startButton->Click();  // a second press while it closes does nothing
  EXPECT_EQ(StagesBegun(), 1);
  EXPECT_NE(battle().activeScenario(), nullptr);
  Frames(30);
  EXPECT_FALSE(popups().IsVisible<game::StartGameView>());
  EXPECT_FALSE(popups().IsVisible<game::GameUpdatedView>());
}

TEST_F(BattleFlowTest, ADefeatOpensTheEndPopupWhichStartsTheStageAgain) {
  StartShipped();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  battle().BeginNewGame();
  auto* model = host->GetExtension<game::GameModel>();
  ASSERT_GT(model->StartingHealth(), 0);
  model->SetPlayerHealth(0);
  Frames(30);
  ASSERT_TRUE(popups().IsVisible<game::EndGameView>());
  EXPECT_EQ(battle().activeScenario(), nullptr);
  popups().Get<game::EndGameView>().startButton->Click();
  EXPECT_EQ(StagesBegun(), 2);
  EXPECT_NE(battle().activeScenario(), nullptr);
  EXPECT_EQ(model->PlayerHealth(), model->StartingHealth());
}

TEST_F(BattleFlowTest, EveryStageEndRaisesOneOutcomeWithTheStagePlayed) {
  StartShipped();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  std::vector<game::StageOutcome> outcomes;
  battle().StageEnded.Add([&](const game::StageOutcome& o) { outcomes.push_back(o); });
  auto* model = host->GetExtension<game::GameModel>();
  battle().BeginNewGame();
  model->SetPlayerHealth(0);
  Frames(3);  // later frames report no second defeat
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].victory);
  EXPECT_EQ(outcomes[0].stageDefId, 1);
  EXPECT_EQ(outcomes[0].stageIndex, 1);

  battle().BeginNewGame();
  // The shipped first stage ends within a minute of game time while no enemy is left.
  for (int frame = 0; frame < 3600 && outcomes.size() < 2; ++frame) world->Step();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[1].victory);
  EXPECT_EQ(outcomes[1].stageDefId, 1);
  EXPECT_EQ(outcomes[1].stageIndex, 1);
  // Raised after the model moved on, with the next stage begun in the same frame.
  EXPECT_EQ(model->CurrentStageIndex(), 2);
  EXPECT_NE(battle().activeScenario(), nullptr);
}

TEST_F(BattleFlowTest, ANewerVersionOpensTheUpdatePopupThatLeadsToTheStorePage) {
  StartWithPublishedVersion("99.0.0");
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  Frames(30);
  ASSERT_TRUE(popups().IsVisible<game::GameUpdatedView>());
  EXPECT_TRUE(popups().IsVisible<game::StartGameView>());
  auto& update = popups().Get<game::GameUpdatedView>();
  update.confirmButton->Click();
  update.confirmButton->Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.tilewarden.game"}));
}

TEST_F(BattleFlowTest, TheSameVersionOpensNoUpdatePopup) {
  StartWithPublishedVersion(build::kVersion);
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  Frames(30);
  EXPECT_TRUE(popups().IsVisible<game::StartGameView>());
  EXPECT_FALSE(popups().IsVisible<game::GameUpdatedView>());
}

}  // namespace
}  // namespace tw::app
