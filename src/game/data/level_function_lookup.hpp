// One stat's level function as a record or the model looks it up: kept once found, a missing one
// reported once.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/data/level_function_definition.hpp"

namespace tw::game {

class LevelFunctionLookup {
 public:
  explicit LevelFunctionLookup(std::string_view stat) : stat_(stat) {}

  // The first function with this stat in `functions` (a registry's list, or null). While there is
  // none it is searched again on every call, so that data arriving later is still picked up;
  // `reportMissing` runs on the first call that finds none, and never again.
  template <typename Report>
  const LevelFunctionDefinition* Get(
      const std::vector<std::shared_ptr<LevelFunctionDefinition>>* functions,
      Report&& reportMissing) const {
    if (!found_) found_ = LevelFunctionDefinition::Find(functions, stat_);
    if (!found_ && !reported_) {
      reported_ = true;
      reportMissing();
    }
    return found_.get();
  }

 private:
  std::string_view stat_;
  mutable std::shared_ptr<LevelFunctionDefinition> found_;
  mutable bool reported_ = false;
};

}  // namespace tw::game
