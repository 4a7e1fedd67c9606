// The recording: a press opens a slot in the event list, filled at its release as a tap, a touch
// or a drag, so that the events stay in the order of their times.
#include "app/session_recorder.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/script_player.hpp"
#include "platform/storage/atomic_file.hpp"

namespace tw::app {
namespace {

// Tolerance shared with the script player, so that a hash recorded on a frame is checked on the
// same frame of the replay.
constexpr double kRecordClockTolerance = 1e-9;

bool SamePoint(ScriptPoint a, ScriptPoint b) { return a.x == b.x && a.y == b.y; }

// A finger's place in window pixels from the top-left, as a mouse reports it (SDL gives it from 0
// to 1 across the window); none when the event names no window that is still open.
std::optional<ScriptPoint> FingerInWindow(const SDL_TouchFingerEvent& finger) {
  SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
  if (!window) window = SDL_GetMouseFocus();
  int width = 0;
  int height = 0;
  if (window) SDL_GetWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0) return std::nullopt;
  return ScriptPoint{static_cast<float>(std::lround(finger.x * static_cast<float>(width))),
                     static_cast<float>(std::lround(finger.y * static_cast<float>(height)))};
}

nlohmann::ordered_json PointJson(ScriptPoint point) {
  return nlohmann::ordered_json::array({static_cast<int>(point.x), static_cast<int>(point.y)});
}

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, StateHasher stateHash)
    : file_(std::move(file)), stateHash_(std::move(stateHash)) {}

void SessionRecorder::BeginFrame(double clock) {
  if (press_) press_->perFrame.push_back(press_->at);
  ++frame_;
  clock_ = clock;
  while (nextHashSecond_ <= clock + kRecordClockTolerance) {
    // A clock a hair below the second still takes its hash: the frame's input comes after it.
    clock_ = std::max(clock_, nextHashSecond_);
    events_.push_back({{"t", static_cast<int64_t>(nextHashSecond_)},
                       {"hash", stateHash_ ? stateHash_() : std::string()}});
    nextHashSecond_ += 1;
  }
}

void SessionRecorder::Observe(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
      if (press_) Release(press_->at);
      press_ =
          Press{.finger = std::nullopt,
                .slot = events_.size(),
                .frame = frame_,
                .perFrame = {},
                .at = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}};
      events_.push_back({{"t", clock_}});
      return;
    case SDL_MOUSEMOTION:
      if (press_ && !press_->finger && event.motion.which != SDL_TOUCH_MOUSEID)
        press_->at = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      return;
    case SDL_MOUSEBUTTONUP:
      if (press_ && !press_->finger && event.button.button == SDL_BUTTON_LEFT &&
          event.button.which != SDL_TOUCH_MOUSEID)
        Release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ObserveFinger(event);
      return;
    case SDL_KEYDOWN: {
      if (event.key.repeat != 0) return;
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      if (name && *name) events_.push_back({{"t", clock_}, {"key", name}});
      return;
    }
    default:
      return;
  }
}

void SessionRecorder::ObserveFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  std::optional<ScriptPoint> at = FingerInWindow(finger);
  if (event.type == SDL_FINGERDOWN) {
    // A second finger, or a finger while the mouse is held, is not the primary touch.
    if (press_ || !at) return;
    press_ = Press{.finger = finger.fingerId,
                   .slot = events_.size(),
                   .frame = frame_,
                   .perFrame = {},
                   .at = *at};
    events_.push_back({{"t", clock_}});
    return;
  }
  if (!press_ || press_->finger != finger.fingerId) return;
  if (at) press_->at = *at;
  if (event.type == SDL_FINGERUP) Release(press_->at);
}

std::vector<ScriptPoint> SessionRecorder::DragPoints(const std::vector<ScriptPoint>& perFrame,
                                                     ScriptPoint release) {
  std::vector<ScriptPoint> points;
  for (size_t i = 0; i < perFrame.size(); i += ScriptPlayer::kFramesPerDragSegment)
    points.push_back(perFrame[i]);
  if (points.size() < 2 || !SamePoint(points.back(), release)) points.push_back(release);
  return points;
}

void SessionRecorder::Release(ScriptPoint at) {
  Press press = std::move(*press_);
  press_.reset();
  nlohmann::ordered_json& slot = events_[press.slot];
  // The press's frame is in perFrame once the next frame has begun.
  const bool oneFrame = press.perFrame.size() == 1;
  if (oneFrame && SamePoint(press.perFrame.front(), at)) {
    slot[press.finger ? "touch" : "tap"] = PointJson(at);
    return;
  }
  if (press.perFrame.empty()) press.perFrame.push_back(at);
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (ScriptPoint point : DragPoints(press.perFrame, at)) points.push_back(PointJson(point));
  slot["drag"] = std::move(points);
}

bool SessionRecorder::Write(std::string& error) {
  if (press_) Release(press_->at);
  std::string text = "[";
  for (size_t i = 0; i < events_.size(); ++i)
    text += fmt::format("{}\n {}", i == 0 ? "" : ",", events_[i].dump());
  text += "]\n";
  try {
    platform::WriteFileAtomically(file_, text);
  } catch (const std::exception& failure) {
    error =
        fmt::format("The recording {} could not be written: {}", file_.string(), failure.what());
    return false;
  }
  return true;
}

}  // namespace tw::app
