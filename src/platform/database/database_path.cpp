// Splitting and checking node paths.
#include "platform/database/database_path.hpp"

#include <fmt/format.h>

namespace tw::platform {

// Cuts a slash-separated text into checked segments and joins segments back into text.
// ParseDatabasePath gives up at the first segment ProblemWithKey objects to. Since empty segments
// are dropped, "/A//B/" comes back from Text as "A/B".
std::string DatabasePath::Text() const {
  std::string text;
  for (const auto& segment : segments) {
    if (!text.empty()) text += '/';
    text += segment;
  }
  return text;
}

std::string ProblemWithKey(std::string_view key) {
  if (key.empty()) return "a key is empty";
  for (char c : key) {
    if (std::string_view(".#$[]").find(c) != std::string_view::npos) {
      return fmt::format("key \"{}\" contains '{}'", key, c);
    }
    // Without the cast, bytes of non-ASCII UTF-8 text would be negative where char is signed and
    // pass for control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return fmt::format("key \"{}\" contains a control character", key);
    }
  }
  return {};
}

ParsedDatabasePath ParseDatabasePath(std::string_view text) {
  DatabasePath path;
  size_t begin = 0;
  // An empty text still makes one pass, adds no segment and so yields the root.
  while (begin <= text.size()) {
    size_t end = text.find('/', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view segment = text.substr(begin, end - begin);
    if (!segment.empty()) {
      if (std::string problem = ProblemWithKey(segment); !problem.empty()) {
        return {std::nullopt, fmt::format("Invalid database path \"{}\": {}", text, problem)};
      }
      path.segments.emplace_back(segment);
    }
    begin = end + 1;
  }
  return {std::move(path), {}};
}

}  // namespace tw::platform
