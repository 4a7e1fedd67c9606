// The row of cards below the board: once the game has started, the cards the player has placed
// already are taken out of it.
#pragma once

#include <vector>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "game/type_module.hpp"
#include "game/ui/cards/cell_static.hpp"

namespace tw::game {

class CardsRowView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(CardsRowView, common::InjectableBehaviour<common::AppController>)

 public:
  std::vector<engine::Ref<CellStatic>> cards;

  // Removes the cards the model records as placed; true once the model could be asked.
  bool RemovePlacedCards();

 protected:
  // Until the host has started (the model is read then), once.
  void Update() override;

 private:
  bool filtered_ = false;
};

}  // namespace tw::game
