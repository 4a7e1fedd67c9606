// A popup that offers only to quit the game, for a start that cannot go on.
#pragma once

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameStartFailedPopup : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(GameStartFailedPopup, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> restartButton;

  // Quits the application.
  void OnrestartButtonClick();

 protected:
  void Awake() override;
};

}  // namespace tw::game
