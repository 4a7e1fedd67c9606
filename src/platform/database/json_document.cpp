// Depth-checked JSON parsing.
#include "platform/database/json_document.hpp"

#include <fmt/format.h>

namespace tw::platform {
namespace {

// Parses text in two passes: a flat scan that measures bracket depth without recursion, then the
// JSON library's parse, which runs only if the scan finds no excess. ParseJsonDocument returns
// failures as text, while ParseWholeJson throws JsonTextError and checks no depth itself. Lines
// and columns count from 1, and a column counts bytes.
struct Position {
  size_t line = 1;
  size_t column = 1;
};

Position PositionOf(std::string_view text, size_t offset) {
  Position position;
  for (char c : text.substr(0, offset)) {
    if (c == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return position;
}

// Where the nesting first goes past `maxDepth`, if it does. Brackets inside texts do not count.
std::optional<Position> FindExcessiveNesting(std::string_view text, int maxDepth) {
  Position position;
  int depth = 0;
  bool inText = false;
  bool escaped = false;
  for (char c : text) {
    if (inText) {
      // A backslash shields just the one character after it: \" does not end the text, while in
      // \\" the quote does.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return position;
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero; the parser refuses such text afterwards.
      --depth;
    }
    if (c == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return std::nullopt;
}

}  // namespace

ParsedJson ParseJsonDocument(std::string_view text, int maxDepth) {
  if (auto at = FindExcessiveNesting(text, maxDepth)) {
    return {std::nullopt, fmt::format("nesting goes deeper than {} levels at line {}, column {}",
                                      maxDepth, at->line, at->column)};
  }
  try {
    return {ParseWholeJson(text), {}};
  } catch (const JsonTextError& error) {
    return {std::nullopt, error.what()};
  }
}

nlohmann::ordered_json ParseWholeJson(std::string_view text) {
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    Position at = PositionOf(text, nul);
    throw JsonTextError(
        fmt::format("a NUL byte at line {}, column {} is not JSON text", at.line, at.column));
  }
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::exception& error) {
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
    std::string_view what = error.what();
    if (what.starts_with('[')) {
      size_t close = what.find("] ");
      if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    throw JsonTextError(std::string(what));
  }
}

std::string_view JsonKindName(const nlohmann::ordered_json& value) {
  if (value.is_object()) return "object";
  if (value.is_array()) return "array";
  if (value.is_string()) return "text";
  if (value.is_number()) return "number";
  if (value.is_boolean()) return "boolean";
  return "null";
}

}  // namespace tw::platform
