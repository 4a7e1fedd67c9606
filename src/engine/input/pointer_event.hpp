// A finger or the mouse's left button, as the engine sees it: pressed, moved and released at
// screen pixels with the origin at the bottom-left.
#pragma once

#include <optional>

#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  Vec2 position;  // pixels of the output, origin bottom-left
  int pointerId = 0;
  bool pressed = false;  // Move: whether the pointer is down while it moves
};

// Turns an SDL event (passed as `const SDL_Event*`, so that no header needs SDL) into a pointer
// event: the left mouse button and touch fingers. SDL copies each finger as mouse events (marked
// SDL_TOUCH_MOUSEID) and, on phones, the mouse as fingers (SDL_MOUSE_TOUCHID); the copies are
// dropped, so a press counts once. A finger's position, which SDL gives from 0 to 1 across the
// window, is scaled to the output. `window` is the window's size in its own units (mouse
// coordinates), `output` its drawable size in pixels.
std::optional<PointerEvent> PointerEventFromSdl(const void* sdlEvent, PixelSize window,
                                                PixelSize output);

// The other way: where in the window (its own units, origin top-left, as a mouse reports it) a
// point of the output lies.
Vec2 WindowPointFromOutput(Vec2 output, PixelSize window, PixelSize outputSize);

}  // namespace tw::engine
