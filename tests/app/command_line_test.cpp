// The command line: accepted options, and a clear message with exit code 2 for bad ones.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

// Feeds argument lists, without a program name, to ParseCommandLine and checks the result it
// returns. That result carries the options, an optional exit code, the text to print, and separate
// parts for the simulate and validate commands. An unset exit code means the program goes on, 0
// means that help or version text was asked for, and 2 means bad input that the text names.
TEST(CommandLine, AcceptsEveryOption) {
  auto r =
      ParseCommandLine({"--headless", "--frames", "120", "--fixed-dt", "0.02", "--seed", "9",
                        "--log-level", "WARNING", "--data-dir", "/tmp/x", "--screenshot", "s.png",
                        "--debug", "--window-size", "1080x1920", "--demo-popup", "--autostart"});
  ASSERT_FALSE(r.exitCode) << r.output;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_FLOAT_EQ(r.options.fixedDt, 0.02f);
  EXPECT_TRUE(r.options.fixedDtGiven);
  EXPECT_EQ(r.options.seed, 9u);
  EXPECT_EQ(r.options.logLevel, engine::log::Level::Warning);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.screenshot, "s.png");
  EXPECT_TRUE(r.options.debug);
  EXPECT_EQ(r.options.windowSize, (engine::PixelSize{1080, 1920}));
  EXPECT_TRUE(r.options.demoPopup);
  EXPECT_TRUE(r.options.autostart);
}

TEST(CommandLine, DefaultsRunForeverInAWindow) {
  auto r = ParseCommandLine({});
  // This checks that the optional is unset, not that it is zero: an exit code of 0 would count as
  // true here and fail.
  ASSERT_FALSE(r.exitCode);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames);
  // Whether --fixed-dt was given is kept apart from its value, so a default can be told from the
  // same number typed by the user.
  EXPECT_FALSE(r.options.fixedDtGiven);
  EXPECT_FALSE(r.options.debug);
  EXPECT_FALSE(r.options.autostart);
  EXPECT_FALSE(r.simulate);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(r.options.windowSize, (engine::PixelSize{540, 960}));
}

TEST(CommandLine, ExitAtNamesAMomentOfTheLaunch) {
  EXPECT_EQ(ParseCommandLine({"--exit-at", "first-frame"}).options.exitAt, ExitMoment::FirstFrame);
  EXPECT_EQ(ParseCommandLine({"--exit-at", "start-popup"}).options.exitAt, ExitMoment::StartPopup);
  EXPECT_FALSE(ParseCommandLine({}).options.exitAt);
  // An unknown moment is refused, and the message repeats the word that was typed.
  auto bad = ParseCommandLine({"--exit-at", "later"});
  ASSERT_TRUE(bad.exitCode);
  EXPECT_EQ(*bad.exitCode, 2);
  EXPECT_NE(bad.output.find("later"), std::string::npos) << bad.output;
}

