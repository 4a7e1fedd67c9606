// Sorting layers kept per world.
#include "engine/render/sorting_layers.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// Turns layer names into draw positions by searching one list without duplicates, where a name's
// index is its place.
SortingLayers& SortingLayers::Of(World& world) { return world.services().Get<SortingLayers>(); }

SortingLayers::SortingLayers() : names_{std::string(kDefault)} {}

void SortingLayers::Set(const std::vector<std::string>& names) {
  names_.assign(1, std::string(kDefault));
  // The first mention of a name fixes its place: {"Back", "Default", "Back", "Front"} gives
  // Default 0, Back 1, Front 2.
  for (const std::string& name : names)
    if (std::ranges::find(names_, name) == names_.end()) names_.push_back(name);
  // A name still missing from the new list is warned about once more.
  reportedUnknown_.clear();
  ++version_;
}

int SortingLayers::IndexOf(std::string_view name) {
  auto found = std::ranges::find(names_, name);
  if (found != names_.end()) return static_cast<int>(found - names_.begin());
  if (std::ranges::find(reportedUnknown_, name) == reportedUnknown_.end()) {
    log::Warning("There is no sorting layer \"{}\"; drawing in \"{}\"", name, kDefault);
    reportedUnknown_.emplace_back(name);
  }
  return 0;
}

}  // namespace tw::engine
