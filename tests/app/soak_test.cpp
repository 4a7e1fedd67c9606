// Long runs of the program hold on to nothing: across simulated stages and a windowed game at
// full speed, the live engine objects and the peak resident memory stop growing once warmed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "support/json_text.hpp"
#include "support/program_run.hpp"
#include "support/sanitizer_build.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

// The figures of one moment of a run: a stage's end, or a report line of the game.
struct Sample {
  int64_t liveObjects = 0;
  int64_t peakResidentKib = 0;
};

// How much a figure may still rise after the warm-up: a share of its warmed-up value plus a
// constant, so that small figures may wobble and large ones cannot creep.
struct Margin {
  double share;
  int64_t constant;
};

// The samples from `warmUp` on must not rise above the highest figure of the first `window` of
// them by more than the margin; the figures printed on failure show the trend.
void ExpectBounded(const std::vector<Sample>& samples, size_t warmUp, size_t window,
                   int64_t Sample::*figure, Margin margin, const char* name) {
  ASSERT_GE(samples.size(), warmUp + 2 * window) << name;
  int64_t baseline = 0;
  for (size_t i = warmUp; i < warmUp + window; ++i)
    baseline = std::max(baseline, samples[i].*figure);
  const auto limit =
      static_cast<int64_t>(static_cast<double>(baseline) * (1 + margin.share)) + margin.constant;
  std::string trend;
  for (const auto& sample : samples) trend += std::to_string(sample.*figure) + " ";
  for (size_t i = warmUp + window; i < samples.size(); ++i) {
    EXPECT_LE(samples[i].*figure, limit)
        << name << " at sample " << i << " rose above " << limit << "; all: " << trend;
  }
}

// Objects come and go with the towers and enemies of the moment; memory may grow a little as
// the allocator settles, but not stage after stage.
constexpr Margin kObjectMargin{0.05, 20};
constexpr Margin kMemoryMargin{0.05, 8 * 1024};

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sanitizer holds freed memory back on purpose, so resident memory grows by design;
    // its own leak check covers the objects.
    if (test_support::kSanitizerBuild)
      GTEST_SKIP() << "resource bounds are measured in the build without sanitizers";
  }

  std::string Program(const std::string& arguments) const {
    return "'" TW_PROGRAM_FILE "' " + arguments + " --seed 1 --data-dir '" +
           dataDir.path().string() + "'";
  }

  platform::testing::ScratchDir dataDir;
};

TEST_F(SoakTest, ThirtyGreedyStagesKeepObjectsAndMemoryBounded) {
  auto run = test_support::RunShell(
      Program("simulate --stages 30 --policy greedy --report-resources --log-level off"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<Sample> stages;
  // A defeat is sampled with the enemies that beat it still on the board; objects are compared
  // at victories, where a stage has cleared its board.
  std::vector<Sample> victories;
  for (const auto& line : test_support::Lines(run.output)) {
    auto json = test_support::ParseJson(line);
    if (json.contains("summary")) continue;
    stages.push_back(
        {json.at("live_objects").get<int64_t>(), json.at("peak_rss_kib").get<int64_t>()});
    if (json.at("result") == "victory") victories.push_back(stages.back());
  }
  ASSERT_EQ(stages.size(), 30u) << run.output;
  ExpectBounded(victories, 5, 5, &Sample::liveObjects, kObjectMargin, "live objects");
  ExpectBounded(stages, 5, 5, &Sample::peakResidentKib, kMemoryMargin, "peak resident KiB");
}

// Reads the game's --report-resources lines out of its log.
std::vector<Sample> ReportedResources(const std::string& log) {
  static const std::regex report(
      R"(Resources after \d+ frames: (\d+) live engine objects, peak resident memory (\d+) KiB)");
  std::vector<Sample> samples;
  for (const auto& line : test_support::Lines(log)) {
    std::smatch match;
    if (std::regex_search(line, match, report))
      samples.push_back({std::stoll(match[1]), std::stoll(match[2])});
  }
  return samples;
}

// Eighty seconds of frames at play speed 10: the shipped stages that win without spending gold,
// then the defeat's popup, which waits for a tap.
TEST_F(SoakTest, AWindowedGameAtFullSpeedKeepsObjectsAndMemoryBounded) {
  auto run = test_support::RunShell(
      Program("--headless --frames 4800 --speed 10 --autostart --report-resources 2>&1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<Sample> reports = ReportedResources(run.output);
  ASSERT_EQ(reports.size(), 8u) << run.output;
  ExpectBounded(reports, 2, 2, &Sample::liveObjects, kObjectMargin, "live objects");
  ExpectBounded(reports, 2, 2, &Sample::peakResidentKib, kMemoryMargin, "peak resident KiB");
}

}  // namespace
}  // namespace tw::app