TEST(CommandLine, BadInputExitsWithTwoAndNamesTheProblem) {
  // One bad command line and a piece of text that its message must contain.
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Several rows sit at the edge of a rule. A width of 99 is too small and a height of 9000 too
  // large; 5OOx500 is written with the letter O. The words nan and inf can be read as
  // floating-point numbers, so they need a refusal of their own. 99999999999 does not fit in 32
  // bits and must be refused, not wrapped. A database address without an authentication address is
  // incomplete, and a definitions file cannot be combined with either.
  std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "abc"}, "'abc' is not a whole number"},
      {{"--frames", "-1"}, "'-1' is not a whole number"},
      {{"--fixed-dt", "0"}, "'0' is not a frame time"},
      {{"--fixed-dt", "nan"}, "'nan' is not a frame time"},
      {{"--seed", "x"}, "--seed"},
      {{"--log-level", "loud"}, "loud"},
      {{"--window-size", "1080"}, "'1080' is not a window size"},
      {{"--window-size", "99x500"}, "'99x500' is not a window size"},
      {{"--window-size", "500x9000"}, "'500x9000' is not a window size"},
      {{"--window-size", "5OOx500"}, "'5OOx500' is not a window size"},
      {{"--frames"}, "--frames"},
      {{"--database-url", "http://127.0.0.1:1/db"}, "--auth-url"},
      {{"--definitions", "a.json", "--database-url", "http://h/db", "--auth-url", "http://h/a"},
       "excludes"},
      // The simulate command's own options, and the game's after its name.
      {{"simulate", "--stages", "0"}, "'0' is not a whole number of 1 or more"},
      {{"simulate", "--stages", "two"}, "'two' is not a whole number of 1 or more"},
      {{"simulate", "--stages", "99999999999"}, "is not a whole number of 1 or more"},
      {{"simulate", "--policy", "lavish"}, "lavish"},
      {{"simulate", "--stage-time-limit", "0"}, "'0' is not a number of seconds above 0"},
      {{"simulate", "--stage-time-limit", "-3"}, "'-3' is not a number of seconds above 0"},
      {{"simulate", "--stage-time-limit", "inf"}, "'inf' is not a number of seconds above 0"},
      {{"simulate", "--speed", "11"}, "--speed"},
      {{"simulate", "--no-such-option"}, "--no-such-option"},
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    // The assertion guards the dereference below, and its message can read args[0] because no row
    // has an empty argument list.
    ASSERT_TRUE(r.exitCode) << c.args[0] << " " << c.args.back();
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
  }
}

TEST(CommandLine, DefinitionSourcesBecomeServiceOverrides) {
  auto file = ParseCommandLine({"--definitions", "other.json"});
  ASSERT_FALSE(file.exitCode) << file.output;
  // Naming a definitions file also selects the embedded database; the two addresses further down
  // select the rest one in the same way.
  EXPECT_EQ(file.options.services.database, "embedded");
  EXPECT_EQ(file.options.services.databaseFile, std::filesystem::path("other.json"));
  auto rest = ParseCommandLine(
      {"--database-url", "http://127.0.0.1:8/db", "--auth-url", "http://127.0.0.1:8/auth"});
  ASSERT_FALSE(rest.exitCode) << rest.output;
  EXPECT_EQ(rest.options.services.database, "rest");
  EXPECT_EQ(rest.options.services.databaseUrl, "http://127.0.0.1:8/db");
  EXPECT_EQ(rest.options.services.authUrl, "http://127.0.0.1:8/auth");
}

TEST(CommandLine, ValidateTakesAFileAndAnOptionalDocumentId) {
  auto plain = ParseCommandLine({"validate", "content/database.json"});
  ASSERT_FALSE(plain.exitCode) << plain.output;
  ASSERT_TRUE(plain.validate);
  EXPECT_EQ(plain.validate->file, "content/database.json");
  // Without --document-id the default identifier is filled in, so the caller always finds one
  // here.
  EXPECT_EQ(plain.validate->documentId, platform::kDefaultDefinitionsDocumentId);
  auto withId = ParseCommandLine({"validate", "db.json", "--document-id", "other"});
  ASSERT_TRUE(withId.validate);
  EXPECT_EQ(withId.validate->documentId, "other");
  auto missing = ParseCommandLine({"validate"});
  // An unset optional never equals 2, so this comparison also proves that the exit code is set.
  EXPECT_EQ(missing.exitCode, 2);
  // The validate part is filled in by its command alone; a plain option leaves it unset.
  EXPECT_FALSE(ParseCommandLine({"--headless"}).validate);
}

TEST(CommandLine, HelpAndVersionExitWithZero) {
  auto help = ParseCommandLine({"--help"});
  // Here the exit code is set and holds 0, which stops the program without reporting an error.
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  auto version = ParseCommandLine({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The whole output is compared: the version text and one newline, with nothing around them.
  EXPECT_EQ(version.output, VersionText() + "\n");
}

}  // namespace
}  // namespace tw::app
