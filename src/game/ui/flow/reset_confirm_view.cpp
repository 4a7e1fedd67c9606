// The reset confirmation.
#include "game/ui/flow/reset_confirm_view.hpp"

#include "game/battle/game.hpp"
#include "game/model/game_model.hpp"

namespace tw::game {

// Holds the battle paused while the popup is open, and on yes resets the progress, begins a new
// battle and closes, which ends the pause.
void ResetConfirmView::Awake() {
  PopupWrapper::Awake();
  if (engine::ui::Button* button = yesButton.get())
    button->onClick().Add([this] {
      // A second tap while the popup is closing must not reset again.
      if (!IsClosing()) OnyesButtonClick();
    });
}

void ResetConfirmView::OnOpenPopup(common::PopupArgs args) {
  PopupWrapper::OnOpenPopup(args);
  if (Game* battle = game()) battle->Pause(true);
}

void ResetConfirmView::OnClosePopup() {
  PopupWrapper::OnClosePopup();
  if (Game* battle = game()) battle->Pause(false);
}

void ResetConfirmView::OnyesButtonClick() {
  // The progress is reset first, so that the new battle does not begin from the old one.
  if (GameModel* model = common::ExtensionOf<GameModel>(app())) model->Reset();
  if (Game* battle = game()) battle->BeginNewGame();
  OnClosePopup();
}

Game* ResetConfirmView::game() const { return common::ExtensionOf<Game>(app()); }

}  // namespace tw::game
