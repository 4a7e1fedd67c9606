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

// The real program, killed half a second after the level is bought: the save holds it.
TEST_F(PurchaseKeptTest, ALevelBoughtIsOnDiskWhenTheGameIsKilledRightAfter) {
  WriteSaveWithGold("100000");
  auto script = dataDir.path() / "play.json";
  // Wren's slot is cell (3, 8) of the 540 × 960 window; the run would go on for minutes.
  std::ofstream(script) << R"([{"t": 2.5, "button": "Start"}, {"t": 3.5, "tap": [241, 330]},
                              {"t": 4.5, "button": "+1"}, {"t": 600, "key": "A"}])";
  auto log = dataDir.path() / "run.log";
  std::string command =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" TW_PROGRAM_FILE
      "' --headless --data-dir '" +
      dataDir.path().string() + "' --script '" + script.string() + "' > '" + log.string() +
      "' 2>&1 & pid=$!; for i in $(seq 1200); do grep -q 'Update hero level "
      "by 1' '" +
      log.string() +
      "' && break; sleep 0.05; done; sleep 0.5; kill -9 $pid; wait $pid 2>/dev/null; "
      "echo status=$?";
  test_support::ShellRun run = test_support::RunShell(command);
  std::ifstream logFile(log);
  std::string output((std::istreambuf_iterator<char>(logFile)), {});
  ASSERT_NE(run.output.find("status=137"), std::string::npos) << run.output << output;
  ASSERT_NE(output.find("Update hero level by 1"), std::string::npos) << output;
  EXPECT_EQ(output.find("Application is going to quit"), std::string::npos) << "killed, no quit";
  EXPECT_EQ(SavedLevelOfWren(), 2) << output;
}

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
