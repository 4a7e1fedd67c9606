// The JSON form of data objects: the local store's typed form (each object with its class, so
// that reading recreates it) and the plain form (an object of public fields).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tw::common {

class AbstractData;

// {"class": full class name, "fields": {field name: stored value, ...}}, fields in field order.
nlohmann::ordered_json EncodeData(const AbstractData& data);

// Recreates an object of the stored class (which must be registered and creatable) and reads
// every stored field of it; a field the store lacks keeps its initial value, keys that name no
// field are ignored. Returns null with `error` naming the class, the field and the fault.
std::shared_ptr<AbstractData> DecodeData(const nlohmann::ordered_json& json, std::string& error);

// The public fields as a JSON object, records nested as objects, in field order.
nlohmann::ordered_json PlainJsonOf(const AbstractData& data);

// Numbers: the plain form writes the shortest decimal that reads back to the same number (null
// for numbers JSON cannot hold); the stored form keeps non-finite numbers as "NaN", "Infinity"
// and "-Infinity".
nlohmann::ordered_json PlainJsonNumber(double number);
nlohmann::ordered_json PlainJsonNumber(float number);
nlohmann::ordered_json EncodeStoredNumber(double number);
nlohmann::ordered_json EncodeStoredNumber(float number);

// Strict readers of stored plain values: the JSON type must fit and numbers must be in range.
bool DecodeStoredInt32(const nlohmann::ordered_json& json, int32_t& out, std::string& error);
bool DecodeStoredInt64(const nlohmann::ordered_json& json, int64_t& out, std::string& error);
bool DecodeStoredFloat(const nlohmann::ordered_json& json, float& out, std::string& error);
bool DecodeStoredDouble(const nlohmann::ordered_json& json, double& out, std::string& error);
bool DecodeStoredBool(const nlohmann::ordered_json& json, bool& out, std::string& error);
bool DecodeStoredText(const nlohmann::ordered_json& json, std::string& out, std::string& error);

}  // namespace tw::common
