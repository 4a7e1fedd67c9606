// The end-of-game popup.
#include "game/battle/popups/end_game_view.hpp"

#include "game/battle/game.hpp"

namespace tw::game {

void EndGameView::OnstartButtonClick() {
  if (Game* battle = game()) battle->BeginNewGame();
  OnClosePopup();
}

}  // namespace tw::game
