// Timed steps: frame-delayed routines on the main thread, written as C++20 coroutines that
// co_await a frame, some seconds, or a condition.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tw::engine {

using TimedStepHandle = uint64_t;

// What a suspended routine waits for.
struct WaitCondition {
  enum class Kind { None, Frames, ScaledSeconds, UnscaledSeconds, Predicate } kind = Kind::None;
  int64_t frames = 0;
  double seconds = 0;
  std::function<bool()> predicate;
};

class TimedStep {
 public:
  struct promise_type {
    WaitCondition wait;
    std::exception_ptr error;

    TimedStep get_return_object() {
      return TimedStep(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedStep(TimedStep&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  TimedStep& operator=(TimedStep&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  TimedStep(const TimedStep&) = delete;
  TimedStep& operator=(const TimedStep&) = delete;
  ~TimedStep() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit TimedStep(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedStep::Handle handle) { handle.promise().wait = std::move(condition); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame(): resume in the next frame's timed-step phase.
inline detail::WaitAwaiter NextFrame() { return {{WaitCondition::Kind::Frames, 1, 0, {}}}; }
inline detail::WaitAwaiter WaitFrames(int64_t frames) {
  return {{WaitCondition::Kind::Frames, frames < 1 ? 1 : frames, 0, {}}};
}
// Seconds of scaled game time (stops while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {{WaitCondition::Kind::ScaledSeconds, 0, seconds, {}}};
}
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  return {{WaitCondition::Kind::UnscaledSeconds, 0, seconds, {}}};
}
// Resumes in the first frame's timed-step phase in which the predicate holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{WaitCondition::Kind::Predicate, 0, 0, std::move(predicate)}};
}

}  // namespace tw::engine
