// The launch as a player waits for it, in whole processes: the game started headless until its
// first presented frame (`--exit-at first-frame`) and until the start popup's first frame after
// start-up (`--exit-at start-popup`: definitions loaded, board built, popup opened and drawn),
// against a bare SDL program that opens the same window and presents one frame
// (launch/bare_first_frame.cpp). Each side is timed from the spawn to the exit, which both take
// at once at their moment; the figure of a side is the median of its runs.
//
//   first_frame_bench [--launch_runs=N] [benchmark flags]   N runs per side (default 15)
//
// The runs of the three sides are taken in turn (bare, first frame, start popup, bare, ...), so a
// change in the shared machine's load falls on all of them alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/bench_results.hpp"

extern char** environ;

namespace {

using namespace tw;

// Both sides draw the game's default window.
constexpr const char* kWindowSize = "540x960";
constexpr int kDefaultRuns = 15;

enum Side { kBare = 0, kFirstFrame = 1, kStartPopup = 2, kSides = 3 };

struct Launch {
  std::string name;  // for messages
  std::vector<std::string> arguments;
};

// Each side's median launch in seconds, or the first failure.
struct Measured {
  double median[kSides] = {};
  std::string error;
};

int& Runs() {
  static int runs = kDefaultRuns;
  return runs;
}

// The process's environment with the headless drivers set, as test.sh and headless runs have.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    if (text.starts_with("SDL_VIDEODRIVER=") || text.starts_with("SDL_AUDIODRIVER=")) continue;
    variables.emplace_back(text);
  }
  variables.emplace_back("SDL_VIDEODRIVER=offscreen");
  variables.emplace_back("SDL_AUDIODRIVER=dummy");
  return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Seconds from the spawn to the exit; none, with the reason in `error`, when the process could
// not start or did not exit with 0 (it did not reach its moment).
std::optional<double> TimeLaunch(Launch launch, std::vector<std::string> environment,
                                 std::string& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The log lines of the game would only slow the terminal; the exit code says what matters.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = Pointers(launch.arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = 0;
  auto start = std::chrono::steady_clock::now();
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = fmt::format("{}: could not start {}: {}", launch.name, argv[0], std::strerror(spawned));
    return std::nullopt;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) {
      error = fmt::format("{}: waiting for it failed: {}", launch.name, std::strerror(errno));
      return std::nullopt;
    }
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = WIFEXITED(status) ? fmt::format("{}: exited with {} before its moment", launch.name,
                                            WEXITSTATUS(status))
                              : fmt::format("{}: killed by signal {}", launch.name,
                                            WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return std::nullopt;
  }
  return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Measured MeasureLaunches(int runs) {
  Measured measured;
  std::error_code ignored;
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / fmt::format("tw_first_frame_{}", getpid());
  std::filesystem::create_directories(dataDir, ignored);
  auto game = [&dataDir](const char* moment) {
    return Launch{fmt::format("tilewarden --exit-at {}", moment),
                  {TW_GAME_PROGRAM, "--headless", "--exit-at", moment, "--window-size", kWindowSize,
                   "--data-dir", dataDir.string()}};
  };
  Launch launches[kSides] = {{"bare_first_frame", {TW_BARE_PROGRAM, kWindowSize}},
                             game("first-frame"),
                             game("start-popup")};
  std::vector<std::string> environment = ChildEnvironment();
  std::vector<double> seconds[kSides];
  // One launch of each side first, unmeasured, when there are several: the programs' pages come
  // into the cache.
  for (int run = runs > 1 ? -1 : 0; run < runs && measured.error.empty(); ++run)
    for (int side = 0; side < kSides && measured.error.empty(); ++side)
      if (auto time = TimeLaunch(launches[side], environment, measured.error); time && run >= 0)
        seconds[side].push_back(*time);
  std::filesystem::remove_all(dataDir, ignored);
  if (measured.error.empty())
    for (int side = 0; side < kSides; ++side) measured.median[side] = Median(seconds[side]);
  return measured;
}

const Measured& Launches() {
  static const Measured measured = MeasureLaunches(Runs());
  return measured;
}

void ReportSide(benchmark::State& state, Side side) {
  const Measured& measured = Launches();
  if (!measured.error.empty()) {
    state.SkipWithError(measured.error.c_str());
    return;
  }
  for (auto _ : state) state.SetIterationTime(measured.median[side]);
  state.counters["runs"] = Runs();
}

void BareFirstFrame(benchmark::State& state) { ReportSide(state, kBare); }
void FirstFrame(benchmark::State& state) { ReportSide(state, kFirstFrame); }
void StartPopup(benchmark::State& state) { ReportSide(state, kStartPopup); }

BENCHMARK(BareFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes --launch_runs=N out of the arguments, before the benchmark library sees them.
bool TakeRunsFlag(int& argc, char** argv) {
  constexpr std::string_view kFlag = "--launch_runs=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument(argv[i]);
    if (!argument.starts_with(kFlag)) {
      argv[kept++] = argv[i];
      continue;
    }
    std::string value(argument.substr(kFlag.size()));
    char* end = nullptr;
    long runs = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || runs < 1 || runs > 1000) {
      fmt::print(stderr, "first_frame_bench: '{}' is not a number of runs from 1 to 1000\n", value);
      return false;
    }
    Runs() = static_cast<int>(runs);
  }
  argc = kept;
  argv[argc] = nullptr;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!TakeRunsFlag(argc, argv)) return 2;
  constexpr const char* kBaseline = "BareFirstFrame/iterations:1/manual_time";
  return tw::bench::RunBenchmarks(argc, argv,
                                  {{.name = "first_frame",
                                    .value = "FirstFrame/iterations:1/manual_time",
                                    .baseline = kBaseline,
                                    .goal = 1.3},
                                   {.name = "start_popup",
                                    .value = "StartPopup/iterations:1/manual_time",
                                    .baseline = kBaseline,
                                    .goal = 2.0}});
}
