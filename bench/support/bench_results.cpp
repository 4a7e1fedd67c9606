// Collects the real time per iteration of every run, pairs them into ratios, and merges the
// results into the list that bench.sh reads.
#include "support/bench_results.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace tw::bench {
namespace {

// Being a function-local static, the list is built on first use and lives until exit. Repeated
// names are kept, so two reports of one figure become two rows.
std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

// Prints as the console reporter does and keeps each run's real time per iteration, in ns.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Keyed by the full benchmark name, including any argument suffix, which a goal must match
  // exactly. A repeated run overwrites the earlier time.
  std::map<std::string, double> nanoseconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    // Aggregate rows such as means are left out, and the iteration test guards the division. The
    // accumulated time is in seconds: 0.5 s over 1,000 iterations is stored as 500,000 ns.
    for (const Run& run : runs)
      if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
        nanoseconds[run.benchmark_name()] =
            run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

// 600 against a baseline of 500 gives ratio 1.2; a zero baseline gives 0 instead of dividing.
nlohmann::ordered_json Row(const std::string& name, double value, double baseline, double goal) {
  return {{"name", name},
          {"value", value},
          {"baseline", baseline},
          {"ratio", baseline != 0 ? value / baseline : 0.0},
          {"goal", goal}};
}

void Append(const nlohmann::ordered_json& rows) {
  const char* path = std::getenv("TW_BENCH_RESULTS");
  if (!path || rows.empty()) return;
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  if (std::ifstream in(path); in) {
    // With exceptions off, malformed text yields a discarded value, which is no array, so the list
    // starts afresh.
    all = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!all.is_array()) all = nlohmann::ordered_json::array();
  }
  for (const auto& row : rows) all.push_back(row);
  // Rewrites the whole file, earlier rows included, so programs sharing it must run one after
  // another.
  std::ofstream(path) << all.dump(2) << '\n';
}

}  // namespace

void ReportFigure(Figure figure) { Figures().push_back(std::move(figure)); }

int RunBenchmarks(int argc, char** argv, const std::vector<RatioGoal>& goals) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows from argv; whatever remains stops the
  // program before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const RatioGoal& goal : goals) {
    auto value = reporter.nanoseconds.find(goal.value);
    auto baseline = reporter.nanoseconds.find(goal.baseline);
    // A command-line filter may leave out either benchmark; the goal then gets no row.
    if (value == reporter.nanoseconds.end() || baseline == reporter.nanoseconds.end()) continue;
    rows.push_back(Row(goal.name, value->second / goal.valueItems,
                       baseline->second / goal.baselineItems, goal.goal));
  }
  // Read only after the runs, because benchmarks report their figures while running.
  for (const Figure& figure : Figures()) {
    rows.push_back(Row(figure.name, figure.value, figure.baseline, figure.goal));
    // The key is added only when true, since the printing below tests its presence.
    if (figure.reportOnly) rows.back()["report_only"] = true;
  }
  // A ratio equal to its goal is met. A miss is only printed: the exit code stays 0.
  for (const auto& row : rows)
    fmt::print("{:<28} ratio {:>8.3f}  goal {:>6.2f}  {}\n", row["name"].get<std::string>(),
               row["ratio"].get<double>(), row["goal"].get<double>(),
               row.contains("report_only")                               ? "report only"
               : row["ratio"].get<double>() <= row["goal"].get<double>() ? "met"
                                                                         : "MISSED");
  Append(rows);
  return 0;
}

}  // namespace tw::bench
