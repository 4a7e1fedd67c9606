// The input script's SDL events: a tap is a press and, a frame later, a release; a touch is the
// same with a finger (and the mouse copies SDL makes of it); a drag presses at its first point,
// moves through the others a few frames apart and releases at the last; a key is pressed and
// released a frame later; a button event taps the centre of the button that has its caption when
// the event is due; a hash event compares the run's state hash with the recorded one.
#include "app/script_player.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace tw::app {
namespace {

int Pixel(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

// The touchscreen and finger a script's touches come from; SDL numbers real ones from the
// platform, so any ids other than SDL_MOUSE_TOUCHID serve.
constexpr SDL_TouchID kScriptTouchscreen = 1;
constexpr SDL_FingerID kScriptFinger = 0;

ScriptPoint Between(ScriptPoint from, ScriptPoint to, float share) {
  return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, uint32_t windowId, ButtonLocator locateButton,
                           StateHasher stateHash)
    : script_(std::move(script)),
      windowId_(windowId),
      locateButton_(std::move(locateButton)),
      stateHash_(std::move(stateHash)) {}

std::vector<std::string> ScriptPlayer::Advance(double clock) {
  shots_.clear();
  // A small tolerance, so that t = 0.5 at a frame time of 1/60 is not a frame late through
  // rounding.
  while (failure_.empty() && next_ < script_.events.size() &&
         script_.events[next_].t <= clock + 1e-9)
    Expand(script_.events[next_++]);
  if (!upcoming_.empty()) {
    for (SDL_Event& event : upcoming_.front()) SDL_PushEvent(&event);
    upcoming_.pop_front();
  }
  return std::move(shots_);
}

void ScriptPlayer::Expand(const ScriptEvent& event) {
  switch (event.kind) {
    case ScriptEvent::Kind::Tap:
      Tap(event.points[0]);
      break;
    case ScriptEvent::Kind::Touch:
      Touch(event);
      break;
    case ScriptEvent::Kind::Button: {
      std::optional<ScriptPoint> at = locateButton_ ? locateButton_(event.button) : std::nullopt;
      if (at)
        Tap(*at);
      else
        failure_ = fmt::format("script {}: event {}: no visible, interactable button \"{}\"",
                               script_.file, event.index, event.button);
      break;
    }
    case ScriptEvent::Kind::Drag: {
      MouseMotion(0, event.points[0]);
      MouseButton(0, SDL_MOUSEBUTTONDOWN, event.points[0]);
      size_t frame = 0;
      for (size_t i = 1; i < event.points.size(); ++i)
        for (int step = 1; step <= kFramesPerDragSegment; ++step)
          MouseMotion(++frame, Between(event.points[i - 1], event.points[i],
                                       static_cast<float>(step) / kFramesPerDragSegment));
      MouseButton(frame + 1, SDL_MOUSEBUTTONUP, event.points.back());
      break;
    }
    case ScriptEvent::Kind::Key:
      Key(0, SDL_KEYDOWN, event.keycode);
      Key(1, SDL_KEYUP, event.keycode);
      break;
    case ScriptEvent::Kind::Screenshot:
      shots_.push_back(event.path);
      break;
    case ScriptEvent::Kind::Hash: {
      std::string now = stateHash_ ? stateHash_() : std::string("(no state to hash)");
      if (now != event.hash)
        failure_ = fmt::format(
            "script {}: event {}: the state at t={} differs from the recording: recorded hash {}, "
            "replayed hash {}",
            script_.file, event.index, event.t, event.hash, now);
      break;
    }
  }
}

void ScriptPlayer::Tap(ScriptPoint at) {
  MouseMotion(0, at);
  MouseButton(0, SDL_MOUSEBUTTONDOWN, at);
  MouseButton(1, SDL_MOUSEBUTTONUP, at);
}

void ScriptPlayer::Touch(const ScriptEvent& event) {
  int width = 0;
  int height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId_))
    SDL_GetWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0) {
    failure_ =
        fmt::format("script {}: event {}: there is no window to touch", script_.file, event.index);
    return;
  }
  ScriptPoint at = event.points[0];
  ScriptPoint across{at.x / static_cast<float>(width), at.y / static_cast<float>(height)};
  // As SDL does for a touchscreen: the mouse copy of the first finger comes ahead of the
  // finger's own event, unless the hint has turned the copies off.
  const bool mouseCopies = SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE);
  if (mouseCopies) {
    MouseMotion(0, at, SDL_TOUCH_MOUSEID);
    MouseButton(0, SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID);
  }
  Finger(0, SDL_FINGERDOWN, across);
  if (mouseCopies) MouseButton(1, SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID);
  Finger(1, SDL_FINGERUP, across);
}

std::vector<SDL_Event>& ScriptPlayer::Frame(size_t frame) {
  if (upcoming_.size() <= frame) upcoming_.resize(frame + 1);
  return upcoming_[frame];
}

void ScriptPlayer::MouseButton(size_t frame, uint32_t type, ScriptPoint at, uint32_t mouse) {
  SDL_Event event{};
  event.button.type = type;
  event.button.timestamp = SDL_GetTicks();
  event.button.windowID = windowId_;
  event.button.which = mouse;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = Pixel(at.x);
  event.button.y = Pixel(at.y);
  Frame(frame).push_back(event);
}

void ScriptPlayer::MouseMotion(size_t frame, ScriptPoint at, uint32_t mouse) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.timestamp = SDL_GetTicks();
  event.motion.windowID = windowId_;
  event.motion.which = mouse;
  // Held between a drag's press and its release.
  event.motion.state = frame > 0 ? SDL_BUTTON_LMASK : 0;
  event.motion.x = Pixel(at.x);
  event.motion.y = Pixel(at.y);
  Frame(frame).push_back(event);
}

void ScriptPlayer::Finger(size_t frame, uint32_t type, ScriptPoint at) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = kScriptTouchscreen;
  event.tfinger.fingerId = kScriptFinger;
  event.tfinger.x = at.x;
  event.tfinger.y = at.y;
  event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  event.tfinger.windowID = windowId_;
  Frame(frame).push_back(event);
}

void ScriptPlayer::Key(size_t frame, uint32_t type, int32_t keycode) {
  SDL_Event event{};
  event.key.type = type;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = windowId_;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
  Frame(frame).push_back(event);
}

}  // namespace tw::app
