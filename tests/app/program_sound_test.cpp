// The program's sound as a player hears it: headless runs record the mix with SDL's disk audio
// driver, and the mute and speed choices carry over from one launch to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/json_text.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

// The sound button, an icon at the HUD's right end, in window pixels of the 540 × 960 window.
constexpr const char* kSoundButtonTap = "[494, 93]";

struct RecordedMix {
  size_t samples = 0;
  size_t audible = 0;  // samples that are not zero
};

// The disk driver writes the device's 16-bit samples as they are played.
RecordedMix ReadMix(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  RecordedMix mix;
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                       static_cast<uint8_t>(bytes[at + 1]) << 8);
    ++mix.samples;
    if (sample != 0) ++mix.audible;
  }
  return mix;
}

class ProgramSoundTest : public ::testing::Test {
 protected:
  // A headless run of `script` (JSON events) with `more` flags; the mix goes to `mixFile` when
  // one is given.
  test_support::ShellRun Play(const std::string& script, const std::string& mixName = "",
                              const std::string& more = "") {
    auto scriptFile = dataDir.path() / "sound_play.json";
    std::ofstream(scriptFile) << script;
    std::string audio = mixName.empty() ? std::string()
                                        : "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                              (dataDir.path() / mixName).string() + "' ";
    return test_support::RunShell(
        audio +
        "ASAN_OPTIONS=detect_leaks=0 '" TW_PROGRAM_FILE "' --headless --seed 1 --data-dir '" +
        dataDir.path().string() + "' --script '" + scriptFile.string() + "' " + more + " 2>&1");
  }
  std::filesystem::path PreferencesFile() const { return dataDir.path() / "preferences.json"; }

  platform::testing::ScratchDir dataDir;
};

// The first stage, from its start button to a little after the first kills.
constexpr const char* kShortBattle = R"([{"t": 2.5, "button": "Start"}, {"t": 25, "key": "A"}])";

TEST_F(ProgramSoundTest, ABattleIsAudibleAndSilentWhenThePreferencesSayMuted) {
  test_support::ShellRun loud = Play(kShortBattle, "loud.raw");
  ASSERT_EQ(loud.exitCode, 0) << loud.output;
  RecordedMix heard = ReadMix(dataDir.path() / "loud.raw");
  EXPECT_GT(heard.samples, 0u) << "the disk driver recorded nothing\n" << loud.output;
  EXPECT_GT(heard.audible, 0u) << "a battle with no sound\n" << loud.output;

  std::ofstream(PreferencesFile()) << R"({"muted": true})";
  test_support::ShellRun quiet = Play(kShortBattle, "quiet.raw");
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[error]"), std::string::npos) << quiet.output;
  RecordedMix muted = ReadMix(dataDir.path() / "quiet.raw");
  EXPECT_GT(muted.samples, 0u) << "the disk driver recorded nothing\n" << quiet.output;
  EXPECT_EQ(muted.audible, 0u) << "a muted battle was heard";
}

// The player picks 2× and mutes; the next launch starts at 2× (its button reads "2×") and muted
// (its battle is silent), and its own choice of 3× is kept in turn. A --speed on the command line
// wins over the kept speed.
TEST_F(ProgramSoundTest, MuteAndSpeedCarryOverToTheNextLaunch) {
  test_support::ShellRun first = Play(
      std::string(R"([{"t": 2, "button": "1×"}, {"t": 2.5, "tap": )") + kSoundButtonTap + "}]");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  nlohmann::ordered_json kept = test_support::ReadJsonFile(PreferencesFile());
  EXPECT_EQ(kept["muted"], true) << kept.dump();
  EXPECT_EQ(kept["play_speed"], 2) << kept.dump();

  test_support::ShellRun second =
      Play(R"([{"t": 2, "button": "2×"}, {"t": 2.5, "button": "Start"}, {"t": 25, "key": "A"}])",
           "second.raw");
  ASSERT_EQ(second.exitCode, 0) << "the kept speed did not come back\n" << second.output;
  EXPECT_EQ(ReadMix(dataDir.path() / "second.raw").audible, 0u) << "the kept mute did not";
  kept = test_support::ReadJsonFile(PreferencesFile());
  EXPECT_EQ(kept["muted"], true) << kept.dump();
  EXPECT_EQ(kept["play_speed"], 3) << kept.dump();

  // With --speed 1 the button reads 1× although 3× is kept.
  test_support::ShellRun given = Play(R"([{"t": 2, "button": "1×"}])", "", "--speed 1");
  EXPECT_EQ(given.exitCode, 0) << "--speed 1 was not followed\n" << given.output;
}

// A preferences file that cannot be used is reported with the key at fault and kept aside; the
// game starts with the defaults.
TEST_F(ProgramSoundTest, ABadPreferencesFileIsReportedAndKeptAside) {
  struct BadPreferences {
    const char* text;
    const char* problem;
  };
  for (const BadPreferences& bad :
       {BadPreferences{R"({"muted": "yes"})", "\"muted\" must be true or false"},
        BadPreferences{R"({"play_speed": 40})", "\"play_speed\" must be a number from 1 to 10"},
        BadPreferences{R"({"play_speed": "2"})", "\"play_speed\" must be a number from 1 to 10"},
        BadPreferences{"[true]", "it is not a JSON object"},
        BadPreferences{"{\"muted\": tru", "it is not JSON"}}) {
    SCOPED_TRACE(bad.text);
    std::filesystem::remove_all(dataDir.path());
    std::filesystem::create_directories(dataDir.path());
    std::ofstream(PreferencesFile()) << bad.text;
    test_support::ShellRun run = Play(R"([{"t": 2, "button": "1×"}])");
    ASSERT_EQ(run.exitCode, 0) << "the defaults are used: the speed button reads 1×\n"
                               << run.output;
    EXPECT_NE(run.output.find("[error] Preferences file " + PreferencesFile().string() +
                              " cannot be used (" + bad.problem + "); kept it as "),
              std::string::npos)
        << run.output;
    size_t aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
      if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) ++aside;
    EXPECT_EQ(aside, 1u);
  }
}

}  // namespace
}  // namespace tw::app
