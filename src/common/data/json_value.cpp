// JSON to snapshot values and back, with a depth limit in both directions.
#include "common/data/json_value.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/data/binding_report.hpp"
#include "common/data/nesting_guard.hpp"

namespace tw::common {
namespace {

using Json = nlohmann::ordered_json;

// Counts nesting across the mutual recursion of values, typed values and records.
thread_local size_t jsonValueDepth = 0;
// NestingGuard completes this to "JSON nesting deeper than 256 levels".
constexpr const char* kJsonValueNesting = "JSON nesting";

// A member's conversion, a failure inside it placed below `key`.
Value MemberFromJson(std::string_view key, const Json& member) {
  try {
    return ValueFromJson(member);
  } catch (const JsonValueError& error) {
    throw JsonValueError(error.what(), "/" + JsonPointerToken(key) + error.path());
  }
}

// Takes no nesting level itself: both callers already hold a guard for this object, and a second
// one would count it twice.
Snapshot ObjectToSnapshot(const Json& json) {
  Snapshot snapshot;
  for (const auto& [key, member] : json.items()) snapshot.Set(key, MemberFromJson(key, member));
  return snapshot;
}

}  // namespace

// An explicit stack replaces recursion, so depth costs heap rather than call stack. The root is
// level 1 and scalars are skipped: with limit 1, [5] passes but [[]] fails on its inner array at
// level 2.
bool JsonDepthWithin(const Json& json, size_t limit) {
  std::vector<std::pair<const Json*, size_t>> pending{{&json, 1}};
  while (!pending.empty()) {
    // Copied out, not referenced, because pop_back destroys the entry.
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    if (depth > limit) return false;
    for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

Value ValueFromJson(const Json& json) {
  // Scalars enter a level too, so a number inside 256 nested arrays would be level 257 and throws.
  NestingGuard guard(jsonValueDepth, kJsonValueNesting);
  switch (json.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      return Value();
    case Json::value_t::string:
      return Value(json.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return Value(json.get<bool>());
    case Json::value_t::number_integer:
      return Value(json.get<int64_t>());
    case Json::value_t::number_unsigned: {
      auto number = json.get<uint64_t>();
      // 9223372036854775808 is one past the signed maximum; casting it to int64_t would turn it
      // negative, so it becomes a double instead.
      if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Value(static_cast<double>(number));
      return Value(static_cast<int64_t>(number));
    }
    case Json::value_t::number_float:
      return Value(json.get<double>());
    case Json::value_t::array: {
      Value::List list;
      list.reserve(json.size());
      // The list's size before each push is the index of the element being converted, which names
      // it in an error path.
      for (const auto& element : json)
        list.push_back(MemberFromJson(std::to_string(list.size()), element));
      return Value(std::move(list));
    }
    case Json::value_t::object:
      return Value(ObjectToSnapshot(json));
    case Json::value_t::binary:
      break;
  }
  throw JsonValueError("JSON binary data has no snapshot form");
}

Snapshot SnapshotFromJson(const Json& json) {
  if (!json.is_object())
    throw JsonValueError(std::string("expected a JSON object, found ") + json.type_name());
  NestingGuard guard(jsonValueDepth, kJsonValueNesting);
  return ObjectToSnapshot(json);
}

Json ValueToJson(const Value& value) {
  NestingGuard guard(jsonValueDepth, kJsonValueNesting);
  switch (value.kind()) {
    case Value::Kind::Null:
      return Json();
    case Value::Kind::Text:
      return value.AsText();
    case Value::Kind::Integer:
      return value.AsInteger();
    case Value::Kind::Float:
      // Mapped to null here, so the tree itself never holds a NaN or infinity.
      return std::isfinite(value.AsFloat()) ? Json(value.AsFloat()) : Json();
    case Value::Kind::Bool:
      return value.AsBool();
    case Value::Kind::List: {
      Json array = Json::array();
      for (const Value& element : value.AsList()) array.push_back(ValueToJson(element));
      return array;
    }
    case Value::Kind::Snapshot:
      // A nested snapshot spends two levels, one in this call and one in SnapshotToJson.
      return SnapshotToJson(value.AsSnapshot());
    case Value::Kind::Typed:
      // TypedHolder forwards this to its field type's ToPlainJson, so a vector gives an array and
      // an absent optional gives null.
      return value.AsTypedValue().ToJson();
  }
  return Json();
}

Json SnapshotToJson(const Snapshot& snapshot) {
  NestingGuard guard(jsonValueDepth, kJsonValueNesting);
  Json object = Json::object();
  for (const auto& [key, member] : snapshot) object[key] = ValueToJson(member);
  return object;
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  // Printing a value too deep to convert must not throw into the logging code. The text is
  // complete before any of it is written, so a failure leaves only the bracketed message.
  try {
    return out << ValueToJson(value).dump();
  } catch (const std::exception& error) {
    return out << "<" << error.what() << ">";
  }
}

std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot) {
  return out << Value(snapshot);
}

}  // namespace tw::common
