// Posting and pumping main-thread completions.
#include "platform/dispatch/main_thread_queue.hpp"

#include <exception>
#include <utility>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace tw::platform {

MainThreadQueue& MainThreadQueue::Instance() { return Of(engine::World::Current()); }

MainThreadQueue& MainThreadQueue::Of(engine::World& world) {
  return world.services().Get<MainThreadQueue>();
}

void MainThreadQueue::Post(Completion completion) {
  if (!completion) return;
  std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(completion));
}

size_t MainThreadQueue::Pump() {
  if (pumping_) return 0;
  pumping_ = true;
  {
    // The two buffers trade places, so both keep their capacity from frame to frame.
    std::lock_guard lock(mutex_);
    running_.swap(waiting_);
  }
  for (auto& completion : running_) RunIsolated(completion);
  size_t ran = running_.size();
  // Destroyed outside the lock: a completion's captures may post again when they go away.
  running_.clear();
  pumping_ = false;
  return ran;
}

void MainThreadQueue::RunIsolated(Completion& completion) {
  // One faulty completion must not swallow the others of this frame.
  try {
    completion();
  } catch (const std::exception& error) {
    engine::log::Error("A main-thread completion failed: {}", error.what());
  } catch (...) {
    engine::log::Error("A main-thread completion failed with an unknown exception");
  }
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
