// Command-line parsing with CLI11; every bad value is named in the message.
#include "app/command_line.hpp"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <tw/build_info.hpp>

namespace tw::app {
namespace {

// The whole text read as one number of type T; none when anything is left over.
template <typename T>
std::optional<T> ReadNumber(const std::string& text) {
  // from_chars takes no leading blank and no plus sign and ignores the locale, so " 5" and "+5"
  // give none.
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed. "12x" reads 12 without an error but stops at the x, and "1.5" read as a
  // whole number stops at the point; a value too large for T sets ec even though all its digits
  // were consumed.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// CLI11's own range checks print the whole range of a double; these say plainly what is wanted.
template <typename T>
CLI::Validator WholeNumberAtLeast(T least) {
  // CLI11 takes an empty string from the check as acceptance and anything else as the error
  // message. `least` is captured by value because the validator outlives this call.
  return CLI::Validator(
      [least](std::string& text) -> std::string {
        auto value = ReadNumber<T>(text);
        // The empty case is tested first, so the comparison does not dereference a missing number.
        // For an int32_t, 3000000000 overflows in ReadNumber and gets this same message.
        if (!value || *value < least)
          return fmt::format("'{}' is not a whole number of {} or more", text, least);
        return {};
      },
      fmt::format("N>={}", least));
}

// `what` names the number in the message; `most` is the largest accepted.
CLI::Validator SecondsAboveZero(std::string what, double most) {
  return CLI::Validator(
      [what = std::move(what), most](std::string& text) -> std::string {
        auto value = ReadNumber<double>(text);
        // from_chars also reads "nan" and "inf". NaN compares false with everything, so `!(*value
        // > 0)` refuses it where `*value <= 0` would let it through.
        if (!value || !(*value > 0) || !std::isfinite(*value) || *value > most)
          return fmt::format("'{}' is not {}", text, what);
        return {};
      },
      "S>0");
}

// "WIDTHxHEIGHT" in pixels, each from 100 to 8192.
std::optional<engine::PixelSize> ParseWindowSize(const std::string& text) {
  engine::PixelSize size;
  // The first lowercase x splits the text. In "540x960" it is at index 3: the width is read from
  // the three characters before it and the height from index 4 to the end.
  size_t x = text.find('x');
  if (x == std::string::npos) return {};
  const char* end = text.data() + text.size();
  auto [widthEnd, e1] = std::from_chars(text.data(), text.data() + x, size.width);
  auto [heightEnd, e2] = std::from_chars(text.data() + x + 1, end, size.height);
  // Each number must fill its side exactly. "x960" fails on an empty width, "540 x960" on the
  // blank before the x, and "540x960x2" because the height stops at the second x.
  if (e1 != std::errc() || e2 != std::errc() || widthEnd != text.data() + x || heightEnd != end)
    return {};
  // Both bounds are included. A minus sign gets through from_chars, so negative sizes are turned
  // away here.
  auto inRange = [](int v) { return v >= 100 && v <= 8192; };
  if (!inRange(size.width) || !inRange(size.height)) return {};
  return size;
}

// This checks the text without storing the size. ParseCommandLine parses the same string again
// afterwards and relies on this check having refused everything ParseWindowSize cannot read.
CLI::Validator WindowSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (!ParseWindowSize(text))
          return "'" + text + "' is not a window size WIDTHxHEIGHT of 100 to 8192 pixels each";
        return {};
      },
      "WxH");
}

}  // namespace

// There is no line break at the end; the --version branch of ParseCommandLine adds one.
std::string VersionText() {
  return fmt::format("tilewarden {} (build {}, revision {})", build::kVersion, build::kBuildNumber,
                     build::kSourceRevision);
}

