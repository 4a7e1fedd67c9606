// Matching art paths to asset names by file stem.
#include "game/ui/hero_items/sprite_lookup.hpp"

#include <algorithm>
#include <filesystem>

namespace tw::game {

std::string FindSpriteNamed(const std::vector<std::string>& sprites, std::string_view name) {
  auto found = std::find_if(sprites.begin(), sprites.end(), [name](const std::string& sprite) {
    return std::filesystem::path(sprite).stem() == name;
  });
  return found == sprites.end() ? std::string() : *found;
}

}  // namespace tw::game
