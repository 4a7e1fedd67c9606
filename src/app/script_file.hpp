// A script of timed input for a run (`--script FILE`): a JSON list of events, each at a time `t`
// in seconds of the run's clock, read and checked whole before the run starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw::app {

// Window pixels from the top-left, as a mouse reports them.
struct ScriptPoint {
  float x = 0;
  float y = 0;
};

struct ScriptEvent {
  enum class Kind { Tap, Touch, Drag, Key, Screenshot, Button, Hash };
  Kind kind = Kind::Tap;
  double t = 0;
  std::vector<ScriptPoint> points;  // a tap's or a touch's one point; a drag's two or more
  std::string key;                  // a key's SDL name, as written
  int32_t keycode = 0;              // and its SDL key code
  std::string path;                 // where a screenshot goes
  std::string button;               // the caption of the button to press
  std::string hash;                 // the state hash a recording saw at `t`
  size_t index = 0;                 // the event's place in the script, for messages
};

struct Script {
  std::string file;  // for messages
  std::vector<ScriptEvent> events;
  // The time of the last event: the run ends once it has been played.
  double Duration() const { return events.empty() ? 0 : events.back().t; }
};

// The events of `text`, or none with `error` naming `file` and the event's index:
//   {"t": s, "tap": [x, y]} (the mouse), {"t": s, "touch": [x, y]} (a finger),
//   {"t": s, "drag": [[x, y], [x, y], ...]},
//   {"t": s, "key": "Escape"}, {"t": s, "screenshot": "shot.png"}, {"t": s, "button": "Shop"},
//   {"t": s, "hash": "0123456789abcdef"} (written by a recording, checked by a replay)
// Times are finite, 0 or more, and never go back (equal times play in list order).
std::optional<Script> ParseScript(const std::string& text, const std::string& file,
                                  std::string& error);
// The same, read from the file; a file that cannot be read is an error too.
std::optional<Script> ReadScript(const std::filesystem::path& path, std::string& error);

}  // namespace tw::app
