// Timed-step scheduling: waits are armed when a routine suspends and checked once a frame.
#include "engine/timed_step_scheduler.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/log.hpp"

namespace tw::engine {

// Runs coroutines piece by piece for an owning component. Start takes over the coroutine and runs
// it to its first wait, Arm turns that wait into the earliest frame (and, for seconds, a time) to
// go on, and Tick resumes the routines that IsDue lets through. Stopping, finishing or failing
// only marks an entry; Sweep destroys the coroutine and drops the entry from both maps once
// resumeDepth_ is back at 0. Coroutines still held at the end are destroyed here.
TimedStepScheduler::~TimedStepScheduler() {
  for (auto& entry : entries_)
    if (entry->coroutine) entry->coroutine.destroy();
}

TimedStepHandle TimedStepScheduler::Start(TimedStep routine, Component& owner) {
  TimedStep::Handle coroutine = routine.Release();
  // An empty routine gets 0, which names no entry because ids start at 1.
  if (!coroutine) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->coroutine = coroutine;
  entry->owner = owner.handle();
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  byId_.emplace(raw->id, raw);
  byOwner_[raw->owner].push_back(raw);
  // Copied before Sweep, which may free the entry when the routine ended without waiting.
  TimedStepHandle id = raw->id;
  if (OwnerGone(*raw)) {
    raw->stopped = true;
    ++stoppedCount_;
  } else if (!Resume(*raw)) {
    raw->stopped = true;
    ++stoppedCount_;
  }
  Sweep();
  return id;
}

// The owner is looked up by handle at every check, so no pointer to it is kept between frames. The
// cast relies on Start taking the handle from a Component.
bool TimedStepScheduler::OwnerGone(const Entry& entry) {
  auto* owner = static_cast<Component*>(HandleTable::Resolve(entry.owner));
  return !owner || owner->isDestroyed();
}

bool TimedStepScheduler::Resume(Entry& entry) {
  ++resumeDepth_;
  entry.coroutine.resume();
  --resumeDepth_;
  auto& promise = entry.coroutine.promise();
  // The promise has stored what the routine threw; it is rethrown only to read its message, so one
  // failing routine does not break off the tick.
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
      // Even a wait of 0 seconds lasts until the next frame. At frame 10 and time 2.0, a wait of
      // 0.5 gives frame 11 and time 2.5.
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
    case WaitCondition::Kind::ScaledSeconds:
      return time_.time() >= entry.resumeTime;
    case WaitCondition::Kind::UnscaledSeconds:
      return time_.unscaledTime() >= entry.resumeTime;
    case WaitCondition::Kind::Predicate:
      // An empty predicate counts as true, since calling an empty std::function would throw.
      return !wait.predicate || wait.predicate();
    case WaitCondition::Kind::None:
    case WaitCondition::Kind::Frames:
      break;
  }
  return true;
}

void TimedStepScheduler::Tick() {
  if (entries_.empty()) return;
  // Entries may be added while routines run; only those present now are considered.
  tickBatch_.clear();
  for (auto& entry : entries_) tickBatch_.push_back(entry.get());
  ++resumeDepth_;  // keeps Sweep from freeing entries that the batch points to
  for (size_t i = 0; i < tickBatch_.size(); ++i) {
    Entry& entry = *tickBatch_[i];
    // A routine earlier in the batch may have stopped this one.
    if (entry.stopped) continue;
    // The owner is checked first, so neither the predicate nor the routine runs for an owner that
    // is gone.
    if (OwnerGone(entry) || (IsDue(entry) && !Resume(entry))) {
      entry.stopped = true;
      ++stoppedCount_;
    }
  }
  --resumeDepth_;
  Sweep();
}

// An unknown or already stopped handle is ignored. The coroutine stays alive until a later Start
// or Tick sweeps, so a routine may stop itself.
void TimedStepScheduler::Stop(TimedStepHandle handle) {
  auto it = byId_.find(handle);
  if (it == byId_.end() || it->second->stopped) return;
  it->second->stopped = true;
  ++stoppedCount_;
}

void TimedStepScheduler::StopAllOf(Handle owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  for (Entry* entry : it->second) {
    if (entry->stopped) continue;
    entry->stopped = true;
    ++stoppedCount_;
  }
}

void TimedStepScheduler::Sweep() {
  // Never destroy coroutine frames while any routine runs: a routine may stop itself or others,
  // and Tick still holds pointers to the entries.
  if (resumeDepth_ > 0 || stoppedCount_ == 0) return;
  for (auto& entry : entries_) {
    if (!entry->stopped) continue;
    byId_.erase(entry->id);
    auto owned = byOwner_.find(entry->owner);
    std::erase(owned->second, entry.get());
    if (owned->second.empty()) byOwner_.erase(owned);
    entry->coroutine.destroy();
    // The null handle is what erase_if below looks for.
    entry->coroutine = {};
  }
  std::erase_if(entries_, [](const auto& e) { return !e->coroutine; });
  stoppedCount_ = 0;
}

size_t TimedStepScheduler::RunningCount() const { return entries_.size() - stoppedCount_; }

}  // namespace tw::engine
