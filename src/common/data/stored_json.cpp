// The local store's typed JSON form of data objects, and the plain JSON form of their fields.
#include "common/data/stored_json.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "common/data/abstract_data.hpp"
#include "common/data/conversion.hpp"
#include "common/data/data_class.hpp"
#include "common/data/json_value.hpp"
#include "common/data/nesting_guard.hpp"
#include "engine/type_name.hpp"

namespace tw::common {
namespace {

using Json = nlohmann::ordered_json;

// EncodeData writes these names and DecodeData looks them up, so changing either spelling makes
// objects already stored unreadable.
constexpr const char* kClassKey = "class";
constexpr const char* kFieldsKey = "fields";

// Records may hold records; a class that holds itself must not recurse without end.
thread_local size_t storedRecordDepth = 0;
constexpr const char* kStoredRecordNesting = "data objects nested";

// Returns false so that a caller can return the refusal directly. Scalars show their value, as in
// "expected a bool, found number 1"; null, arrays and objects give only their type name.
bool Refuse(std::string& error, std::string_view expected, const Json& json) {
  error = "expected " + std::string(expected) + ", found " + std::string(json.type_name());
  if (json.is_primitive() && !json.is_null()) error += " " + json.dump();
  return false;
}

bool DecodeNonFinite(const Json& json, double& out) {
  if (!json.is_string()) return false;
  const auto& text = json.get_ref<const std::string&>();
  if (text == "NaN")
    out = std::numeric_limits<double>::quiet_NaN();
  else if (text == "Infinity")
    out = std::numeric_limits<double>::infinity();
  else if (text == "-Infinity")
    out = -std::numeric_limits<double>::infinity();
  else
    return false;
  return true;
}

bool DecodeWhole(const Json& json, int64_t minimum, int64_t maximum, std::string_view expected,
                 int64_t& out, std::string& error) {
  // Unsigned comes first because is_number_integer is true for unsigned numbers too, and one above
  // the signed range would not survive get<int64_t>. No minimum test is needed, as both callers
  // pass a negative minimum. For int32_t, 3000000000 is refused here, while 2.0 fails the integer
  // test below.
  if (json.is_number_unsigned()) {
    auto number = json.get<uint64_t>();
    if (number > static_cast<uint64_t>(maximum)) return Refuse(error, expected, json);
    out = static_cast<int64_t>(number);
    return true;
  }
  if (!json.is_number_integer()) return Refuse(error, expected, json);
  auto number = json.get<int64_t>();
  if (number < minimum || number > maximum) return Refuse(error, expected, json);
  out = number;
  return true;
}

}  // namespace

Json EncodeData(const AbstractData& data) {
  NestingGuard guard(storedRecordDepth, kStoredRecordNesting);
  Json fields = Json::object();
  for (const FieldInfo* field : data.DataFields()) {
    if (!fields.contains(field->name())) fields[field->name()] = field->Encode(data);
  }
  Json object = Json::object();
  object[kClassKey] = engine::TypeNameOf(data);
  object[kFieldsKey] = std::move(fields);
  return object;
}

std::shared_ptr<AbstractData> DecodeData(const Json& json, std::string& error) {
  NestingGuard guard(storedRecordDepth, kStoredRecordNesting);
  if (!json.is_object() || !json.contains(kClassKey) || !json[kClassKey].is_string() ||
      !json.contains(kFieldsKey) || !json[kFieldsKey].is_object()) {
    error = "expected a stored data object ({\"class\": ..., \"fields\": {...}})";
    return nullptr;
  }
  const auto& className = json[kClassKey].get_ref<const std::string&>();
  const DataClass* dataClass = DataClass::Find(className);
  if (dataClass == nullptr) {
    error = "unknown data class " + className;
    return nullptr;
  }
  std::shared_ptr<AbstractData> data = dataClass->Create();
  if (!data) {
    error = "data class " + className + " cannot be created without arguments";
    return nullptr;
  }
  const Json& fields = json[kFieldsKey];
  for (const FieldInfo* field : data->DataFields()) {
    auto stored = fields.find(field->name());
    if (stored == fields.end()) continue;
    std::string fieldError;
    if (!field->Decode(*data, *stored, fieldError)) {
      error = className + "." + field->name() + ": " + fieldError;
      return nullptr;
    }
  }
  return data;
}

Json PlainJsonOf(const AbstractData& data) { return SnapshotToJson(data.GetSnapshot()); }

Json PlainJsonNumber(double number) { return std::isfinite(number) ? Json(number) : Json(); }

Json PlainJsonNumber(float number) {
  if (!std::isfinite(number)) return Json();
  // The shortest decimal of the float, read as a double, keeps JSON readable ("0.1" rather than
  // "0.10000000149011612") and reads back to the same float.
  std::string text = FormatNumber(number);
  double widened = 0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  return Json(widened);
}

Json EncodeStoredNumber(double number) {
  if (std::isfinite(number)) return Json(number);
  // Written as text, not as the null of the plain form, so that DecodeStoredDouble can bring NaN
  // and the infinities back.
  return FormatNumber(number);
}

Json EncodeStoredNumber(float number) {
  if (std::isfinite(number)) return PlainJsonNumber(number);
  return FormatNumber(number);
}

bool DecodeStoredInt32(const Json& json, int32_t& out, std::string& error) {
  int64_t whole = 0;
  if (!DecodeWhole(json, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                   "a 32-bit integer", whole, error))
    return false;
  out = static_cast<int32_t>(whole);
  return true;
}

bool DecodeStoredInt64(const Json& json, int64_t& out, std::string& error) {
  return DecodeWhole(json, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                     "a 64-bit integer", out, error);
}

bool DecodeStoredDouble(const Json& json, double& out, std::string& error) {
  // This covers whole numbers too, so a stored 3 reads as 3.0.
  if (json.is_number()) {
    out = json.get<double>();
    return true;
  }
  if (DecodeNonFinite(json, out)) return true;
  return Refuse(error, "a number", json);
}

bool DecodeStoredFloat(const Json& json, float& out, std::string& error) {
  double number = 0;
  if (!DecodeStoredDouble(json, number, error)) return false;
  // NaN and the infinities go on to the cast, which keeps them. A finite 1e39 lies beyond FLT_MAX
  // and is refused, because a float cannot represent it and the cast would be undefined.
  if (std::isfinite(number) && std::fabs(number) > static_cast<double>(FLT_MAX))
    return Refuse(error, "a 32-bit float", json);
  out = static_cast<float>(number);
  return true;
}

bool DecodeStoredBool(const Json& json, bool& out, std::string& error) {
  // No conversion is tried: 0, 1 and "true" are refused, and out keeps its value.
  if (!json.is_boolean()) return Refuse(error, "a bool", json);
  out = json.get<bool>();
  return true;
}

bool DecodeStoredText(const Json& json, std::string& out, std::string& error) {
  // Null is not read as empty text; it is refused like any other type.
  if (!json.is_string()) return Refuse(error, "a string", json);
  out = json.get<std::string>();
  return true;
}

}  // namespace tw::common
