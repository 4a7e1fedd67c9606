// Timed steps: frame spacing, seconds in scaled time, predicates, and ending with their owner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Carries no behaviour; it is there to own the timed steps.
class Host : public Component {};

// Notes the frame at the start and after each wait, so a count of 2 leaves three entries. The
// vector and the world are held by reference across the waits and must outlive the step.
TimedStep CountFrames(std::vector<int64_t>& frames, World& world, int count) {
  for (int i = 0; i < count; ++i) {
    frames.push_back(world.time().frameCount());
    co_await NextFrame();
  }
  frames.push_back(world.time().frameCount());
}

TEST(TimedStep, RunsAtOnceThenOnceAFrame) {
  World world;
  auto& host = world.CreateObject("h").AddComponent<Host>();
  std::vector<int64_t> frames;
  host.StartTimedStep(CountFrames(frames, world, 2));
  // Frame 0 is noted before any Step: starting runs the body up to its first co_await.
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  // Two frames would be enough; the other two show that a finished step adds nothing more and is
  // no longer counted as running.
  for (int i = 0; i < 4; ++i) world.Step();
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(world.timedSteps().RunningCount(), 0u);
}

TEST(TimedStep, SecondsFollowScaledTime) {
  World world;
  world.time().SetFixedFrameTime(0.25f);
  auto& host = world.CreateObject("h").AddComponent<Host>();
  bool done = false;
  // The flag goes in as a parameter, not a capture: parameters are stored in the coroutine frame,
  // whereas captures live in the lambda object, a temporary that is gone before the step resumes.
  host.StartTimedStep([](bool& flag) -> TimedStep {
    co_await WaitSeconds(1.0);
    flag = true;
  }(done));
  world.time().SetTimeScale(0);
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_FALSE(done);
  world.time().SetTimeScale(1);
  // Three frames of 0.25 s make 0.75 s, short of the second; the fourth completes it exactly. The
  // ten frames at scale 0 must have added nothing.
  for (int i = 0; i < 3; ++i) world.Step();
  EXPECT_FALSE(done);
  world.Step();
  EXPECT_TRUE(done);
}

TEST(TimedStep, PredicateAndStop) {
  World world;
  auto& host = world.CreateObject("h").AddComponent<Host>();
  bool gate = false, passed = false;
  auto handle = host.StartTimedStep([](bool& g, bool& p) -> TimedStep {
    co_await WaitUntil([&g] { return g; });
    p = true;
  }(gate, passed));
  world.Step();
  EXPECT_FALSE(passed);
  gate = true;
  world.Step();
  EXPECT_TRUE(passed);

  bool reached = false;
  handle = host.StartTimedStep([](bool& r) -> TimedStep {
    co_await NextFrame();
    r = true;
  }(reached));
  // Stopped while it waits for the next frame, so the line after the wait is never reached.
  host.StopTimedStep(handle);
  world.Step();
  EXPECT_FALSE(reached);
}

TEST(TimedStep, EndsWithItsOwner) {
  World world;
  Object& o = world.CreateObject("h");
  auto& host = o.AddComponent<Host>();
  int ticks = 0;
  host.StartTimedStep([](int& t) -> TimedStep {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  world.Step();
  world.Destroy(o);
  world.Step();
  // Read one whole frame after the destroy, so the test leaves open whether a last tick falls in
  // that frame; from here on the endless loop must stand still.
  int atDestroy = ticks;
  world.Step();
  EXPECT_EQ(ticks, atDestroy);
  EXPECT_EQ(world.timedSteps().RunningCount(), 0u);
}

TEST(TimedStep, NeverResumesOnceItsOwnerIsAskedToGo) {
  World world;
  auto& host = world.CreateObject("h").AddComponent<Host>();
  auto& other = world.CreateObject("o").AddComponent<Host>();
  int ticks = 0;
  host.StartTimedStep([](int& t) -> TimedStep {
    for (;;) {
      co_await NextFrame();
      // Comes after the wait, so ticks counts resumptions only and stays 0 if the step never gets
      // past its first run.
      ++t;
    }
  }(ticks));
  // Asked to go in the frame's Update, before the timed steps run: the step stays put.
  struct Destroyer : Component {
    Component* victim = nullptr;
    void Update() override { world().Destroy(*victim); }
  };
  // The destroyer sits on the other object, so it does not go down with its victim.
  other.object().AddComponent<Destroyer>().victim = &host;
  world.Step();
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(world.timedSteps().RunningCount(), 0u);
}

TEST(TimedStep, ARoutineMayStartAnotherWhileRunning) {
  World world;
  auto& host = world.CreateObject("h").AddComponent<Host>();
  std::vector<int64_t> frames;
  host.StartTimedStep([](Host& h, World& w, std::vector<int64_t>& f) -> TimedStep {
    co_await NextFrame();
    h.StartTimedStep(CountFrames(f, w, 1));
  }(host, world, frames));
  world.Step();
  world.Step();
  // The inner step starts in frame 1 and notes it at once, then notes frame 2. Were it resumed
  // again in the frame that started it, the list would read 1, 1.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
}

}  // namespace
}  // namespace tw::engine
