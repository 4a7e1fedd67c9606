// The sequence runner: progress values, failure modes, one run per runner, async frame spacing.
#include "common/app/sequence_runner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/app/singleton_component.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

// Runs a sequence runner over scripted steps and compares the exact order of what happened. The
// steps from Succeeds and Fails and the callbacks hooked up by Trace::Watch append to the same
// event list, so one comparison covers both step order and notifications. Watch has to come before
// Run, because whatever the runner reports earlier is not recorded. The asynchronous test first
// puts a Bound component into the world, then advances frames by stepping the world by hand and
// notes the frame in which each step starts.
class Bound : public SingletonComponent<Bound> {};

struct Trace {
  std::vector<std::string> events;
  template <typename R>
  void Watch(R& runner) {
    // The callbacks keep a pointer to this Trace, so it has to outlive the runner's last
    // notification.
    runner.OnProgress.Add([this](float v) { events.push_back("progress " + std::to_string(v)); });
    runner.OnComplete.Add([this] { events.push_back("complete"); });
    runner.OnFailed.Add([this](const std::string& e) { events.push_back("failed " + e); });
  }
};

// Has to format exactly as Watch does, since events are compared as text. std::to_string prints
// six decimals, so P(0.25f) is "progress 0.250000".
std::string P(float v) { return "progress " + std::to_string(v); }

// The name is captured by value because the step runs after this function has returned. The step
// reports before it returns, so the runner is re-entered from inside the step.
SequenceStep Succeeds(Trace& trace, std::string name) {
  return [&trace, name](CompleteCallback done, FailedCallback) {
    trace.events.push_back("step " + name);
    done();
  };
}

SequenceStep Fails(Trace& trace, std::string name) {
  return [&trace, name](CompleteCallback, FailedCallback failed) {
    trace.events.push_back("step " + name);
    failed("boom");
  };
}

class SequenceRunnerTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::log::Capture capture;
  Trace trace;
};

TEST_F(SequenceRunnerTest, EmptyListCompletesAtOnceEveryTime) {
  auto list = std::make_shared<SequenceList>();
  auto runner = SequenceRunner<Bound>::LoadSequence(list, false, false);
  trace.Watch(*runner);
  runner->Run();
  runner->Run();
  // A list that is empty from the start goes straight to progress 1 and completion, and a second
  // Run repeats that without a warning.
  EXPECT_EQ(trace.events, (std::vector<std::string>{P(1), "complete", P(1), "complete"}));
  EXPECT_TRUE(capture.Texts(engine::log::Level::Warning).empty());
}

TEST_F(SequenceRunnerTest, FourStepsReportQuartersAndConsumeTheList) {
  auto list = std::make_shared<SequenceList>();
  for (auto name : {"a", "b", "c", "d"}) list->push_back(Succeeds(trace, name));
  auto runner = SequenceRunner<Bound>::LoadSequence(list, false, false);
  trace.Watch(*runner);
  runner->Run();
  // Progress after step k of n is k/n, here 1/4, 2/4, 3/4 and 4/4, and the final 1 comes before
  // "complete".
  EXPECT_EQ(trace.events, (std::vector<std::string>{"step a", P(0.25f), "step b", P(0.5f), "step c",
                                                    P(0.75f), "step d", P(1), "complete"}));
  EXPECT_TRUE(list->empty());
  // Once a list with steps has been run, a further Run only warns, even though that run is
  // finished and the list is now empty.
  runner->Run();
  EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Sequence already loading."));
}

