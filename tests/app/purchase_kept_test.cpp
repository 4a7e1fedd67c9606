// What a player buys is on disk before the game can be ended without a quit, as a phone ends a
// game in the background: a level bought and then a kill, a level bought in a frame saved once
// at its end, and the save made when the application goes to the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "engine/application.hpp"
#include "game/model/game_model.hpp"
#include "support/json_text.hpp"
#include "support/program_run.hpp"

namespace tw::app {
namespace {

class PurchaseKeptTest : public testing::AssembledApp {
 protected:
  std::filesystem::path SavePath() const { return dataDir.path() / "Zorbel_local.data"; }
  // The level the save on disk holds for hero 3 (Wren), 0 when it holds none.
  int SavedLevelOfWren() const {
    if (!std::filesystem::exists(SavePath())) return 0;
    auto save = test_support::ReadJsonFile(SavePath());
    for (const auto& hero : save["heroes"])
      if (hero["defId"] == 3) return hero["level"].get<int>();
    return 0;
  }
  void WriteSaveWithGold(const char* gold) {
    std::ofstream(SavePath()) << R"({"current_board":1,"current_stage_def_id":1,)"
                                 R"("current_stage_index":1,"sum_of_max_stages_reached":0,)"
                                 R"("gold_amount":")"
                              << gold << R"(","gem_amount":0,"heroes":[]})";
  }
};

// The real program, killed half a second after the level is bought, as a phone ends a game in
// the background: the save holds the level. Headless, and in a real window when Xvfb is there.
class KilledAfterPurchaseTest : public PurchaseKeptTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(KilledAfterPurchaseTest, ALevelBoughtIsOnDiskWhenTheGameIsKilledRightAfter) {
  const bool window = GetParam();
  if (window && test_support::RunShell("command -v xvfb-run").exitCode != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  WriteSaveWithGold("100000");
  auto script = dataDir.path() / "play.json";
  // Wren's slot is cell (3, 8) of the 540 × 960 window; the run would go on for minutes.
  std::ofstream(script) << R"([{"t": 2.5, "button": "Start"}, {"t": 3.5, "tap": [241, 330]},
                              {"t": 4.5, "button": "+1"}, {"t": 600, "key": "A"}])";
  const std::string log = (dataDir.path() / "run.log").string();
  const std::string pidFile = (dataDir.path() / "run.pid").string();
  const std::string game = std::string("'") + TW_PROGRAM_FILE + "'" +
                           (window ? "" : " --headless") + " --data-dir '" +
                           dataDir.path().string() + "' --script '" + script.string() + "'";
  // The game's own process id goes to a file, so that the kill reaches it and not Xvfb's wrapper.
  const std::string start =
      window ? "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x1024x24' sh -c \"" + game +
                   " > '" + log + "' 2>&1 & echo \\$! > '" + pidFile + "'; wait \\$!\" &"
             : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game + " > '" + log +
                   "' 2>&1 & echo $! > '" + pidFile + "';";
  const std::string command =
      start + " waiter=$!; for i in $(seq 1200); do grep -q 'Update hero level by 1' '" + log +
      "' 2>/dev/null && break; sleep 0.05; done; sleep 0.5; kill -9 $(cat '" + pidFile +
      "'); wait $waiter 2>/dev/null; echo status=$?";
  test_support::ShellRun run = test_support::RunShell(command);
  std::ifstream logFile(log);
  std::string output((std::istreambuf_iterator<char>(logFile)), {});
  ASSERT_NE(run.output.find("status=137"), std::string::npos) << run.output << output;
  ASSERT_NE(output.find("Update hero level by 1"), std::string::npos) << output;
  EXPECT_EQ(output.find("Application is going to quit"), std::string::npos) << "killed, no quit";
  EXPECT_EQ(SavedLevelOfWren(), 2) << output;
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndWindow, KilledAfterPurchaseTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Window" : "Headless"; });

TEST_F(PurchaseKeptTest, LevelsBoughtInOneFrameAreSavedOnceAtItsEnd) {
  WriteSaveWithGold("100000");
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  auto* model = host->GetExtension<game::GameModel>();
  model->UpdateHeroLevel(3, 1);
  model->UpdateHeroLevel(3, 10);
  EXPECT_TRUE(model->savePending());
  EXPECT_EQ(SavedLevelOfWren(), 0) << "not before the frame ends";
  world->Step();
  EXPECT_FALSE(model->savePending());
  EXPECT_EQ(SavedLevelOfWren(), 12);
  model->UpdateHeroLevel(3, 0);  // buys nothing: no save asked
  EXPECT_FALSE(model->savePending());
}

TEST_F(PurchaseKeptTest, GoingToTheBackgroundSavesAndComingBackDoesNot) {
  WriteSaveWithGold("100000");
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  auto* model = host->GetExtension<game::GameModel>();
  model->SetHeroLevel(3, 7);
  engine::Application::OnPause().Invoke(false);
  EXPECT_EQ(SavedLevelOfWren(), 0);
  engine::Application::OnPause().Invoke(true);
  EXPECT_EQ(SavedLevelOfWren(), 7);
}

}  // namespace
}  // namespace tw::app
