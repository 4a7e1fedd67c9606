// The battle's popups: each has one button whose handler acts and then closes the popup.
#pragma once

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/popup_wrapper.hpp"

namespace tw::game {

class Game;

// Wires `button` to OnButtonClick when the popup is first activated; closing goes through the
// popup's own close, so the closing animation plays and a second press does nothing.
class BattlePopup : public PopupWrapper<common::AppController> {
 protected:
  void Awake() override;
  virtual engine::Ref<engine::ui::Button> button() const = 0;
  virtual void OnButtonClick() = 0;
  // The host's battle controller, or null.
  Game* game() const;
};

}  // namespace tw::game
