// The popup that tells the player the game could not start, and why.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class FailedGameView : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(FailedGameView, PopupWrapper<common::AppController>)

 public:
  // The line that says what went wrong; the popup's own text stays above it.
  engine::Ref<engine::ui::Label> reasonLabel;
  // Optional: quits the game, which cannot go on without what failed to load.
  engine::Ref<engine::ui::Button> quitButton;

  // Shows the reason under the popup's message, so that a player can report it.
  void Initialize(const std::string& reason);
  const std::string& reason() const { return reason_; }

 protected:
  void Awake() override;

 private:
  std::string reason_;
};

}  // namespace tw::game
