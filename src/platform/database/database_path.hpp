// Paths of database nodes: "A/B/C" walks down from the root; empty segments are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

struct DatabasePath {
  std::vector<std::string> segments;  // empty for the root

  // The segments joined by "/"; "" for the root.
  std::string Text() const;
};

struct ParsedDatabasePath {
  std::optional<DatabasePath> path;
  std::string error;  // when the path is unusable
};

// Keys may not hold '.', '#', '$', '[', ']' or control characters: the hosted database refuses
// them, and the embedded file follows the same rule so that data moves freely between the two.
ParsedDatabasePath ParseDatabasePath(std::string_view text);

// Why `key` cannot name a node; empty when it can.
std::string ProblemWithKey(std::string_view key);

}  // namespace tw::platform
