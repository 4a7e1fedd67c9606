// The queue through which asynchronous completions reach the main thread at a frame boundary.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tw::platform {

// Completions are posted from anywhere and run on the main thread when the frame loop pumps the
// queue. A completion posted while the queue is being pumped waits for the next pump, so a
// callback that starts another operation never sees that operation complete inside itself.
class MainThreadQueue {
 public:
  using Completion = std::function<void()>;

  // The queue the frame loop pumps.
  static MainThreadQueue& Instance();

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Safe from any thread; an empty completion is ignored.
  void Post(Completion completion);

  // Main thread only. Runs, in posting order, every completion posted before the call began and
  // returns how many ran. A completion that throws is logged as an error and the rest still run.
  size_t Pump();

  size_t Pending() const;

  // Drops every waiting completion without running it.
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Completion> waiting_;
};

}  // namespace tw::platform
