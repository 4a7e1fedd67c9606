// Runs the world's timed steps once a frame, after Update; a routine ends with its owner.
#pragma once

#include <memory>
#include <vector>

#include "engine/ref.hpp"
#include "engine/time.hpp"
#include "engine/timed_step.hpp"

namespace tw::engine {

class TimedStepScheduler {
 public:
  explicit TimedStepScheduler(const Time& time) : time_(time) {}
  ~TimedStepScheduler();
  TimedStepScheduler(const TimedStepScheduler&) = delete;
  TimedStepScheduler& operator=(const TimedStepScheduler&) = delete;

  // Runs the routine at once up to its first wait; `owner` ends it when the owner dies.
  TimedStepHandle Start(TimedStep routine, std::weak_ptr<Lifetime> owner, const void* ownerKey);
  void Stop(TimedStepHandle handle);
  void StopAllOf(const void* ownerKey);

  // Resumes every routine whose wait is over; routines started during the tick wait for the
  // next one.
  void Tick();

  size_t RunningCount() const;

 private:
  struct Entry {
    TimedStepHandle id;
    TimedStep::Handle coroutine;
    std::weak_ptr<Lifetime> owner;
    const void* ownerKey;
    int64_t resumeFrame = 0;
    double resumeTime = 0;
    bool stopped = false;
  };

  // Resumes one routine; returns false once it has finished (or failed).
  bool Resume(Entry& entry);
  void Arm(Entry& entry);
  bool IsDue(const Entry& entry) const;
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  TimedStepHandle nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace tw::engine
