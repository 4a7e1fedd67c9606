// The per-frame service pump: pollers in order, then the queue, with registrations that may
// change while the pump runs, and a steady frame that allocates nothing.
#include "platform/dispatch/service_pump.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/allocation_counter.hpp"

namespace tw::platform {
namespace {

class ServicePumpTest : public ::testing::Test {
 protected:
  MainThreadQueue queue;
  ServicePump pump{queue};
};

TEST_F(ServicePumpTest, PollsEveryPollerInOrderThenPumpsTheQueueInTheSameFrame) {
  std::vector<std::string> ran;
  auto first = pump.Add([&] { ran.push_back("first poller"); });
  auto second = pump.Add([&] {
    ran.push_back("second poller");
    queue.Post([&] { ran.push_back("completion"); });
  });
  pump.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first poller", "second poller", "completion"}));
}

TEST_F(ServicePumpTest, RegistrationRemovesItsPollerWhenItGoesAway) {
  int polls = 0;
  {
    auto registration = pump.Add([&] { ++polls; });
    PollerRegistration moved = std::move(registration);
    EXPECT_FALSE(registration.active());
    EXPECT_TRUE(moved.active());
    pump.Poll();
  }
  pump.Poll();
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(pump.PollerCount(), 0u);
}

TEST_F(ServicePumpTest, PollerRemovedByAnEarlierPollerIsNotCalled) {
  std::optional<PollerRegistration> victim;
  bool victimRan = false;
  auto killer = pump.Add([&] { victim.reset(); });
  victim = pump.Add([&] { victimRan = true; });
  pump.Poll();
  EXPECT_FALSE(victimRan);
  EXPECT_EQ(pump.PollerCount(), 1u);
}

// The poller's own captures stay alive until it has returned.
TEST_F(ServicePumpTest, APollerMayRemoveItselfWhileItRuns) {
  std::optional<PollerRegistration> self;
  auto state = std::make_shared<int>(0);
  self = pump.Add([&self, state] {
    self.reset();
    ++*state;
  });
  pump.Poll();
  pump.Poll();
  EXPECT_EQ(*state, 1);
  EXPECT_EQ(state.use_count(), 1);
  EXPECT_EQ(pump.PollerCount(), 0u);
}

TEST_F(ServicePumpTest, APollerAddedWhilePollingFirstRunsAtTheNextPoll) {
  std::vector<std::string> ran;
  std::optional<PollerRegistration> late;
  auto first = pump.Add([&] {
    ran.push_back("first");
    if (!late) late = pump.Add([&] { ran.push_back("late"); });
  });
  pump.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  EXPECT_EQ(pump.PollerCount(), 2u);
  pump.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(ServicePumpTest, APollerAddedAndRemovedInOnePollNeverRuns) {
  bool ran = false;
  auto first = pump.Add([&] { pump.Add([&] { ran = true; }).Reset(); });
  pump.Poll();
  pump.Poll();
  EXPECT_FALSE(ran);
  EXPECT_EQ(pump.PollerCount(), 1u);
}

TEST_F(ServicePumpTest, APollFromInsideAPollerReturnsAtOnce) {
  int polls = 0;
  auto reentrant = pump.Add([&] {
    ++polls;
    pump.Poll();
  });
  pump.Poll();
  EXPECT_EQ(polls, 1);
}

TEST(ServicePumpLifetime, ARegistrationMayOutliveItsPump) {
  MainThreadQueue queue;
  PollerRegistration registration;
  {
    ServicePump pump(queue);
    registration = pump.Add([] {});
    EXPECT_TRUE(registration.active());
  }
  EXPECT_FALSE(registration.active());
  registration.Reset();  // nothing left to remove
}

// A frame of the game must allocate nothing: polling the same pollers and pumping a queue that
// brings as many completions as before reuse what the first frames made.
TEST_F(ServicePumpTest, ASteadyFrameAllocatesNothing) {
  int polls = 0;
  int completions = 0;
  auto poster = pump.Add([&] {
    ++polls;
    queue.Post([&completions] { ++completions; });
  });
  auto other = pump.Add([&] { ++polls; });
  for (int frame = 0; frame < 3; ++frame) pump.Poll();  // the buffers reach their size
  {
    tw::testing::AllocationCounter counter;
    for (int frame = 0; frame < 10; ++frame) pump.Poll();
    EXPECT_EQ(counter.count(), 0u);
  }
  EXPECT_EQ(polls, 26);
  EXPECT_EQ(completions, 13);
}

}  // namespace
}  // namespace tw::platform
