// The quit popup.
#include "game/ui/flow/game_start_failed_popup.hpp"

#include "engine/application.hpp"

namespace tw::game {

// Wires the popup's button, if present, to a handler that quits the application and, despite its
// name, restarts nothing.
void GameStartFailedPopup::Awake() {
  PopupWrapper::Awake();
  if (engine::ui::Button* button = restartButton.get())
    button->onClick().Add([this] { OnrestartButtonClick(); });
}

void GameStartFailedPopup::OnrestartButtonClick() { engine::Application::Quit(); }

}  // namespace tw::game
