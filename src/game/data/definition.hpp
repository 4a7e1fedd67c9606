// The base of every definition record: its two numbers and lookups of other records through the
// host's definitions registry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/data/abstract_data.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class IPlayerProgress;

// The records of one kind as the definitions container holds them; no list until bound.
template <typename R>
using RecordList = std::optional<std::vector<std::shared_ptr<R>>>;

class Definition : public common::AbstractData {
 public:
  int32_t id = 0;  // a second number of each source row; never read by the game
  int32_t def_id = 0;
  TW_DATA_FIELDS(Definition, common::AbstractData, id, def_id)

  // The same lookups as DefinitionsManager's, answered by the host's registry; none without a
  // host or registry. Defined in definitions_manager.hpp, which callers include.
  template <typename T>
  std::shared_ptr<T> GetDefinition(int32_t defId) const;
  template <typename T>
  const std::vector<std::shared_ptr<T>>* GetDefinitions() const;

  // The player's progress as the host's game model reports it, or null without one.
  const IPlayerProgress* playerProgress() const;
};

}  // namespace tw::game
