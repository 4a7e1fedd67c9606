// Parsing JSON that comes from outside (a database file, a server's answer) into ordered JSON,
// with a depth limit so that hostile nesting fails cleanly instead of exhausting the stack.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tw::platform {

// Far deeper than any real data (the definitions nest about eight levels).
inline constexpr int kMaxJsonDepth = 256;

struct ParsedJson {
  std::optional<nlohmann::ordered_json> value;
  std::string error;  // why the text is not acceptable JSON
};

ParsedJson ParseJsonDocument(std::string_view text, int maxDepth = kMaxJsonDepth);

// "object", "array", "text", "number", "boolean" or "null", for messages.
std::string_view JsonKindName(const nlohmann::ordered_json& value);

}  // namespace tw::platform
