// Posting and pumping main-thread completions.
#include "platform/dispatch/main_thread_queue.hpp"

#include <exception>
#include <utility>

#include "engine/log.hpp"

namespace tw::platform {

MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(Completion completion) {
  if (!completion) return;
  std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(completion));
}

size_t MainThreadQueue::Pump() {
  std::vector<Completion> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(waiting_);
  }
  for (auto& completion : batch) {
    // One faulty completion must not swallow the others of this frame.
    try {
      completion();
    } catch (const std::exception& error) {
      engine::log::Error("A main-thread completion failed: {}", error.what());
    } catch (...) {
      engine::log::Error("A main-thread completion failed with an unknown exception");
    }
  }
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

void MainThreadQueue::Clear() {
  std::vector<Completion> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(waiting_);
  }
  // Destroyed outside the lock: a completion's captures may post again when they go away.
}

}  // namespace tw::platform
