// The per-frame service pump: pollers in order, then the queue, with registrations that may
// change while the pump runs.
#include "platform/dispatch/service_pump.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tw::platform {
namespace {

TEST(ServicePump, PollsEveryPollerInOrderThenPumpsTheQueueInTheSameFrame) {
  MainThreadQueue queue;
  ServicePump pump(queue);
  std::vector<std::string> ran;
  auto first = pump.Add([&] { ran.push_back("first poller"); });
  auto second = pump.Add([&] {
    ran.push_back("second poller");
    queue.Post([&] { ran.push_back("completion"); });
  });
  pump.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first poller", "second poller", "completion"}));
}

TEST(ServicePump, RegistrationRemovesItsPollerWhenItGoesAway) {
  ServicePump pump;
  int polls = 0;
  {
    auto registration = pump.Add([&] { ++polls; });
    PollerRegistration moved = std::move(registration);
    EXPECT_FALSE(registration.active());
    pump.Poll();
  }
  pump.Poll();
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(pump.PollerCount(), 0u);
}

TEST(ServicePump, PollerRemovedByAnEarlierPollerIsNotCalled) {
  ServicePump pump;
  std::optional<PollerRegistration> victim;
  bool victimRan = false;
  auto killer = pump.Add([&] { victim.reset(); });
  victim = pump.Add([&] { victimRan = true; });
  pump.Poll();
  EXPECT_FALSE(victimRan);
  EXPECT_EQ(pump.PollerCount(), 1u);
}

}  // namespace
}  // namespace tw::platform
