// The queue through which asynchronous completions reach the main thread at a frame boundary.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tw::engine {
class World;
}

namespace tw::platform {

// Completions are posted from anywhere and run on the main thread when the frame loop pumps the
// queue. A completion posted while the queue is being pumped waits for the next pump, so a
// callback that starts another operation never sees that operation complete inside itself.
// Each world has its own queue; a worker thread posts to the queue it was handed when its
// request began and never looks one up.
class MainThreadQueue {
 public:
  using Completion = std::function<void()>;

  // The queue of the current world; main thread only.
  static MainThreadQueue& Instance();
  // The queue of `world`, made on first use; main thread only.
  static MainThreadQueue& Of(engine::World& world);

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Safe from any thread; an empty completion is ignored.
  void Post(Completion completion);

  // Main thread only. Runs, in posting order, every completion posted before the call began and
  // returns how many ran. A completion that throws is logged as an error and the rest still run.
  // Allocates nothing once the queue has held as many completions as a frame brings. A pump
  // called from inside a completion returns 0 at once.
  size_t Pump();

  size_t Pending() const;

  // Drops every waiting completion without running it.
  void Clear();

 private:
  static void RunIsolated(Completion& completion);

  mutable std::mutex mutex_;
  std::vector<Completion> waiting_;
  // The batch being run; kept between pumps so that its storage is reused.
  std::vector<Completion> running_;
  bool pumping_ = false;
};

}  // namespace tw::platform
