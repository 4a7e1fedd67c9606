// JSON reading for the tests, compiled once in json_text.cpp: the parser and the CBOR coder are
// among the heaviest templates a test file can instantiate.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tw::test_support {

// Throws nlohmann's parse_error, as Json::parse does.
nlohmann::ordered_json ParseJson(std::string_view text);
nlohmann::json ParseUnorderedJson(std::string_view text);
nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& path);

// The value written to CBOR and read back.
nlohmann::ordered_json CborRoundTrip(const nlohmann::ordered_json& value);

}  // namespace tw::test_support
