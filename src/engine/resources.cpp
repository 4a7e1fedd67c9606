// The content folder, kept with the current world.
#include "engine/resources.hpp"

#include "engine/world.hpp"

namespace tw::engine {
namespace {
// Keeps the root folder as a service of the current world, asked for anew on each call, so the
// answer follows whichever world is current.
struct ResourceState {
  std::filesystem::path root = ".";
};
ResourceState& state() { return World::Current().services().Get<ResourceState>(); }
}  // namespace

const std::filesystem::path& Resources::root() { return state().root; }

void Resources::SetRoot(std::filesystem::path root) { state().root = std::move(root); }

std::filesystem::path Resources::Path(std::string_view name) {
  std::filesystem::path path(name);
  // An absolute path does not consult the world.
  return path.is_absolute() ? path : state().root / path;
}

}  // namespace tw::engine
