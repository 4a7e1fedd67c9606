// The engine's log: routes lines to the console through spdlog and to registered sinks.
#include "engine/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

#include "engine/ascii.hpp"

namespace tw::engine::log {
namespace {

// Sinks and captures draw their ids from the one counter, and the maps are walked in id order, so
// sinks run in the order they were added.
struct State {
  Level threshold = Level::Info;
  bool console = true;
  int nextId = 1;
  std::map<int, Sink> sinks;                   // threshold-filtered
  // Points into live Capture objects, which own the lines and take their entry out when they die.
  std::map<int, std::vector<Line>*> captures;  // see everything
  std::shared_ptr<spdlog::logger> console_logger;
};

// Built on first use, so a line logged while other static objects are being set up still finds its
// state.
State& state() {
  static State s;
  return s;
}

spdlog::logger& console() {
  auto& s = state();
  if (!s.console_logger) {
    s.console_logger = spdlog::stderr_color_mt("console");
    s.console_logger->set_pattern("[%l] %v");
    // Write has already applied the threshold; spdlog's own default level must not filter a second
    // time.
    s.console_logger->set_level(spdlog::level::trace);
  }
  return *s.console_logger;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Info:
      return spdlog::level::info;
    case Level::Warning:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
    case Level::Off:
      break;
  }
  return spdlog::level::off;
}

}  // namespace

void Write(Level level, std::string_view text) {
  auto& s = state();
  Line line{level, std::string(text)};
  // Captures come before the threshold test: with the threshold at Warning, an Info line is still
  // captured but goes no further.
  for (auto& [id, lines] : s.captures) lines->push_back(line);
  // Off passes the first test when the threshold is Off as well (3 < 3 is false), hence the second
  // one.
  if (level < s.threshold || level == Level::Off) return;
  // The text goes in as an argument, not as the format, so braces in it are printed as they stand.
  if (s.console) console().log(ToSpdlog(level), "{}", line.text);
  // Copy: a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  // A sink removed during this loop still gets the current line, and one added gets only later
  // lines.
  for (auto& [id, sink] : sinks) sink(line);
}

void SetThreshold(Level level) { state().threshold = level; }
Level Threshold() { return state().threshold; }
void SetConsoleEnabled(bool enabled) { state().console = enabled; }

int AddSink(Sink sink) {
  auto& s = state();
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) { state().sinks.erase(id); }

// Leaves `out` untouched on failure, so a caller can preset a default. "warn" is accepted as well
// as "warning".
bool ParseLevel(std::string_view text, Level& out) {
  std::string lower = AsciiLowercase(text);
  static const std::map<std::string, Level> names = {{"info", Level::Info},
                                                     {"warning", Level::Warning},
                                                     {"warn", Level::Warning},
                                                     {"error", Level::Error},
                                                     {"off", Level::Off}};
  auto it = names.find(lower);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
    case Level::Off:
      break;
  }
  return "off";
}

Capture::Capture() {
  auto& s = state();
  id_ = s.nextId++;
  // Registers the address of this object's own vector, which is why a Capture can be neither
  // copied nor moved.
  s.captures.emplace(id_, &lines_);
}

Capture::~Capture() { state().captures.erase(id_); }

std::vector<std::string> Capture::Texts(Level level) const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

// Compares the whole text, where Count looks for a fragment.
bool Capture::Contains(Level level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text == text; });
}

int Capture::Count(Level level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace tw::engine::log
