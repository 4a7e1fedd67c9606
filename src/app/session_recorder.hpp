// Records a session (`--record FILE`): the taps, touches, drags and keys as they reach the
// program, in the input script's format, and the state hash at every whole second of the run's
// clock, so that playing the file with `--script` repeats the session and proves that it came out
// the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/script_file.hpp"

union SDL_Event;

namespace tw::app {

class SessionRecorder {
 public:
  using StateHasher = std::function<std::string()>;

  SessionRecorder(std::filesystem::path file, StateHasher stateHash);

  // At the start of every frame, before the frame reads its input, with the run's clock (the
  // same clock the script player is given): the events of this frame are at `clock`, and a hash
  // is taken for every whole second the clock has reached.
  void BeginFrame(double clock);
  // Every window event the frame reads; only the presses, moves and releases of the left mouse
  // button and of the primary finger, and key presses, are kept. A finger's tap is kept as a
  // touch, its drag as a drag; SDL's copies (a finger as the mouse, the mouse as a finger) are
  // left out, as the game leaves them.
  void Observe(const SDL_Event& event);
  // Writes the events to the file in one step (a drag still held ends where the pointer is);
  // false with `error` naming the file when it cannot be written.
  bool Write(std::string& error);

  // A drag is kept as its positions every ScriptPlayer::kFramesPerDragSegment frames, so that a
  // replay moves and releases on the same frames.
  static std::vector<ScriptPoint> DragPoints(const std::vector<ScriptPoint>& perFrame,
                                             ScriptPoint release);

 private:
  struct Press {
    std::optional<int64_t> finger;      // the finger that presses; none for the mouse
    size_t slot = 0;                    // its place in events_, filled at the release
    size_t frame = 0;                   // the frame of the press
    std::vector<ScriptPoint> perFrame;  // the pointer at the end of each frame since the press
    ScriptPoint at;                     // where the pointer is now
  };
  void Release(ScriptPoint at);
  void ObserveFinger(const SDL_Event& event);

  std::filesystem::path file_;
  StateHasher stateHash_;
  double clock_ = 0;
  size_t frame_ = 0;
  double nextHashSecond_ = 1;
  std::optional<Press> press_;
  std::vector<nlohmann::ordered_json> events_;
};

}  // namespace tw::app
