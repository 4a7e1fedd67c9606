// One entry of the hero list: the hero definition a card shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/data/hero_definition.hpp"

namespace tw::game {

class HeroItemListData {
 public:
  explicit HeroItemListData(std::shared_ptr<const HeroDefinition> definition)
      : definition(std::move(definition)) {}

  const std::string& Name() const { return definition->name; }
  int32_t DefId() const { return definition->def_id; }
  const std::string& AssetName() const { return definition->asset_name; }

  std::shared_ptr<const HeroDefinition> definition;  // never null
};

}  // namespace tw::game
