// `tilewarden sheet` as a designer runs it: the real program against a spreadsheet service on
// loopback, its stdout, its stderr and its exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "support/json_text.hpp"
#include "support/loopback_server.hpp"
#include "support/program_run.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

// Runs the built program through a shell and holds its output and exit code against an HTTP server
// in the test process. The fixture's server answers one export path with a fixed CSV and other GET
// requests with 404, and keeps the target of each request. Run quotes the command line and splits
// stdout from stderr, and Targets then shows what the program asked for, so a test can check both
// ends of a fetch. The handler runs while the test waits for the program, so the list of targets
// is shared under a mutex. The last test parses arguments in process and needs neither server nor
// program.
struct SheetRun {
  int exitCode = -1;
  std::string out, err;
};

class SheetCommandTest : public ::testing::Test {
 protected:
  SheetCommandTest()
      : server([this](httplib::Server& routes, platform::testing::Gate&) {
          routes.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // The target includes the query and the path below does not, so any format or gid gets
            // the CSV, and it is the tests that check them through Targets.
            targets.push_back(request.target);
            if (request.path == "/spreadsheets/d/designer-doc/export") {
              response.set_content(
                  "title,\"Hello, world\"\nlives,3\ngreeting,\"say \"\"hi\"\"\"\n名前,値\n"
                  "tags,a,b,c\n",
                  "text/csv");
            } else {
              response.status = 404;
            }
          });
        }) {}

  // The program with `arguments` and a data folder of its own; stdout and stderr apart.
  SheetRun Run(const std::string& arguments) {
    // The assignment in front sets the variable for this one command and turns leak detection off
    // in a sanitizer build. The arguments go in unquoted, so a test quotes its own paths and can
    // pass '' as an empty value.
    std::string base = "ASAN_OPTIONS=detect_leaks=0 '" TW_PROGRAM_FILE "' " + arguments +
                       " --data-dir '" + dataDir.path().string() + "'";
    // The redirection truncates this file, so a second Run in the same test reads only its own
    // stderr.
    auto errFile = dataDir.path() / "stderr.txt";
    test_support::ShellRun run = test_support::RunShell(base + " 2>'" + errFile.string() + "'");
    SheetRun result{run.exitCode, run.output, {}};
    std::ifstream in(errFile);
    result.err.assign(std::istreambuf_iterator<char>(in), {});
    return result;
  }
  // Returns a copy taken under the lock, so the caller can compare it without holding the mutex.
  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex);
    return targets;
  }

  // The mutex and the list are declared before the server: they are built before its handler can
  // run and destroyed only after the server is gone.
  std::mutex mutex;
  std::vector<std::string> targets;
  platform::testing::LoopbackServer server;
  platform::testing::ScratchDir dataDir;
};

TEST_F(SheetCommandTest, PrintsTheSheetAsOneJsonObjectInRowOrder) {
  SheetRun run = Run("sheet --base-url " + server.Url() + " --document-id designer-doc");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Compared as text, which also pins the row order, the compact form and the closing newline. A
  // row with one value gives a string, so 3 stays "3"; a row with several gives a list; double
  // quotes inside a cell come out as single ones.
  EXPECT_EQ(run.out,
            "{\"title\":\"Hello, world\",\"lives\":\"3\",\"greeting\":\"say 'hi'\",\"名前\":\"値\","
            "\"tags\":[\"a\",\"b\",\"c\"]}\n");
  EXPECT_EQ(Targets(),
            std::vector<std::string>{"/spreadsheets/d/designer-doc/export?format=csv&gid=0"});
}

TEST_F(SheetCommandTest, TheSheetIdAndForceListsReachTheFetch) {
  SheetRun run = Run("sheet --base-url " + server.Url() +
                     " --document-id designer-doc --sheet-id 42 --force-lists --log-level off");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  nlohmann::ordered_json json = test_support::ParseJson(run.out);
  // Without the flag the same row gives the plain string "3", as the test above shows.
  EXPECT_EQ(json["lives"], nlohmann::ordered_json::array({"3"}));
  EXPECT_EQ(Targets(),
            std::vector<std::string>{"/spreadsheets/d/designer-doc/export?format=csv&gid=42"});
  EXPECT_EQ(run.err, "");
}

