// Plays an input script into SDL's event queue, so that its taps, drags and keys reach the game
// along the same path as a player's mouse and keyboard.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/script_file.hpp"

union SDL_Event;

namespace tw::app {

class ScriptPlayer {
 public:
  // Where in the window the button with that caption can be pressed now; none when no visible,
  // interactable button has it.
  using ButtonLocator = std::function<std::optional<ScriptPoint>(const std::string& caption)>;

  // The state hash of the run as it stands (between two frames).
  using StateHasher = std::function<std::string()>;

  // `windowId` is the SDL id of the window the mouse and finger events are for (a touch is
  // placed by that window's size). Without a hasher a hash event stops the script.
  ScriptPlayer(Script script, uint32_t windowId, ButtonLocator locateButton,
               StateHasher stateHash = {});

  // Frames over which a drag moves from one of its points to the next.
  static constexpr int kFramesPerDragSegment = 6;

  // Called once at the start of every frame with the run's clock, before the frame reads its
  // input: pushes the events due by then. Returns the screenshots to take of this frame.
  std::vector<std::string> Advance(double clock);

  // Every event has been played, to its last release.
  bool finished() const { return next_ >= script_.events.size() && upcoming_.empty(); }
  // Why the script cannot go on (a button event found no button, a hash event saw another
  // hash), naming the caption or the time and both hashes, and the event's index; empty while
  // it plays. The run ends with it.
  const std::string& failure() const { return failure_; }

 private:
  // What one event turns into, frame by frame from the frame it is due.
  void Expand(const ScriptEvent& event);
  // A press and, a frame later, a release at one point.
  void Tap(ScriptPoint at);
  // The same with a finger, as SDL reports one from a touchscreen.
  void Touch(const ScriptEvent& event);
  // `mouse` is the mouse's id in the event: 0, or SDL_TOUCH_MOUSEID for SDL's copy of a finger.
  void MouseButton(size_t frame, uint32_t type, ScriptPoint at, uint32_t mouse = 0);
  void MouseMotion(size_t frame, ScriptPoint at, uint32_t mouse = 0);
  // `at` from 0 to 1 across the window, as SDL gives a finger's position.
  void Finger(size_t frame, uint32_t type, ScriptPoint at);
  void Key(size_t frame, uint32_t type, int32_t keycode);
  std::vector<SDL_Event>& Frame(size_t frame);

  Script script_;
  uint32_t windowId_;
  ButtonLocator locateButton_;
  StateHasher stateHash_;
  std::string failure_;
  size_t next_ = 0;  // first event not yet due
  // The events of this frame and the next ones.
  std::deque<std::vector<SDL_Event>> upcoming_;
  std::vector<std::string> shots_;
};

}  // namespace tw::app
