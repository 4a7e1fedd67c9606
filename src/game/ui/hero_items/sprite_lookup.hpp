// Sprites of the screens are art paths; an asset name picks the first whose file stem matches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

// "art/heroes/hero_mage_1.svg" is named "hero_mage_1"; empty when no sprite has that name.
std::string FindSpriteNamed(const std::vector<std::string>& sprites, std::string_view name);

}  // namespace tw::game
