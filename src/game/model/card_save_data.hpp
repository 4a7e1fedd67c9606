// One card placed on the board, as the game model records it.
#pragma once

#include <memory>

#include "common/data/abstract_data.hpp"
#include "game/data/card_data.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class CardSaveData : public common::AbstractData {
 public:
  std::shared_ptr<CardData> data;
  TW_DATA_FIELDS(CardSaveData, common::AbstractData, data)
};

}  // namespace tw::game
