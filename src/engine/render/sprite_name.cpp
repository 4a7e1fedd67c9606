// The process's table of sprite names.
#include "engine/render/sprite_name.hpp"

#include <functional>
#include <unordered_set>

namespace tw::engine {
namespace {

struct SpriteNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

}  // namespace

const std::string& SpriteName(std::string_view name) {
  // Never destroyed: renderers of static lifetime may read their names during program exit.
  static auto* names = new std::unordered_set<std::string, SpriteNameHash, std::equal_to<>>();
  auto found = names->find(name);
  if (found == names->end()) found = names->emplace(name).first;
  return *found;  // nodes stay where they are as the table grows
}

}  // namespace tw::engine
