// The start failure popup.
#include "game/ui/flow/failed_game_view.hpp"

#include "engine/application.hpp"

namespace tw::game {

// Shows why the game could not start and lets an optional button quit it; the reason is kept even
// when there is no label to show it.
void FailedGameView::Awake() {
  PopupWrapper::Awake();
  if (engine::ui::Button* button = quitButton.get())
    button->onClick().Add([] { engine::Application::Quit(); });
}

void FailedGameView::Initialize(const std::string& reason) {
  reason_ = reason;
  if (reasonLabel) reasonLabel->SetText(reason);
}

}  // namespace tw::game
