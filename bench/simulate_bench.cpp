// Speed of the `simulate` command's engine: game seconds played per wall second by a headless
// run of the shipped stages with the greedy upgrade policy, start-up included. Report only:
// there is nothing to compare it with; it tells designers what a balance run costs. Measured at
// about 1,200 game seconds per wall second (one core of a shared 15-core machine), with the
// shipped stages lasting about 35 game seconds each: a 1,000-stage balance run costs about
// 35,000 game seconds, half a minute of one core, plus a tenth of a second of start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/simulate_command.hpp"
#include "support/bench_results.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A folder of its own for the run's save file, removed at the end.
struct SimulateFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tw-simulate-bench-" + std::to_string(::getpid()));
  SimulateFolder() { std::filesystem::create_directories(path); }
  ~SimulateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Each iteration is a fresh run of `stages` stages from a new save, as a balance run starts.
void SimulateStages(benchmark::State& state) {
  const std::string stages = std::to_string(state.range(0));
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    SimulateFolder folder;
    tw::app::ParseResult parsed =
        tw::app::ParseCommandLine({"simulate", "--stages", stages, "--policy", "greedy", "--seed",
                                   "1", "--log-level", "off", "--data-dir", folder.path.string()});
    if (parsed.exitCode || !parsed.simulate) {
      state.SkipWithError(("the command line was refused: " + parsed.output).c_str());
      break;
    }
    std::ostringstream out, err;
    auto start = Clock::now();
    int code = tw::app::RunSimulate(parsed.options, *parsed.simulate, out, err);
    wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (code != 0) {
      state.SkipWithError(("the run failed: " + err.str()).c_str());
      break;
    }
    // The last line is the summary, with the game seconds of all stages.
    std::string text = out.str(), last;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) last = line;
    gameSeconds += nlohmann::json::parse(last).at("summary").at("seconds").get<double>();
  }
  if (wallSeconds <= 0) return;
  const double speed = gameSeconds / wallSeconds;
  state.counters["game_seconds_per_wall_second"] = speed;
  if (state.range(0) > 1)
    tw::bench::ReportFigure({"simulate_speed", speed, 1, 0, /*reportOnly=*/true});
}
BENCHMARK(SimulateStages)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tw::bench::RunBenchmarks(argc, argv, {}); }
