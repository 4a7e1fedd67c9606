// Converting simdjson's document to snapshot values: the definitions database's path at start-up,
// where building the JSON library's tree first cost more than the parse itself.
#include "common/data/parsed_json_value.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "common/data/binding_report.hpp"
#include "common/data/json_value.hpp"
#include "common/data/nesting_guard.hpp"

namespace tw::common {
namespace {

// Counts nesting as the JSON conversion counts it, with the same message.
thread_local size_t parsedJsonDepth = 0;
constexpr const char* kParsedJsonNesting = "JSON nesting";

Value ParsedMember(std::string_view key, simdjson::dom::element member) {
  try {
    return ValueFromParsedJson(member);
  } catch (const JsonValueError& error) {
    throw JsonValueError(error.what(), "/" + JsonPointerToken(key) + error.path());
  }
}

Snapshot ParsedObjectToSnapshot(simdjson::dom::object object) {
  Snapshot snapshot;
  snapshot.Reserve(object.size());
  for (auto [key, member] : object) snapshot.Set(std::string(key), ParsedMember(key, member));
  return snapshot;
}

// The name the JSON library gives the kind, for the "not an object" message.
const char* ParsedTypeName(simdjson::dom::element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::ARRAY:
      return "array";
    case simdjson::dom::element_type::OBJECT:
      return "object";
    case simdjson::dom::element_type::STRING:
      return "string";
    case simdjson::dom::element_type::BOOL:
      return "boolean";
    case simdjson::dom::element_type::NULL_VALUE:
      return "null";
    default:
      return "number";
  }
}

}  // namespace

Value ValueFromParsedJson(simdjson::dom::element element) {
  NestingGuard guard(parsedJsonDepth, kParsedJsonNesting);
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::NULL_VALUE:
      return Value();
    case element_type::STRING:
      return Value(std::string(element.get_string().value_unsafe()));
    case element_type::BOOL:
      return Value(element.get_bool().value_unsafe());
    case element_type::INT64:
      return Value(element.get_int64().value_unsafe());
    case element_type::UINT64: {
      // simdjson keeps the unsigned kind only above the signed range.
      uint64_t number = element.get_uint64().value_unsafe();
      if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Value(static_cast<double>(number));
      return Value(static_cast<int64_t>(number));
    }
    case element_type::DOUBLE:
      return Value(element.get_double().value_unsafe());
    case element_type::ARRAY: {
      simdjson::dom::array array(element);
      Value::List list;
      list.reserve(array.size());
      // The element's place is only spelled out when its conversion fails.
      for (simdjson::dom::element item : array) {
        try {
          list.push_back(ValueFromParsedJson(item));
        } catch (const JsonValueError& error) {
          throw JsonValueError(error.what(), "/" + std::to_string(list.size()) + error.path());
        }
      }
      return Value(std::move(list));
    }
    case element_type::OBJECT:
      return Value(ParsedObjectToSnapshot(simdjson::dom::object(element)));
  }
  return Value();
}

Snapshot SnapshotFromParsedJson(simdjson::dom::element element) {
  if (!element.is_object())
    throw JsonValueError(std::string("expected a JSON object, found ") + ParsedTypeName(element));
  NestingGuard guard(parsedJsonDepth, kParsedJsonNesting);
  return ParsedObjectToSnapshot(simdjson::dom::object(element));
}

}  // namespace tw::common
