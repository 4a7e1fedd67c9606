// The HUD's sound button: mutes or unmutes every named sound of the game, its icon showing which;
// the choice outlives the launch.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class SoundToggleButton : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(SoundToggleButton, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> soundButton;
  engine::Ref<engine::ui::Image> icon;
  std::string soundOnArt;
  std::string soundOffArt;

  bool muted() const { return muted_; }
  // Flips between muted and not; every sound of the sounds manager follows, and the next launch
  // starts the same way.
  void OnsoundButtonClick();

 protected:
  // Starts muted when the player left it muted.
  void Awake() override;
  // The sounds follow the button from the first frame.
  void Start() override;

 private:
  void ApplyToSounds();
  void ShowState();

  bool muted_ = false;
};

}  // namespace tw::game
