// Runs the world's timed steps once a frame, after Update; a routine ends with its owner.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/handle.hpp"
#include "engine/time.hpp"
#include "engine/timed_step.hpp"

namespace tw::engine {

class Component;

class TimedStepScheduler {
 public:
  explicit TimedStepScheduler(const Time& time) : time_(time) {}
  ~TimedStepScheduler();
  TimedStepScheduler(const TimedStepScheduler&) = delete;
  TimedStepScheduler& operator=(const TimedStepScheduler&) = delete;

  // Runs the routine at once up to its first wait. It never resumes once its owner has been
  // asked to go (or is gone).
  TimedStepHandle Start(TimedStep routine, Component& owner);
  void Stop(TimedStepHandle handle);
  void StopAllOf(Handle owner);

  // Resumes every routine whose wait is over; routines started during the tick wait for the
  // next one.
  void Tick();

  size_t RunningCount() const;

 private:
  struct Entry {
    TimedStepHandle id;
    TimedStep::Handle coroutine;
    Handle owner;
    int64_t resumeFrame = 0;
    double resumeTime = 0;
    bool stopped = false;
  };

  // Resumes one routine; returns false once it has finished (or failed).
  bool Resume(Entry& entry);
  void Arm(Entry& entry);
  bool IsDue(const Entry& entry) const;
  static bool OwnerGone(const Entry& entry);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;  // in starting order
  std::unordered_map<TimedStepHandle, Entry*> byId_;
  std::unordered_map<Handle, std::vector<Entry*>> byOwner_;
  std::vector<Entry*> tickBatch_;  // reused every tick
  size_t stoppedCount_ = 0;
  TimedStepHandle nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace tw::engine
