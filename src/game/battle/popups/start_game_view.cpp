// The start popup.
#include "game/battle/popups/start_game_view.hpp"

#include <fmt/format.h>

#include "game/battle/game.hpp"

namespace tw::game {

void StartGameView::Initialize() {
  Game* battle = game();
  bool canStart = battle != nullptr && battle->boardError().empty();
  if (startButton) startButton->SetInteractable(canStart);
  if (!canStart && messageLabel)
    messageLabel->SetText(battle ? fmt::format("{}\n{}", kCannotPrepare, battle->boardError())
                                 : std::string(kCannotPrepare));
}

void StartGameView::OnstartButtonClick() {
  if (Game* battle = game()) battle->BeginNewGame();
  OnClosePopup();
}

}  // namespace tw::game
