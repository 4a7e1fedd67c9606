// The event service's settings as the program resolves them: the settings file's [events]
// table, the TILEWARDEN_EVENTS_* variables over it, and the warning about a readable file with
// the password in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/service_setup.hpp"
#include "engine/log.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

// Resolves the event service's settings from a file in a scratch directory and from three
// environment variables, and checks which source wins, which errors stop the start and what is
// logged. Each test writes a file, fixes the variables with an EventVariables object and calls
// Resolve. The variables belong to the whole process, so resolving without such an object would
// let the surrounding environment into the result. The two passwords differ so that a test can
// tell their sources apart and search the log for one of them.
constexpr const char* kFilePassword = "FILEPASSWORD-recognisable-0000001";
constexpr const char* kVariablePassword = "ENVPASSWORD-recognisable-00000002";

// Sets the event variables for one test and unsets them afterwards.
class EventVariables {
 public:
  // A null argument unsets its variable instead of skipping it, so all three are in a known state
  // whatever the environment held before.
  EventVariables(const char* url, const char* user, const char* password) {
    Set("TILEWARDEN_EVENTS_URL", url);
    Set("TILEWARDEN_EVENTS_USER", user);
    Set("TILEWARDEN_EVENTS_PASSWORD", password);
  }
  // Earlier values are not put back. Two objects must not overlap, because the end of one clears
  // the variables the other has set.
  ~EventVariables() {
    for (const char* name :
         {"TILEWARDEN_EVENTS_URL", "TILEWARDEN_EVENTS_USER", "TILEWARDEN_EVENTS_PASSWORD"})
      unsetenv(name);
  }

 private:
  static void Set(const char* name, const char* value) {
    // The final 1 lets setenv replace an existing value; with 0 the old one would stay.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
};

class EventSettingsSetupTest : public ::testing::Test {
 protected:
  // The permissions call replaces the whole mode, so the result does not depend on the process's
  // umask.
  std::filesystem::path WriteSettings(std::filesystem::perms mode) {
    auto file =
        dir.Write("settings.toml",
                  std::string("[events]\nurl = \"https://file.example/e\"\nuser = \"file-user\"\n"
                              "password = \"") +
                      kFilePassword + "\"\n");
    std::filesystem::permissions(file, mode);
    return file;
  }
  // Returns nothing when the settings are refused, and the reason is then in error.
  std::optional<platform::ServiceSettings> Resolve(const std::filesystem::path& file) {
    Options options;
    options.settingsFile = file.string();
    return ResolveServiceSettings(options, error);
  }

  platform::testing::ScratchDir dir;
  engine::log::Capture capture;
  std::string error;
};

using std::filesystem::perms;
constexpr perms kOwnerOnly = perms::owner_read | perms::owner_write;

TEST_F(EventSettingsSetupTest, TheFileGivesTheSettingsAndTheVariablesWinOverIt) {
  auto file = WriteSettings(kOwnerOnly);
  {
    // The inner block ends this object before the next one is made, so its destructor cannot clear
    // the new variables.
    EventVariables none(nullptr, nullptr, nullptr);
    auto settings = Resolve(file);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(settings->events.url, "https://file.example/e");
    EXPECT_EQ(settings->events.user, "file-user");
    EXPECT_EQ(settings->events.password, kFilePassword);
  }
  // The null user shows that the sources are merged field by field: the address and password come
  // from the variables, the user still from the file.
  EventVariables some("https://env.example/:event_name:", nullptr, kVariablePassword);
  auto settings = Resolve(file);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_EQ(settings->events.url, "https://env.example/:event_name:");
  EXPECT_EQ(settings->events.user, "file-user");
  EXPECT_EQ(settings->events.password, kVariablePassword);
  // The file does hold a password, but only its owner can read it, so no warning is due.
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "can be read by other users"), 0);
}

TEST_F(EventSettingsSetupTest, ABadVariableOrAnAddressWithoutCredentialsStopsTheStart) {
  auto file = dir.Write("settings.toml", "[events]\nurl = \"https://file.example/e\"\n");
  {
    EventVariables user(nullptr, "a:b", nullptr);
    EXPECT_FALSE(Resolve(file).has_value());
    // The password is missing here as well, yet the bad variable is what gets reported.
    EXPECT_TRUE(error.starts_with("TILEWARDEN_EVENTS_USER must not contain ':'")) << error;
  }
  EventVariables none(nullptr, nullptr, nullptr);
  EXPECT_FALSE(Resolve(file).has_value());
  EXPECT_TRUE(error.ends_with("missing: events.user, events.password")) << error;
}

TEST_F(EventSettingsSetupTest, AReadableFileWithThePasswordIsWarnedAboutOnceWithoutIt) {
  EventVariables none(nullptr, nullptr, nullptr);
  // Owner read and write plus read for others, 0604 in octal, is enough to bring on the warning.
  auto file = WriteSettings(kOwnerOnly | perms::others_read);
  ASSERT_TRUE(Resolve(file).has_value()) << error;
  auto warnings = capture.Texts(engine::log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("events.password"), std::string::npos) << warnings[0];
  // The search covers each captured line, not just the warning, so the password may not appear at
  // another level either.
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(kFilePassword), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace tw::app
