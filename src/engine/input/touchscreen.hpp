// The touchscreen of one world: its primary touch (the first finger down, or the mouse's left
// button) as the board sees it, fed from the same pointer events as the UI.
#pragma once

#include "engine/event.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/math.hpp"

namespace tw::engine {

class World;

class Touchscreen {
 public:
  // The world's touchscreen; the first call hooks it to the pointer events that the UI system
  // is fed, so it sees exactly the program's pointer path, each event before the UI routes it.
  static Touchscreen& Of(World& world);

  // Feeds one pointer event. Every press is a touch, on the board or on a UI control alike: the
  // board's selector decides what a release over the UI means (the hero controls keep it, any
  // other control closes them), while the UI still gets its click or drag.
  void Feed(const PointerEvent& event);

  bool pressed() const { return pressed_; }
  // Where the primary touch is, or was last: with no touch yet, the origin (bottom-left), which
  // is off the board on every layout.
  Vec2 position() const { return position_; }

  Event<>& pressStarted() { return pressStarted_; }
  Event<>& pressEnded() { return pressEnded_; }  // released or cancelled
  Event<>& moved() { return moved_; }

 private:
  bool pressed_ = false;
  int pointerId_ = 0;
  Vec2 position_{};
  Event<> pressStarted_;
  Event<> pressEnded_;
  Event<> moved_;
};

}  // namespace tw::engine
