// Clips everything beneath an element to its rectangle, for drawing and for the pointer: a
// scroll list's cells never show or take taps outside its viewport.
#pragma once

#include "engine/component.hpp"

namespace tw::engine::ui {

class RectMask : public Component {};

}  // namespace tw::engine::ui
