// Asks before a reset: the battle is paused while it is open; yes starts a new run.
#pragma once

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class Game;

class ResetConfirmView : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(ResetConfirmView, PopupWrapper<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> yesButton;

  // Base open, then the battle pauses.
  void OnOpenPopup(common::PopupArgs args) override;
  // Base close, then the battle resumes; declining through a close button resumes it too.
  void OnClosePopup() override;
  // Resets the progress, begins the new run's stage and closes.
  void OnyesButtonClick();

 protected:
  void Awake() override;

 private:
  Game* game() const;
};

}  // namespace tw::game
