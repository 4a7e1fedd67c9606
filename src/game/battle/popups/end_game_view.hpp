// The popup after a defeat: its button starts the stage the model now names.
#pragma once

#include "game/battle/popups/battle_popup.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class EndGameView : public BattlePopup {
  TW_REGISTER_CLASS(EndGameView, PopupWrapper<common::AppController>)

 public:
  // The only way into a stage from here: the back key leaves it open.
  EndGameView() { closedByBackKey = false; }

  engine::Ref<engine::ui::Button> startButton;

  void OnstartButtonClick();

 protected:
  engine::Ref<engine::ui::Button> button() const override { return startButton; }
  void OnButtonClick() override { OnstartButtonClick(); }
};

}  // namespace tw::game
