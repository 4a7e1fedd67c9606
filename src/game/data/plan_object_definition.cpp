// Plan object roles and the parsed placeable-on list.
#include "game/data/plan_object_definition.hpp"

#include <algorithm>

#include "common/data/field_binding.hpp"
#include "game/data/data_error.hpp"
#include "game/data/id_list.hpp"

namespace tw::game {

// Derives a plan object's board role and the ids it may be placed on from the raw fields of its
// record. The role is worked out on each call, while IsPlaceableOnId parses its text once and
// caches the result, which IsPlaceableOn then searches. A change to is_placeable_on_id after that
// first use has no effect on the cached list.
TW_DATA_FIELDS_BINDING(PlanObjectDefinition)

TileContentType PlanObjectDefinition::Type() const {
  if (ae_type == Entrance_AT_Type) return TileContentType::SpawnPoint;
  if (ae_type == Exit_AE_Type) return TileContentType::Destination;
  if (ae_type == HeroSlot_AE_Type) return TileContentType::Hero;
  if (IsBlocker()) return TileContentType::Wall;
  return TileContentType::Empty;
}

const std::vector<int32_t>& PlanObjectDefinition::IsPlaceableOnId() const {
  if (_isPlaceableOnId) return *_isPlaceableOnId;
  IdListParse parsed;
  if (is_placeable_on_id.size() == 1) {
    // One character is one id; a lone "," is unreadable rather than two empty pieces.
    int32_t id = 0;
    if (ParseId(is_placeable_on_id, id))
      parsed.ids.push_back(id);
    else
      parsed.unreadable.push_back(is_placeable_on_id);
  } else {
    parsed = ParseIdList(is_placeable_on_id);
  }
  for (const std::string& piece : parsed.unreadable)
    LogDataError(
        "plan object {} has is_placeable_on_id \"{}\" whose piece \"{}\" is not an integer; it is "
        "skipped",
        def_id, is_placeable_on_id, piece);
  // An empty result is cached too: the optional tells "parsed, no ids" from "not parsed yet", so
  // later calls do not log the same pieces again.
  _isPlaceableOnId = std::move(parsed.ids);
  return *_isPlaceableOnId;
}

bool PlanObjectDefinition::IsPlaceableOn(int32_t defId) const {
  const auto& ids = IsPlaceableOnId();
  return std::find(ids.begin(), ids.end(), defId) != ids.end();
}

}  // namespace tw::game
