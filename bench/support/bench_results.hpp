// Ratios of benchmarks to their baselines, measured in one run of one program and written for
// bench.sh to collect into bench/results.json.
#pragma once

#include <string>
#include <vector>

namespace tw::bench {

// `value` and `baseline` name two benchmarks of the program (their real time per iteration is
// compared, each divided by its count of items, e.g. objects); the ratio value / baseline is
// judged against `goal`.
struct RatioGoal {
  std::string name;
  std::string value;
  std::string baseline;
  double goal;
  double valueItems = 1;
  double baselineItems = 1;
};

// A figure the program measured itself (e.g. allocations per frame) with its own baseline. A
// report-only figure (e.g. a speed to know, with nothing to compare it with) is written with
// its value and never judged against the goal.
struct Figure {
  std::string name;
  double value;
  double baseline;
  double goal;
  bool reportOnly = false;
};

// Records a figure to be written with the ratios.
void ReportFigure(Figure figure);

// Runs the benchmarks selected on the command line, prints them, and appends one result per goal
// whose two benchmarks ran (and every reported figure) to the JSON list in the file named by the
// environment variable TW_BENCH_RESULTS, when it is set.
int RunBenchmarks(int argc, char** argv, const std::vector<RatioGoal>& goals);

}  // namespace tw::bench
