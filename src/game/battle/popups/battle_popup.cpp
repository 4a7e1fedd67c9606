// Button wiring shared by the battle's popups.
#include "game/battle/popups/battle_popup.hpp"

#include "game/battle/game.hpp"

namespace tw::game {

void BattlePopup::Awake() {
  PopupWrapper::Awake();
  if (engine::ui::Button* target = button().get())
    target->onClick().Add([this] {
      if (IsClosing()) return;
      OnButtonClick();
    });
}

Game* BattlePopup::game() const { return common::ExtensionOf<Game>(app()); }

}  // namespace tw::game
