// SDL mouse and touch events as pointer events.
#include "engine/input/pointer_event.hpp"

#include <SDL.h>

namespace tw::engine {
namespace {
// The mouse pointer, apart from finger ids (which are kept at 0 and above).
constexpr int kMousePointer = -1;

// Keeping the low 31 bits of SDL's 64-bit finger id gives an int of 0 or above, so no finger can
// share the mouse's id of -1.
int FingerPointer(SDL_FingerID finger) { return static_cast<int>(finger & 0x7fffffff); }

// Mouse coordinates count down from the top-left in window units, so both axes are scaled and y is
// then flipped. With a 400x300 window and an 800x600 output, (100, 50) becomes (200, 600 - 100) =
// (200, 500).
Vec2 FromWindow(float x, float y, PixelSize window, PixelSize output) {
  // A window without width or height would divide by zero; the scale falls back to 1.
  float sx =
      window.width > 0 ? static_cast<float>(output.width) / static_cast<float>(window.width) : 1;
  float sy =
      window.height > 0 ? static_cast<float>(output.height) / static_cast<float>(window.height) : 1;
  return {x * sx, static_cast<float>(output.height) - y * sy};
}

// Needs no window size, as the input is already a fraction: (0.25, 0.25) on an 800x600 output
// gives (200, 450).
Vec2 FromNormalized(float x, float y, PixelSize output) {
  return {x * static_cast<float>(output.width), (1 - y) * static_cast<float>(output.height)};
}
}  // namespace

Vec2 WindowPointFromOutput(Vec2 output, PixelSize window, PixelSize outputSize) {
  float sx = outputSize.width > 0
                 ? static_cast<float>(window.width) / static_cast<float>(outputSize.width)
                 : 1;
  float sy = outputSize.height > 0
                 ? static_cast<float>(window.height) / static_cast<float>(outputSize.height)
                 : 1;
  // Undoes FromWindow, so y is flipped while still in output pixels and scaled afterwards: (200,
  // 500) goes back to (100, 50) for the sizes above.
  return {output.x * sx, (static_cast<float>(outputSize.height) - output.y) * sy};
}

std::optional<PointerEvent> PointerEventFromSdl(const void* sdlEvent, PixelSize window,
                                                PixelSize output) {
  const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = event.button;
      if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return {};
      PointerPhase phase =
          event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
      return PointerEvent{
          phase,
          FromWindow(static_cast<float>(button.x), static_cast<float>(button.y), window, output),
          kMousePointer, phase == PointerPhase::Down};
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& motion = event.motion;
      if (motion.which == SDL_TOUCH_MOUSEID) return {};
      // A hovering mouse yields a Move too; the button mask held in the motion event tells it from
      // a drag.
      return PointerEvent{
          PointerPhase::Move,
          FromWindow(static_cast<float>(motion.x), static_cast<float>(motion.y), window, output),
          kMousePointer, (motion.state & SDL_BUTTON_LMASK) != 0};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      // A mouse playing a finger (SDL does so by default on phones): the mouse's own events
      // already count.
      if (finger.touchId == SDL_MOUSE_TOUCHID) return {};
      // Only the three finger types get here, so what is neither down nor up is a motion. Cancel
      // is not produced by this function.
      PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                        : PointerPhase::Move;
      return PointerEvent{phase, FromNormalized(finger.x, finger.y, output),
                          FingerPointer(finger.fingerId), phase != PointerPhase::Up};
    }
    default:
      return {};
  }
}

}  // namespace tw::engine
