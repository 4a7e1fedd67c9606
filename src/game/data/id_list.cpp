// Parsing comma-separated id lists with the binding's own integer rules.
#include "game/data/id_list.hpp"

#include <limits>

#include "common/data/conversion.hpp"

namespace tw::game {

// Turns text such as "3,12" into 32-bit ids, one piece at a time. ParseIdList cuts at the commas
// and hands each piece to ParseId, which reads into 64 bits first so that 2147483648 is refused
// instead of wrapping.
bool ParseId(std::string_view piece, int32_t& out) {
  int64_t value = 0;
  std::string error;
  if (!common::ParseInteger(piece, value, error)) return false;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(value);
  return true;
}

IdListParse ParseIdList(std::string_view text) {
  IdListParse result;
  if (text.empty()) return result;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view piece = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    int32_t id = 0;
    if (ParseId(piece, id)) result.ids.push_back(id);
    else result.unreadable.emplace_back(piece);
    // The piece after the last comma is handled before leaving, so "3," gives id 3 and one empty
    // piece.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return result;
}

}  // namespace tw::game
