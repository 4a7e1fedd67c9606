// The engine's log: three levels, pluggable sinks, and a capture sink that tests assert on.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine::log {

enum class Level { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct Line {
  Level level;
  std::string text;
};

// Receives every line at or above the log's threshold.
using Sink = std::function<void(const Line&)>;

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Lines below this level are dropped before they reach any sink.
void SetThreshold(Level level);
Level Threshold();

// Console output (stderr through spdlog) is on by default; tests and tools may turn it off.
void SetConsoleEnabled(bool enabled);

// Adds a sink; the returned id removes it again.
int AddSink(Sink sink);
void RemoveSink(int id);

// Parses "info", "warning", "error" or "off" (any case); returns false on anything else.
bool ParseLevel(std::string_view text, Level& out);
std::string_view LevelName(Level level);

// Collects every line written while it lives, whatever the threshold: tests assert on it.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Lines of exactly this level, texts only.
  std::vector<std::string> Texts(Level level) const;
  bool Contains(Level level, std::string_view text) const;
  // Number of lines of this level whose text contains `fragment`.
  int Count(Level level, std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int id_;
};

}  // namespace tw::engine::log
