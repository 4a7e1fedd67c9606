// Timed-step scheduling: waits are armed when a routine suspends and checked once a frame.
#include "engine/timed_step_scheduler.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace tw::engine {

TimedStepScheduler::~TimedStepScheduler() {
  for (auto& entry : entries_)
    if (entry->coroutine) entry->coroutine.destroy();
}

TimedStepHandle TimedStepScheduler::Start(TimedStep routine, std::weak_ptr<Lifetime> owner,
                                          const void* ownerKey) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->coroutine = routine.Release();
  entry->owner = std::move(owner);
  entry->ownerKey = ownerKey;
  if (!entry->coroutine) return 0;
  TimedStepHandle id = entry->id;
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  if (!Resume(*raw)) raw->stopped = true;
  Sweep();
  return id;
}

bool TimedStepScheduler::Resume(Entry& entry) {
  ++resumeDepth_;
  entry.coroutine.resume();
  --resumeDepth_;
  auto& promise = entry.coroutine.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      log::Error("Timed step failed: {}", e.what());
    } catch (...) {
      log::Error("Timed step failed with an unknown error");
    }
    return false;
  }
  if (entry.coroutine.done()) return false;
  Arm(entry);
  return true;
}

void TimedStepScheduler::Arm(Entry& entry) {
  const WaitCondition& wait = entry.coroutine.promise().wait;
  switch (wait.kind) {
    case WaitCondition::Kind::Frames:
      entry.resumeFrame = time_.frameCount() + wait.frames;
      break;
    case WaitCondition::Kind::ScaledSeconds:
      entry.resumeTime = time_.time() + wait.seconds;
      entry.resumeFrame = time_.frameCount() + 1;
      break;
    case WaitCondition::Kind::UnscaledSeconds:
      entry.resumeTime = time_.unscaledTime() + wait.seconds;
      entry.resumeFrame = time_.frameCount() + 1;
      break;
    case WaitCondition::Kind::None:
    case WaitCondition::Kind::Predicate:
      entry.resumeFrame = time_.frameCount() + 1;
      break;
  }
}

bool TimedStepScheduler::IsDue(const Entry& entry) const {
  if (time_.frameCount() < entry.resumeFrame) return false;
  const WaitCondition& wait = entry.coroutine.promise().wait;
  switch (wait.kind) {
    case WaitCondition::Kind::ScaledSeconds: return time_.time() >= entry.resumeTime;
    case WaitCondition::Kind::UnscaledSeconds: return time_.unscaledTime() >= entry.resumeTime;
    case WaitCondition::Kind::Predicate: return !wait.predicate || wait.predicate();
    case WaitCondition::Kind::None:
    case WaitCondition::Kind::Frames: break;
  }
  return true;
}

void TimedStepScheduler::Tick() {
  // Entries may be added while routines run; only those present now are considered.
  std::vector<Entry*> current;
  current.reserve(entries_.size());
  for (auto& entry : entries_) current.push_back(entry.get());
  ++resumeDepth_;  // keeps Sweep from freeing entries that `current` points to
  for (Entry* entry : current) {
    if (entry->stopped) continue;
    if (entry->owner.expired()) {
      entry->stopped = true;
      continue;
    }
    if (IsDue(*entry) && !Resume(*entry)) entry->stopped = true;
  }
  --resumeDepth_;
  Sweep();
}

void TimedStepScheduler::Stop(TimedStepHandle handle) {
  for (auto& entry : entries_)
    if (entry->id == handle) entry->stopped = true;
}

void TimedStepScheduler::StopAllOf(const void* ownerKey) {
  for (auto& entry : entries_)
    if (entry->ownerKey == ownerKey) entry->stopped = true;
}

void TimedStepScheduler::Sweep() {
  // Never destroy coroutine frames while any routine runs: a routine may stop itself or others,
  // and Tick still holds pointers to the entries.
  if (resumeDepth_ > 0) return;
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->stopped; });
  for (auto it = dead; it != entries_.end(); ++it) (*it)->coroutine.destroy();
  entries_.erase(dead, entries_.end());
}

size_t TimedStepScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& e) { return !e->stopped; }));
}

}  // namespace tw::engine
