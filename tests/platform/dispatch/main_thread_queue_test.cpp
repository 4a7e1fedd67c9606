// The main-thread queue: order, frame boundaries, faulty completions and posting from threads.
#include "platform/dispatch/main_thread_queue.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log.hpp"
#include "support/allocation_counter.hpp"

namespace tw::platform {
namespace {

// The tests post small lambdas that record what ran, then pump and compare the record with the
// count Pump returns. Posting only stores a completion; Pump runs those waiting when it starts, on
// the calling thread. Several tests act from inside a completion or from another thread to pin
// down where one pump ends and the next begins.
TEST(MainThreadQueue, RunsCompletionsInPostingOrderOnlyWhenPumped) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Pending(), 2u);
  EXPECT_EQ(queue.Pump(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Pump(), 0u);
}

TEST(MainThreadQueue, CompletionPostedWhilePumpingWaitsForTheNextPump) {
  MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Post([&] {
    ran.push_back("first");
    queue.Post([&] { ran.push_back("follow-up"); });
  });
  queue.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  queue.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "follow-up"}));
}

// The throwing completion counts as run, so Pump returns 2. The exception stops at the queue and
// ends up in the log instead of reaching the frame.
TEST(MainThreadQueue, ThrowingCompletionIsLoggedAndTheRestStillRun) {
  engine::log::Capture capture;
  MainThreadQueue queue;
  bool later = false;
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { later = true; });
  EXPECT_EQ(queue.Pump(), 2u);
  EXPECT_TRUE(later);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "A main-thread completion failed: boom"));
}

TEST(MainThreadQueue, CompletionsPostedFromAnotherThreadRunOnThePumpingThread) {
  MainThreadQueue queue;
  std::thread::id ranOn;
  std::thread worker([&] { queue.Post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first guarantees that the completion has been posted before the pump.
  worker.join();
  queue.Pump();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, ClearDropsWaitingCompletionsAndEmptyOnesAreIgnored) {
  MainThreadQueue queue;
  bool ran = false;
  queue.Post([&] { ran = true; });
  // An empty function is dropped when posted, so only one completion is pending and Pump never
  // tries to call it.
  queue.Post(nullptr);
  EXPECT_EQ(queue.Pending(), 1u);
  queue.Clear();
  EXPECT_EQ(queue.Pump(), 0u);
  EXPECT_FALSE(ran);
}

// Both nested pumps return 0, so the first completion cannot run the second early. The outer pump
// still runs and counts both.
TEST(MainThreadQueue, APumpFromInsideACompletionRunsNothing) {
  MainThreadQueue queue;
  std::vector<size_t> nestedRan;
  queue.Post([&] { nestedRan.push_back(queue.Pump()); });
  queue.Post([&] { nestedRan.push_back(queue.Pump()); });
  EXPECT_EQ(queue.Pump(), 2u);
  EXPECT_EQ(nestedRan, (std::vector<size_t>{0, 0}));
}

// Captures are released once the completion has run, not kept until the buffer is next reused.
TEST(MainThreadQueue, ACompletionsCapturesGoAwayAfterItRuns) {
  MainThreadQueue queue;
  auto captured = std::make_shared<int>(1);
  queue.Post([captured] {});
  queue.Pump();
  // The queue is still alive here, so a count of 1 means the pump itself released the copy held by
  // the completion.
  EXPECT_EQ(captured.use_count(), 1);
}

TEST(MainThreadQueue, APumpWithCompletionsAsBeforeAllocatesNothing) {
  MainThreadQueue queue;
  int ran = 0;
  auto frame = [&] {
    for (int i = 0; i < 8; ++i) queue.Post([&ran] { ++ran; });
    queue.Pump();
  };
  frame();
  frame();  // both buffers have room for a frame's completions
  {
    tw::testing::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(counter.count(), 0u);
  }
  // Two warm-up frames and ten counted ones, with 8 completions each: 12 * 8 = 96.
  EXPECT_EQ(ran, 96);
}

}  // namespace
}  // namespace tw::platform
