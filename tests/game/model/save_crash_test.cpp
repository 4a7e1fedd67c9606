// The save file when the game dies while saving or the disk is full: the file always holds the
// progress of one whole save, the last one finished or the one under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "game/model/game_model.hpp"
#include "game/model/save_file.hpp"
#include "model_test_support.hpp"
#include "support/child_process.hpp"

namespace tw::game::model_test {
namespace {

namespace fs = std::filesystem;
using platform::testing::ChildProcess;
using platform::testing::LastSaveReported;

class SaveCrashTest : public ::testing::Test {
 protected:
  fs::path SavePath() const { return dataDir.path() / "Zorbel_local.data"; }

  // The gold of the save file, which must read without a single bad field.
  mpz_class SavedGold() const {
    std::vector<std::string> badFields;
    auto save = ReadSaveFileText(ReadText(SavePath()), &badFields);
    EXPECT_TRUE(badFields.empty()) << badFields.front();
    return mpz_class(save->gold_amount);
  }

  TempDataDir dataDir;
};

TEST_F(SaveCrashTest, AKillWhileSavingLeavesThePreviousOrTheNewProgress) {
  {
    ModelHost host{dataDir};
    host.InitializeModel();
    host.model->Save();
  }
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int kill = 0; kill < 200; ++kill) {
    const mpz_class before = SavedGold();
    ChildProcess child([&] {
      ModelHost host{dataDir};
      host.InitializeModel();
      ChildProcess::Report("ready\n");
      for (;;) {
        host.model->AddGold(1);
        host.model->Save();
        ChildProcess::Report(host.model->GoldAmount().get_str() + "\n");
      }
    });
    child.AwaitFirstReport();
    child.KillAfter(std::chrono::microseconds(delay(random)));
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;
    const mpz_class reported(LastSaveReported(child.Reports(), before.get_str()));
    const mpz_class saved = SavedGold();
    EXPECT_TRUE(saved == reported || saved == reported + 1)
        << "kill " << kill << ": the file holds " << saved << " after the save of " << reported;
    if (::testing::Test::HasFailure()) return;
  }
  // Each process's first save clears the temporary files of writers that died; only the last
  // one's may be left.
  EXPECT_LE(dataDir.OtherFiles("Zorbel_local.data").size(), 1u);
}

TEST_F(SaveCrashTest, ASaveOnAFullDiskIsLoggedAndLeavesThePreviousFile) {
  {
    ModelHost host{dataDir};
    host.InitializeModel();
    host.model->AddGems(7);
    host.model->Save();
  }
  const std::string previous = ReadText(SavePath());
  ChildProcess child([&] {
    ModelHost host{dataDir};
    host.InitializeModel();
    engine::log::Capture capture;
    // The new text is longer than the old one, and the limit lets only the old one through.
    host.model->AddGold(1'000'000'000);
    ChildProcess::LimitFileSize(previous.size());
    host.model->Save();
    for (const std::string& line : capture.Texts(engine::log::Level::Error))
      ChildProcess::Report(line + "\n");
  });
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string errors = child.Reports();
  EXPECT_EQ(errors.rfind("Error while saving game model: Cannot write ", 0), 0u) << errors;
  EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
  EXPECT_EQ(ReadText(SavePath()), previous);
  EXPECT_TRUE(dataDir.OtherFiles("Zorbel_local.data").empty()) << "no temporary file is left";
}

}  // namespace
}  // namespace tw::game::model_test