TEST_F(SheetCommandTest, TheBaseAddressMayComeFromTheSettingsFileAndTheCommandLineWins) {
  auto settings = dataDir.Write("sheet.toml", "[sheet]\nbase_url = \"" + server.Url() + "\"\n");
  SheetRun fromFile =
      Run("sheet --document-id designer-doc --settings '" + settings.string() + "'");
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_NE(fromFile.out.find("\"lives\":\"3\""), std::string::npos);

  // Nothing answers at this address, so the second run can only succeed if the command line's
  // address replaces the one in the file.
  platform::testing::RefusingPort nobody;
  auto elsewhere =
      dataDir.Write("elsewhere.toml", "[sheet]\nbase_url = \"" + nobody.Url() + "\"\n");
  SheetRun overridden = Run("sheet --document-id designer-doc --settings '" + elsewhere.string() +
                            "' --base-url " + server.Url());
  EXPECT_EQ(overridden.exitCode, 0) << overridden.err;
  EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(SheetCommandTest, AFailedFetchPrintsItsTextOnStderrAndExitsWithOne) {
  SheetRun missing = Run("sheet --base-url " + server.Url() + " --document-id other-doc");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(
      missing.err.find("HTTP 404 from " +
                       server.Url("/spreadsheets/d/other-doc/export?format=csv&gid=0") + "\n"),
      std::string::npos)
      << missing.err;

  // The shell passes '' on as an empty argument: the option is present but empty, which fails as a
  // fetch with 1, while leaving it out is a usage error with 2.
  SheetRun empty = Run("sheet --base-url " + server.Url() + " --document-id ''");
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_NE(empty.err.find("GoogleSheetRemoteConfig not initialized document id cannot be "
                           "empty.\n"),
            std::string::npos)
      << empty.err;

  platform::testing::RefusingPort nobody;
  SheetRun refused = Run("sheet --base-url " + nobody.Url() + " --document-id designer-doc");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Request to " + nobody.Url("/spreadsheets/d/designer-doc/")),
            std::string::npos)
      << refused.err;
}

// Exit code 2 stands for a request that is refused before any fetch, 1 for a fetch that failed;
// the empty target list at the end shows that no case reached the server.
TEST_F(SheetCommandTest, BadOptionsAndSettingsExitWithTwo) {
  auto badSettings = dataDir.Write("bad.toml", "[sheet]\nbase_url = 5\n");
  struct Case {
    std::string arguments;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"sheet --base-url " + server.Url(), "--document-id is required"},
           {"sheet --document-id d --no-such-option", "no-such-option"},
           {"sheet --document-id d --base-url ftp://sheets.example",
            "--base-url \"ftp://sheets.example\" is not usable"},
           {"sheet --document-id d", "give --base-url or set sheet.base_url"},
           {"sheet --document-id d --settings '" + badSettings.string() + "'",
            "sheet.base_url must be text, not an integer"},
       }) {
    SCOPED_TRACE(c.arguments);
    SheetRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_TRUE(Targets().empty());
}

TEST(SheetCommandLine, ParsesTheSheetRequest) {
  auto r = ParseCommandLine({"sheet", "--document-id", "abc", "--base-url", "http://h.example",
                             "--sheet-id", "", "--force-lists", "--log-level", "off"});
  ASSERT_FALSE(r.exitCode) << r.output;
  ASSERT_TRUE(r.sheet);
  EXPECT_EQ(r.sheet->documentId, "abc");
  EXPECT_EQ(r.sheet->baseUrl, "http://h.example");
  // An empty id that was given stays empty; only an id left out becomes "0", as the defaults below
  // show.
  EXPECT_EQ(r.sheet->sheetId, "");
  EXPECT_TRUE(r.sheet->forceLists);
  EXPECT_EQ(r.options.logLevel, engine::log::Level::Off);
  auto defaults = ParseCommandLine({"sheet", "--document-id", "abc"});
  ASSERT_TRUE(defaults.sheet);
  EXPECT_FALSE(defaults.sheet->baseUrl);
  EXPECT_EQ(defaults.sheet->sheetId, "0");
  EXPECT_FALSE(defaults.sheet->forceLists);
  EXPECT_FALSE(ParseCommandLine({}).sheet);
}

}  // namespace
}  // namespace tw::app
