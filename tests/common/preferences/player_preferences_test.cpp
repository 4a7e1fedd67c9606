// The preferences file: defaults without one, a round trip through it, the file's exact form,
// and a file that cannot be used or written.
#include "common/preferences/player_preferences.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "support/scratch_dir.hpp"

namespace tw::common {
namespace {

// Reads and changes the player's choices through a world and checks both the values and the file
// they leave in a scratch folder. The data path is set for the whole application while the
// preferences belong to a world, so replacing the world and keeping the folder stands for a
// restart. Log lines are captured throughout, because a bad or unwritable file is reported there
// and not to the caller.
class PlayerPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Relaunch(); }
  // A new world over the same data folder, as the next launch sees it.
  void Relaunch() {
    // Destroys the old world before the new one is built; assigning alone would have both alive
    // for a moment.
    world.reset();
    world = std::make_unique<engine::World>();
    engine::Application::SetPersistentDataPath(dataDir.path());
  }
  // Looked up on each call, since a reference kept across Relaunch would belong to a destroyed
  // world.
  PlayerPreferences& preferences() { return PlayerPreferences::Of(*world); }

  // Declared before the world, so the folder outlives it on destruction.
  platform::testing::ScratchDir dataDir;
  std::unique_ptr<engine::World> world;
  engine::log::Capture capture;
};

TEST_F(PlayerPreferencesTest, WithoutAFileTheSoundIsOnAndNoSpeedIsChosen) {
  EXPECT_FALSE(preferences().muted());
  EXPECT_FALSE(preferences().playSpeed().has_value());
  EXPECT_FALSE(std::filesystem::exists(PlayerPreferences::FilePath())) << "reading writes nothing";
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PlayerPreferencesTest, ChoicesAreWrittenAtOnceAndReadByTheNextLaunch) {
  preferences().SetMuted(true);
  // Only the choice that was made is written: no speed has been chosen yet, so the file has no
  // entry for it.
  EXPECT_EQ(platform::ReadWholeFile(PlayerPreferences::FilePath()), "{\n  \"muted\": true\n}\n");
  preferences().SetPlaySpeed(3);
  Relaunch();
  EXPECT_TRUE(preferences().muted());
  EXPECT_EQ(preferences().playSpeed(), 3.0f);
  preferences().SetMuted(false);
  Relaunch();
  EXPECT_FALSE(preferences().muted());
  EXPECT_EQ(preferences().playSpeed(), 3.0f) << "one choice leaves the other alone";
}

TEST_F(PlayerPreferencesTest, AFileThatCannotBeUsedIsKeptAsideAndReported) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // first access reads it. The speed 0.5 is below the minimum of 1, which also discards the valid
  // mute setting.
  std::ofstream(PlayerPreferences::FilePath()) << R"({"muted": true, "play_speed": 0.5})";
  EXPECT_FALSE(preferences().muted()) << "nothing of a bad file is taken";
  EXPECT_EQ(capture.Count(engine::log::Level::Error,
                          "(\"play_speed\" must be a number from 1 to 10); kept it as "),
            1);
  EXPECT_FALSE(std::filesystem::exists(PlayerPreferences::FilePath()));
  preferences().SetMuted(true);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
    files += entry.path().filename().string().starts_with("preferences.json") ? 1 : 0;
  EXPECT_EQ(files, 2) << "the new file and the one kept aside";
}

TEST_F(PlayerPreferencesTest, AFileThatCannotBeWrittenIsReportedAndTheChoiceHolds) {
  std::ofstream(dataDir.path() / "a file") << "not a folder";
  // A regular file stands where a parent folder is needed, so the data folder cannot be created.
  // The path is changed before the preferences are first used.
  engine::Application::SetPersistentDataPath(dataDir.path() / "a file" / "data");
  preferences().SetMuted(true);
  EXPECT_TRUE(preferences().muted());
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Could not write the preferences: "), 1);
}

}  // namespace
}  // namespace tw::common
