// Comma-separated id lists of the definitions ("3,12"): the stage's waves and the plan objects a
// plan object may be placed on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

struct IdListParse {
  std::vector<int32_t> ids;          // the pieces that parsed, in order
  std::vector<std::string> unreadable;  // the pieces that did not, as written
  bool ok() const { return unreadable.empty(); }
};

// Splits at every "," and parses each piece as a signed decimal 32-bit integer with white space
// allowed around it. An empty text gives an empty list; an empty piece is unreadable.
IdListParse ParseIdList(std::string_view text);

// One piece as ParseIdList reads it.
bool ParseId(std::string_view piece, int32_t& out);

}  // namespace tw::game
