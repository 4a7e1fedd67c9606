// The tests' JSON reading, instantiated here once for every suite.
#include "support/json_text.hpp"

#include <fstream>

namespace tw::test_support {

// Keeps members in the order of the text, whereas ParseUnorderedJson sorts them by key.
nlohmann::ordered_json ParseJson(std::string_view text) {
  return nlohmann::ordered_json::parse(text);
}

nlohmann::json ParseUnorderedJson(std::string_view text) { return nlohmann::json::parse(text); }

nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as empty input, so it too ends in a parse_error.
  return nlohmann::ordered_json::parse(std::ifstream(path));
}

nlohmann::ordered_json CborRoundTrip(const nlohmann::ordered_json& value) {
  return nlohmann::ordered_json::from_cbor(nlohmann::ordered_json::to_cbor(value));
}

}  // namespace tw::test_support
