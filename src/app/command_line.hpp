// The program's command line: options, their checks, and the exit code of a bad one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/battle_content.hpp"
#include "engine/log.hpp"
#include "engine/render/draw_types.hpp"
#include "platform/settings/sandbox_settings.hpp"
#include "platform/settings/service_settings.hpp"

namespace tw::app {

// `--exit-at`: a moment of the launch at which the program exits at once (exit code 0, no quit
// steps, no save), so that a launch can be timed as a whole process.
enum class ExitMoment {
  FirstFrame,  // the first frame has been presented
  StartPopup,  // start-up has finished and the start popup's first frame has been presented
};

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // headless: exit after this many frames
  float fixedDt = 1.0f / 60.0f;   // frame time of headless runs, seconds
  bool fixedDtGiven = false;
  bool debug = false;  // draw the debug windows over the game
  uint64_t seed = 0;
  engine::log::Level logLevel = engine::log::Level::Info;
  std::string dataDir;
  std::string screenshot;
  std::string script;                      // timed input to replay (app/script_file.hpp)
  std::string record;                      // where the session's input and state hashes go
  engine::PixelSize windowSize{540, 960};  // portrait, as a phone
  bool demoPopup = false;                  // opens the demonstration popup over the screens
  bool autostart = false;                  // begins the current stage once start-up has finished
  // Reports the live engine objects and the peak resident memory: a log line every ten seconds
  // of frames in the game, two more keys on each stage's line in simulate (whose lines are
  // otherwise the same bytes from run to run, which memory is not).
  bool reportResources = false;
  std::optional<ExitMoment> exitAt;
  BattleOptions battle;
  std::string settingsFile;  // TOML settings; default: settings.toml in the data folder, if any
  platform::ServiceSettingsOverrides services;
  platform::SandboxSettingsOverrides sandbox;  // the sandbox store's and ad SDK's outcomes
};

// `tilewarden validate FILE [--document-id ID]`.
struct ValidateRequest {
  std::string file;
  std::string documentId;
  bool json = false;  // --json: the problems and the board's facts as one JSON object
  // With --json, the balance curves' stage indexes (0: the stages and 30 more) and the stages
  // reached in earlier runs that raise the gold.
  int32_t curveStages = 0;
  int32_t sumOfMaxStages = 0;
};

// How `tilewarden simulate` spends gold between frames.
enum class GoldPolicy {
  None,    // never
  Greedy,  // the cheapest affordable hero level, at most one a frame
  Full,    // as Greedy, plus the hero item level with the best gain per gem, and a reset at a
           // defeat while the stage lost before has not been won since
};

// `tilewarden simulate [--stages N] [--policy none|greedy|full] [--stage-time-limit S]`, with the
// game's own options for the rest.
struct SimulateRequest {
  int32_t stages = 1;
  GoldPolicy policy = GoldPolicy::None;
  double stageTimeLimit = 600;  // seconds of game time after which a stage counts as stuck
};

// `tilewarden sheet --base-url URL --document-id ID [--sheet-id GID] [--force-lists]`, with
// the game's --settings, --data-dir and --log-level; the base address may come from the settings
// file's [sheet] base_url instead.
struct SheetRequest {
  std::optional<std::string> baseUrl;
  std::string documentId;
  std::string sheetId = "0";
  bool forceLists = false;
};

// What the parse decided: run with the options, or exit at once with a code (0 after --help or
// --version, 2 after a bad option) and the text to print.
struct ParseResult {
  Options options;
  std::optional<ValidateRequest> validate;
  std::optional<SimulateRequest> simulate;
  std::optional<SheetRequest> sheet;
  std::optional<int> exitCode;
  std::string output;
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

std::string VersionText();

}  // namespace tw::app
