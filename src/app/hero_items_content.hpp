// The hero items screen's content: the full popup, the hero card and the item row, as an editor
// would hold them, registered as templates of the world.
#pragma once

#include <string>
#include <vector>

#include "engine/world.hpp"

namespace tw::app {

inline constexpr const char* kHeroItemsViewTemplate = "HeroItemsView";
inline constexpr const char* kHeroCardTemplate = "HeroCard";
inline constexpr const char* kHeroItemRowTemplate = "HeroItemRow";

// The art the screen picks from by asset name.
const std::vector<std::string>& HeroPortraitSprites();
const std::vector<std::string>& HeroItemSprites();

void RegisterHeroItemsTemplates(engine::World& world);

}  // namespace tw::app
