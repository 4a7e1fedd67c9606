// The HUD's pause button: stops or resumes the battle, its icon showing what a tap will do.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class PauseButton : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(PauseButton, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> pauseButton;
  engine::Ref<engine::ui::Image> icon;
  std::string pauseArt;   // shown while the battle runs
  std::string resumeArt;  // shown while it is paused

  // Flips the battle's paused flag.
  void OnpauseButtonClick();

 protected:
  void Awake() override;
  // The icon follows the flag, which the screens that pause the battle also set.
  void Update() override;
};

}  // namespace tw::game
