// What definition records read of the player's progress; the game model implements it, and
// records reach it through the host, so definitions never depend on the model.
#pragma once

#include <cstdint>

#include "engine/type_registry.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class IPlayerProgress {
  TW_REGISTER_INTERFACE(IPlayerProgress)

 public:
  virtual ~IPlayerProgress() = default;
  virtual int32_t CurrentStageIndex() const = 0;
  virtual int32_t SumOfMaxStagesReached() const = 0;
  // 1 for a hero without a record.
  virtual int32_t GetHeroLevel(int32_t heroDefId) const = 0;
  // 0 for an item without a record.
  virtual int32_t GetHeroItemLevel(int32_t heroDefId, int32_t itemDefId) const = 0;
};

}  // namespace tw::game
