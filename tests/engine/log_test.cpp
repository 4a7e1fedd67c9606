// The log's threshold, sinks and capture.
#include "engine/log.hpp"

#include <gtest/gtest.h>

namespace tw::engine::log {

// Sends lines of several levels past a threshold, a sink and a capture, then checks level-name
// parsing, including that an unknown name is refused.
TEST(Log, CaptureSeesEveryLevelAndThresholdFiltersSinks) {
  Capture capture;
  std::vector<std::string> seen;
  int id = AddSink([&](const Line& l) { seen.push_back(l.text); });
  SetThreshold(Level::Warning);
  Info("quiet");
  Warning("loud {}", 1);
  Error("louder");
  // With the threshold back at Info, only the removal below keeps "after" from the sink, so the
  // expectation tests RemoveSink and not the filter.
  SetThreshold(Level::Info);
  RemoveSink(id);
  Info("after");
  EXPECT_EQ(seen, (std::vector<std::string>{"loud 1", "louder"}));
  EXPECT_TRUE(capture.Contains(Level::Info, "quiet"));
  EXPECT_EQ(capture.Count(Level::Warning, "loud"), 1);
  EXPECT_EQ(capture.lines().size(), 4u);
}

TEST(Log, ParsesLevelNamesInAnyCase) {
  Level level{};
  EXPECT_TRUE(ParseLevel("WARNING", level));
  EXPECT_EQ(level, Level::Warning);
  EXPECT_TRUE(ParseLevel("error", level));
  EXPECT_EQ(level, Level::Error);
  EXPECT_FALSE(ParseLevel("verbose", level));
}

}  // namespace tw::engine::log
