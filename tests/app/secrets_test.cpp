// Secrets stay where they belong: the sign-in token, a settings address's key and password never
// reach a log line (at any level) or a file the game writes, and the program carries no
// credentials of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "app/assembled_app.hpp"
#include "engine/log.hpp"
#include "game/model/game_model.hpp"
#include "support/hosted_database_server.hpp"
#include "support/json_text.hpp"
#include "support/program_run.hpp"
#include "support/sanitizer_build.hpp"
#include "support/scratch_dir.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

// Recognisable values, so that a leak shows whatever escaping or truncation it went through.
constexpr const char* kToken = "TOKEN-7f3c9a-recognisable-sign-in-token";
constexpr const char* kApiKey = "APIKEY-51d2e8-recognisable";
constexpr const char* kPassword = "PASSWORD-0b9f44-recognisable";

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaks of the secrets into `text`: whole, or a fragment long enough to be telling.
std::vector<std::string> SecretsIn(const std::string& text) {
  std::vector<std::string> found;
  for (std::string secret : {kToken, kApiKey, kPassword}) {
    if (text.find(secret.substr(0, 13)) != std::string::npos) found.push_back(secret);
  }
  return found;
}

class SecretsTest : public testing::AssembledApp {
 protected:
  void SetUp() override {
    threshold_ = engine::log::Threshold();
    engine::log::SetThreshold(engine::log::Level::Info);  // the lowest level: every line
  }
  void TearDown() override {
    AssembledApp::TearDown();
    engine::log::SetThreshold(threshold_);
  }

  // Signs in over loopback with the recognisable token, through addresses that carry the key
  // and the password, then saves and quits as the game does.
  void PlayAndQuit() {
    platform::testing::HostedUserAnswer user;
    user.idToken = kToken;
    platform::testing::HostedDatabaseServer server(
        test_support::ReadJsonFile(test_support::ShippedDatabase()), user);
    std::string databaseUrl = server.DatabaseUrl();
    databaseUrl.insert(databaseUrl.find("://") + 3, std::string("player:") + kPassword + "@");
    auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
    ASSERT_FALSE(platform::ApplyOverrides(
        {"rest", std::nullopt, databaseUrl, server.AuthUrl() + "?key=" + kApiKey, std::nullopt},
        settings));
    Start(settings);
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    for (int frame = 0; frame < 120; ++frame) world->Step();
    host->GetExtension<game::GameModel>()->Save();
    engine::Application::OnQuitting().Invoke();
    world.reset();  // before the server stops
  }

 private:
  engine::log::Level threshold_ = engine::log::Level::Info;
};

TEST_F(SecretsTest, NoLogLineAtAnyLevelHoldsTheTokenTheKeyOrThePassword) {
  PlayAndQuit();
  ASSERT_TRUE(
      capture.Contains(engine::log::Level::Info, "User signed in successfully: Ann (player)"));
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(SecretsIn(line.text), std::vector<std::string>{}) << line.text;
  }
}

TEST_F(SecretsTest, NoFileTheGameWritesHoldsThem) {
  PlayAndQuit();
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir.path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(SecretsIn(ReadWhole(entry.path())), std::vector<std::string>{}) << entry.path();
  }
  // The save at least was written, so the scan looked at something.
  EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "Zorbel_local.data"));
  EXPECT_GT(files, 0);
}

// The program itself, started with a settings file that others can read and that holds the key.
TEST(ReadableSettingsFile, IsWarnedAboutAtStartInOneLineWithoutTheValue) {
  platform::testing::ScratchDir dir;
  auto file = dir.Write("settings.toml", std::string("[services]\nauth_url = \"https://a.example/"
                                                     "signup?key=") +
                                             kApiKey + "\"\n");
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  auto run = test_support::RunShell(
      "ASAN_OPTIONS=detect_leaks=0 '" TW_PROGRAM_FILE "' simulate --data-dir '" +
      dir.path().string() + "' --settings '" + file.string() + "' 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int warnings = 0;
  for (const auto& line : test_support::Lines(run.output)) {
    if (line.find("can be read by other users") == std::string::npos) continue;
    ++warnings;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("services.auth_url"), std::string::npos) << line;
  }
  EXPECT_EQ(warnings, 1) << run.output;
  EXPECT_EQ(SecretsIn(run.output), std::vector<std::string>{}) << run.output;
}

// The printable runs of a binary file, as `strings` shows them.
std::vector<std::string> PrintableRuns(const std::string& bytes, size_t minimum) {
  auto printable = [](char c) { return c >= 0x20 && c < 0x7f; };
  std::vector<std::string> runs;
  const char* end = bytes.data() + bytes.size();
  // Pointers rather than a character at a time: the sanitizer build's program is large.
  for (const char* at = bytes.data(); at < end;) {
    const char* runEnd = std::find_if_not(at, end, printable);
    if (static_cast<size_t>(runEnd - at) >= minimum) runs.emplace_back(at, runEnd);
    at = std::find_if(runEnd, end, printable);
  }
  return runs;
}

// Whether a printable run has an address, a key block or a secret-named "name=" in it.
bool MayHoldACredential(const std::string& run) {
  if (run.find("://") != std::string::npos || run.find("PRIVATE") != std::string::npos) return true;
  if (run.find('=') == std::string::npos) return false;
  std::string lower(run);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"key=", "token=", "auth=", "password=", "secret="}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

TEST(ProgramStrings, CarryNoCredentials) {
  // The shipped program is the build without sanitizers; the sanitizer build's is seven times
  // the size and takes half a minute to read.
  if (test_support::kSanitizerBuild) GTEST_SKIP() << "checked in the build without sanitizers";
  const std::string program = ReadWhole(TW_PROGRAM_BINARY);
  ASSERT_GT(program.size(), 0u);
  // An address with a password in it, a secret-named parameter with a value, or a key block.
  const std::regex credential(
      R"([a-z][a-z0-9+.-]*://[^/\s:@]+:[^/\s@]+@|[?&](key|token|auth|password|secret|apikey)=[A-Za-z0-9_-]{6,}|PRIVATE KEY-----)",
      std::regex::icase);
  for (const auto& run : PrintableRuns(program, 6)) {
    // Most runs cannot match, and the pattern itself is slow on a binary this size: only the
    // runs with an address or a secret-named parameter go through it.
    if (!MayHoldACredential(run)) continue;
    EXPECT_FALSE(std::regex_search(run, credential)) << run;
  }
}

}  // namespace
}  // namespace tw::app
