// Conversions between JSON, as the hosted database and the local store deliver it, and snapshot
// values.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "common/data/value.hpp"

namespace tw::common {

// JSON that has no snapshot form (binary data, nesting deeper than kMaxJsonDepth).
class JsonValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deeper trees are refused rather than risk the stack; real data nests a handful of levels.
inline constexpr size_t kMaxJsonDepth = 256;

// Whether no array or object in `json` lies deeper than `limit` levels, found without recursion;
// copying or writing deeper JSON recurses in the JSON library itself.
bool JsonDepthWithin(const nlohmann::ordered_json& json, size_t limit = kMaxJsonDepth);

// null -> null, strings -> text, booleans -> bool, whole numbers -> 64-bit integer (a whole
// number above the 64-bit signed range becomes the nearest floating number), numbers with a
// fraction -> floating number, arrays -> list, objects -> nested snapshot with keys in order.
Value ValueFromJson(const nlohmann::ordered_json& json);
// The object's members as a snapshot; throws JsonValueError when `json` is not an object.
Snapshot SnapshotFromJson(const nlohmann::ordered_json& json);

// The reverse; typed values write their plain form (records as objects of their fields) and
// numbers JSON cannot hold (NaN, infinities) become null.
nlohmann::ordered_json ValueToJson(const Value& value);
nlohmann::ordered_json SnapshotToJson(const Snapshot& snapshot);

// The compact JSON text, for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Value& value);
std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot);

}  // namespace tw::common
