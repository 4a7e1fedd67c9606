// The HUD's speed button: cycles the battle's play speed through 1×, 2× and 3× and shows it; the
// choice is kept in the player's preferences for the next launch.
#pragma once

#include <array>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class PlaySpeedButton : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(PlaySpeedButton, common::InjectableBehaviour<common::AppController>)

 public:
  static constexpr std::array<float, 3> kSpeeds{1, 2, 3};

  engine::Ref<engine::ui::Button> speedButton;
  engine::Ref<engine::ui::Label> speedLabel;

  // The next speed of the cycle after `current`; a speed beyond the cycle (a command-line
  // speed) starts it again at 1×.
  static float NextSpeed(float current);

  void OnspeedButtonClick();

 protected:
  void Awake() override;
  // The label follows the battle's speed, whoever changed it.
  void Update() override;
};

}  // namespace tw::game
