// A kind of object that stands on a board cell: its role on the board and the plan objects a
// card may place it on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/definition.hpp"
#include "game/data/tile_content_type.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class PlanObjectDefinition : public Definition {
 public:
  static constexpr std::string_view Entrance_AT_Type = "entrance";
  static constexpr std::string_view Exit_AE_Type = "exit";
  static constexpr std::string_view HeroSlot_AE_Type = "hero_slot";
  static constexpr std::string_view CurrencyDropMultiply_AE_Type = "currency_drop_multiply";
  static constexpr std::string_view CurrencyDropAdd_AE_Type = "currency_drop_add";

  std::string asset_name;
  int32_t is_blocker = 0;
  std::string ae_type;
  std::string is_placeable_on_id;  // comma-separated plan-object def_ids
  int32_t has_ae = 0;
  int32_t ae_timer = 0;
  std::string ae_trigger;
  int32_t ae_id = 0;  // for a hero slot: the def_id of the hero standing on it
  int32_t ae_amount = 0;
  TW_DATA_FIELDS(PlanObjectDefinition, Definition, asset_name, is_blocker, ae_type,
                 is_placeable_on_id, has_ae, ae_timer, ae_trigger, ae_id, ae_amount)

  bool IsBlocker() const { return is_blocker == 1; }
  bool HasAdditionalEffect() const { return has_ae == 1; }
  // Entrance, exit and hero slot win over the blocker flag; exact, case-sensitive texts.
  TileContentType Type() const;
  // Parsed on first use and kept. A piece that is not an integer is a data error, logged with
  // this record's def_id; the list then holds the pieces that parsed.
  const std::vector<int32_t>& IsPlaceableOnId() const;
  bool IsPlaceableOn(int32_t defId) const;

 private:
  [[maybe_unused]] static constexpr std::string_view EnemyDies_AE_Trigger = "enemy_dies";

  mutable std::optional<std::vector<int32_t>> _isPlaceableOnId;
};

}  // namespace tw::game