TEST_F(SequenceRunnerTest, FailureStopsOrContinues) {
  struct Case {
    bool continueFailed;
    std::vector<std::string> expected;
  };
  // Step 2 of 3 fails in both cases. When the run continues, the failed step still counts as done,
  // so 2/3 follows the failure.
  std::vector<Case> cases = {
      {false, {"step 1", P(1.0f / 3), "step 2", "failed boom"}},
      {true,
       {"step 1", P(1.0f / 3), "step 2", "failed boom", P(2.0f / 3), "step 3", P(1), "complete"}},
  };
  for (const auto& c : cases) {
    trace.events.clear();
    auto list = std::make_shared<SequenceList>(
        SequenceList{Succeeds(trace, "1"), Fails(trace, "2"), Succeeds(trace, "3")});
    auto runner = SequenceRunner<Bound>::LoadSequence(list, false, c.continueFailed);
    trace.Watch(*runner);
    runner->Run();
    EXPECT_EQ(trace.events, c.expected) << "continueFailed " << c.continueFailed;
    // Steps leave the list as they are taken, the failed one included: stopping at step 2 leaves
    // only step 3.
    EXPECT_EQ(list->size(), c.continueFailed ? 0u : 1u);
  }
}

TEST_F(SequenceRunnerTest, EmptyEntryLogsAndStops) {
  auto list = std::make_shared<SequenceList>(SequenceList{Succeeds(trace, "1"), SequenceStep{}});
  auto runner = SequenceRunner<Bound>::LoadSequence(list, false, false);
  trace.Watch(*runner);
  runner->Run();
  // The first of two entries gives 1/2. The empty entry then ends the run with a log line only:
  // neither "failed" nor "complete" is raised.
  EXPECT_EQ(trace.events, (std::vector<std::string>{"step 1", P(0.5f)}));
  EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Sequence error."));
}

TEST_F(SequenceRunnerTest, AutoStartRunsBeforeSubscribers) {
  auto list = std::make_shared<SequenceList>(SequenceList{Succeeds(trace, "1")});
  auto runner = SequenceRunner<Bound>::LoadSequence(list, true, false);
  // The step has already run inside LoadSequence, before a caller could subscribe, and running()
  // stays true after it has reported.
  EXPECT_EQ(trace.events, (std::vector<std::string>{"step 1"}));
  EXPECT_TRUE(runner->running());
}

TEST_F(SequenceRunnerTest, AStepReportingTwiceIsIgnored) {
  CompleteCallback saved;
  auto list =
      std::make_shared<SequenceList>(SequenceList{[&](CompleteCallback done, FailedCallback) {
                                                    saved = done;
                                                    done();
                                                  },
                                                  Succeeds(trace, "2")});
  auto runner = SequenceRunner<Bound>::LoadSequence(list, false, false);
  trace.Watch(*runner);
  runner->Run();
  // Reports the first step again after the whole run has ended. The event list must not grow, and
  // the repeat shows up as one error.
  saved();
  EXPECT_EQ(trace.events, (std::vector<std::string>{P(0.5f), "step 2", P(1), "complete"}));
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "more than once"), 1);
}

TEST_F(SequenceRunnerTest, AsyncStepsStartOneFrameAfterThePreviousReported) {
  world.CreateObject("bound").AddComponent<Bound>();
  std::vector<int64_t> startFrames;
  CompleteCallback pending;
  auto list = std::make_shared<SequenceList>();
  list->push_back([&](CompleteCallback done, FailedCallback) {
    startFrames.push_back(world.time().frameCount());
    done();
  });
  // The second step reports later, from outside.
  list->push_back([&](CompleteCallback done, FailedCallback) {
    startFrames.push_back(world.time().frameCount());
    pending = done;
  });
  list->push_back([&](CompleteCallback done, FailedCallback) {
    startFrames.push_back(world.time().frameCount());
    done();
  });
  auto runner = SequenceRunner<Bound>::RunSequenceAsync(list, false, false);
  trace.Watch(*runner);
  runner->Run();
  // Run starts no step by itself here; the first one waits for the next world step.
  EXPECT_TRUE(startFrames.empty());
  world.Step();  // frame 1: first step
  world.Step();  // frame 2: second step
  world.Step();
  world.Step();
  // Frames 3 and 4 pass without a new start because the second step has not reported yet.
  EXPECT_EQ(startFrames, (std::vector<int64_t>{1, 2}));
  pending();     // reported during frame 4
  world.Step();  // frame 5: third step
  EXPECT_EQ(startFrames, (std::vector<int64_t>{1, 2, 5}));
  EXPECT_EQ(trace.events.back(), "complete");
}

}  // namespace
}  // namespace tw::common
