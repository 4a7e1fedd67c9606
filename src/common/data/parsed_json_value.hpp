// Snapshot values straight from a node of a simdjson document, without a JSON library tree.
#pragma once

#include <simdjson.h>

#include "common/data/value.hpp"

namespace tw::common {

// The same values, errors and key order as ValueFromJson and SnapshotFromJson (json_value.hpp)
// give for the JSON library's parse of the same text: a repeated key keeps its first place and
// its last value, non-negative whole numbers above the 64-bit signed range become the nearest
// floating number.
Value ValueFromParsedJson(simdjson::dom::element element);
// Throws JsonValueError when `element` is not an object.
Snapshot SnapshotFromParsedJson(simdjson::dom::element element);

}  // namespace tw::common
