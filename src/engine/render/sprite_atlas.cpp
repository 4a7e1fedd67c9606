// Sprite lookups by file name.
#include "engine/render/sprite_atlas.hpp"

#include <filesystem>
#include <system_error>

#include "engine/resources.hpp"

namespace tw::engine {

// Answers from a cache; a miss probes the disk and stores the outcome, failures too, so a file
// added later stays unseen.
const std::string& SpriteAtlas::GetSprite(std::string_view name) const {
  auto found = found_.find(name);
  if (found != found_.end()) return found->second;
  std::string art = folder_ + "/" + std::string(name) + ".svg";
  std::error_code error;
  // A slash makes the name count as missing, without touching the disk.
  bool exists = !name.empty() && name.find('/') == std::string_view::npos &&
                std::filesystem::is_regular_file(Resources::Path(art), error);
  return found_.emplace(std::string(name), exists ? art : std::string()).first->second;
}

}  // namespace tw::engine
