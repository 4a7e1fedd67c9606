// Parsing JSON that comes from outside (a database file, a server's answer) into ordered JSON,
// with a depth limit so that hostile nesting fails cleanly instead of exhausting the stack.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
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

// A text that is not one whole JSON value; the message says where and why, without the JSON
// library's error tag.
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `text` parsed as one whole JSON value. The JSON library takes a NUL byte for the end of its
// input and ignores whatever follows; no JSON text holds a raw NUL, so one is refused with its
// place instead. Throws JsonTextError.
nlohmann::ordered_json ParseWholeJson(std::string_view text);

// "object", "array", "text", "number", "boolean" or "null", for messages.
std::string_view JsonKindName(const nlohmann::ordered_json& value);

}  // namespace tw::platform