// Options are registered first, bound by reference to fields of the result or to locals, and the
// parse fills them in. What needs translating, or depends on whether an option was given, is
// copied into the result afterwards. The bound locals must therefore outlive cli.parse. On help,
// version or a bad option the function returns early with exitCode set and no subcommand request.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli("Tilewarden: a tower-defense game for touch phones, on the desktop.", "tilewarden");
  cli.set_version_flag("--version", VersionText());
  // The starting value matters: it is handed to ParseLevel at the end even when --log-level is not
  // given.
  std::string logLevel = "info";
  int64_t frames = 0;
  cli.add_flag("--headless", o.headless,
               "Run without a window (forced when no display is available)");
  // The option pointer is kept for its count after the parse, which tells an explicit `--frames 0`
  // from no --frames at all; `frames` is 0 in both cases.
  auto* framesOption = cli.add_option("--frames", frames, "Exit after N frames")
                           ->check(WholeNumberAtLeast<int64_t>(0));
  auto* dtOption =
      cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds (headless runs)")
          ->check(SecondsAboveZero("a frame time in seconds above 0 and at most 10", 10));
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  // With ignore_case, IsMember also rewrites the text to the listed spelling, so "Warning" arrives
  // in logLevel as "warning".
  cli.add_option("--log-level", logLevel, "Lowest level logged: info, warning, error or off")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}, CLI::ignore_case));
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file and the local store");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this path");
  cli.add_option("--script", o.script,
                 "Replay the timed taps, drags, keys and screenshots of this JSON file; the run "
                 "ends after its last event unless --frames says otherwise (see README)");
  cli.add_option("--record", o.record,
                 "Write the session's taps, drags and keys, with a state hash every second, to "
                 "this file in the --script format (see README)");
  std::string windowSize;
  cli.add_option("--window-size", windowSize,
                 "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
      ->check(WindowSize());
  cli.add_flag("--demo-popup", o.demoPopup, "Open a demonstration popup over the start-up screen");
  cli.add_flag("--autostart", o.autostart,
               "Begin the current stage once start-up has finished, as the start button does");
  cli.add_flag("--report-resources", o.reportResources,
               "Report the live engine objects and the peak resident memory as the run goes");
  std::string exitAt;
  auto* exitAtOption =
      cli.add_option("--exit-at", exitAt,
                     "Exit at once, without saving, at this moment of the launch: first-frame "
                     "(the first frame presented) or start-popup (the start popup's first frame "
                     "after start-up), to time a launch")
          ->check(CLI::IsMember({"first-frame", "start-popup"}));
  // The count of this option decides speedFromPreferences below. When that is true,
  // AssembleApplication replaces the battle's speed with the stored one, if there is one.
  auto* speedOption =
      cli.add_option("--speed", o.battle.playSpeed,
                     "Play speed of the battle, 1 to 10 (default: the speed the player chose last, "
                     "else 1)")
          ->check(CLI::Range(1.0f, 10.0f));
  cli.add_flag("--show-paths", o.battle.showPaths, "Draw the arrows of the enemies' paths");
  cli.add_option("--settings", o.settingsFile, "Settings file (TOML)");
  cli.add_flag("--debug", o.debug, "Show the debug window");
  std::string definitions, databaseUrl, authUrl;
  auto* definitionsOption =
      cli.add_option("--definitions", definitions,
                     "Definitions database file (JSON) to read instead of the shipped one");
  auto* databaseOption =
      cli.add_option("--database-url", databaseUrl, "Read the definitions from this REST database");
  auto* authOption =
      cli.add_option("--auth-url", authUrl, "Anonymous sign-in address of the REST database");
  // The two addresses must come together, so either one alone is a parse error. As --definitions
  // excludes the database address, it cannot be combined with the sign-in address either.
  databaseOption->needs(authOption);
  authOption->needs(databaseOption);
  definitionsOption->excludes(databaseOption);

  std::string storeOutcome, adsRewarded, adsInterstitial;
  auto* storeOutcomeOption = cli.add_option(
      "--store-outcome", storeOutcome,
      "How the sandbox store ends purchases: ask, complete or a failure reason's name");
  auto* adsRewardedOption =
      cli.add_option("--ads-rewarded", adsRewarded,
                     "How the sandbox's rewarded videos go: ask, reward, fail or unavailable");
  auto* adsInterstitialOption =
      cli.add_option("--ads-interstitial", adsInterstitial,
                     "How the sandbox's interstitials go: ask, reward, fail or unavailable");

  // The braces fill the fields in the order ValidateRequest declares them, file and then
  // documentId, so reordering that struct would put the default into the wrong field.
  ValidateRequest validate{{}, std::string(platform::kDefaultDefinitionsDocumentId)};
  auto* validateCommand = cli.add_subcommand("validate",
                                             "Check a definitions database file and list every "
                                             "data error (exit 0 clean, 1 errors, 2 unreadable)");
  validateCommand->add_option("FILE", validate.file, "Database file (JSON), as --definitions takes")
      ->required();
  // capture_default_str copies the value held at this moment into the help text, so documentId has
  // to be set before this call.
  validateCommand
      ->add_option("--document-id", validate.documentId, "Node of the definitions document")
      ->capture_default_str();
  validateCommand->add_flag("--json", validate.json,
                            "Print the problems, the board's facts (tiles, roads, routes) and "
                            "the balance curves as one JSON object");
  validateCommand
      ->add_option("--curve-stages", validate.curveStages,
                   "With --json: stage indexes of the curves (default: the stages and 30 more)")
      ->check(CLI::Range(0, 100000));
  validateCommand
      ->add_option("--sum-of-max-stages", validate.sumOfMaxStages,
                   "With --json: stage indexes reached in earlier runs, for the gold drops")
      ->check(CLI::Range(0, 1000000));

  SimulateRequest simulate;
  std::string policy = "none";
  auto* simulateCommand = cli.add_subcommand(
      "simulate",
      "Play stages headless and print one JSON line per stage, then a summary (exit 1 when a "
      "stage cannot begin or does not end in time). Takes the game's --seed, --speed, "
      "--fixed-dt, --data-dir and --definitions");
  // The game's options stay valid after the subcommand's name.
  simulateCommand->fallthrough();
  simulateCommand->add_option("--stages", simulate.stages, "Stages to play (default 1)")
      ->check(WholeNumberAtLeast<int32_t>(1));
  simulateCommand
      ->add_option(
          "--policy", policy,
          "Spending: none; greedy (the cheapest affordable hero level each frame); or full "
          "(greedy, the hero item level with the best gain per gem, and a reset after "
          "a stage is lost twice in a row)")
      ->check(CLI::IsMember({"none", "greedy", "full"}))
      ->capture_default_str();
  // The largest double as the limit means no practical upper bound, while "inf" is still refused.
  simulateCommand
      ->add_option("--stage-time-limit", simulate.stageTimeLimit,
                   "Seconds of game time after which a stage that has not ended stops the run")
      ->check(SecondsAboveZero("a number of seconds above 0", std::numeric_limits<double>::max()))
      ->capture_default_str();

  SheetRequest sheet;
  std::string sheetBaseUrl;
  auto* sheetCommand = cli.add_subcommand(
      "sheet",
      "Fetch one sheet of the spreadsheet service as the remote config does and print it as one "
      "JSON object (exit 1 when the fetch fails). Takes the game's --settings, --data-dir and "
      "--log-level");
  // Lets options of the main program, such as --settings, be written after the word `sheet`.
  sheetCommand->fallthrough();
  auto* sheetBaseUrlOption = sheetCommand->add_option(
      "--base-url", sheetBaseUrl,
      "Base address of the spreadsheet service (default: [sheet] base_url of the settings file)");
  // A required option of a subcommand is demanded when that subcommand is used, so other runs need
  // no --document-id.
  sheetCommand->add_option("--document-id", sheet.documentId, "Identifier of the spreadsheet")
      ->required();
  sheetCommand
      ->add_option("--sheet-id", sheet.sheetId, "Sheet (tab) identifier; empty for the first")
      ->capture_default_str();
  sheetCommand->add_flag("--force-lists", sheet.forceLists,
                         "Make every row a list, even a row of two cells");

  // CLI11 wants argv order with the program name first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // This handler and the next must stay ahead of the ParseError one. Both exception types derive
    // from it, so a request for help would otherwise end with exit code 2.
    result.exitCode = 0;
    result.output = cli.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.exitCode = 0;
    result.output = VersionText() + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    // Refused values, unknown options, missing required ones and broken needs or excludes rules
    // all arrive here; e.what() carries the validator's own wording.
    result.exitCode = 2;
    result.output =
        fmt::format("tilewarden: {}\nRun 'tilewarden --help' for the options.\n", e.what());
    return result;
  }
  if (validateCommand->parsed()) result.validate = validate;
  if (simulateCommand->parsed()) {
    // IsMember has limited the text to three names, so the last branch stands for "none". The
    // policy must be set before `simulate` is copied into the result.
    simulate.policy = policy == "full"     ? GoldPolicy::Full
                      : policy == "greedy" ? GoldPolicy::Greedy
                                           : GoldPolicy::None;
    result.simulate = simulate;
  }
  if (sheetCommand->parsed()) {
    // Left empty without --base-url, so that the settings file's address can apply.
    if (sheetBaseUrlOption->count() > 0) sheet.baseUrl = sheetBaseUrl;
    result.sheet = sheet;
  }
  if (framesOption->count() > 0) o.frames = frames;
  if (exitAtOption->count() > 0)
    o.exitAt = exitAt == "first-frame" ? ExitMoment::FirstFrame : ExitMoment::StartPopup;
  // The default frame time is a valid value too, so fixedDt alone cannot show whether one was
  // asked for.
  o.fixedDtGiven = dtOption->count() > 0;
  // A simulation plays at the speed it is given, whatever a player chose.
  o.battle.speedFromPreferences = speedOption->count() == 0 && !simulateCommand->parsed();
  // windowSize stays empty without the option, and the default size is kept. Otherwise the
  // WindowSize check has passed, so the optional holds a value.
  if (!windowSize.empty()) o.windowSize = *ParseWindowSize(windowSize);
  // At most one of this block and the next runs, because the options exclude each other. With
  // neither, the database overrides stay as they were.
  if (definitionsOption->count() > 0) {
    o.services.database = "embedded";
    o.services.databaseFile = definitions;
  }
  // authUrl needs no test of its own, since the parse fails when --database-url comes without
  // --auth-url.
  if (databaseOption->count() > 0) {
    o.services.database = "rest";
    o.services.databaseUrl = databaseUrl;
    o.services.authUrl = authUrl;
  }
  // Checked with the settings file's values (app/service_setup.hpp), where a bad one exits 2.
  if (storeOutcomeOption->count() > 0) o.sandbox.storeOutcome = storeOutcome;
  // Overrides are set just for options that were given, so an absent one is not mistaken for an
  // empty value.
  if (adsRewardedOption->count() > 0) o.sandbox.adsRewarded = adsRewarded;
  if (adsInterstitialOption->count() > 0) o.sandbox.adsInterstitial = adsInterstitial;
  engine::log::ParseLevel(logLevel, o.logLevel);
  return result;
}

}  // namespace tw::app
