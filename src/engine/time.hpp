// Frame time: scaled and unscaled frame time, time scale and frame count.
#pragma once

#include <cstdint>

namespace tw::engine {

class Time {
 public:
  // A stall in a window never advances the game by more than this in one frame.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  static constexpr float kDefaultFixedFrameTime = 1.0f / 60.0f;

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frameCount_; }

  // Headless runs and tests use a fixed frame time so that runs are reproducible.
  bool fixedFrameTime() const { return fixed_; }
  float fixedFrameTimeSeconds() const { return fixedSeconds_; }
  void SetFixedFrameTime(float seconds) {
    fixed_ = seconds > 0;
    fixedSeconds_ = seconds;
  }

  // Starts a new frame; `measuredSeconds` is used only without a fixed frame time.
  void BeginFrame(float measuredSeconds) {
    float dt = fixed_ ? fixedSeconds_ : measuredSeconds;
    if (!fixed_ && dt > kMaxFrameTime) dt = kMaxFrameTime;
    if (dt < 0) dt = 0;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  bool fixed_ = true;
  float fixedSeconds_ = kDefaultFixedFrameTime;
};

}  // namespace tw::engine
