// The start popup.
#include "game/battle/popups/start_game_view.hpp"

#include <fmt/format.h>

#include "game/battle/game.hpp"

namespace tw::game {

// Decides once per call whether a battle may start; a board error takes precedence over a stage
// error, and only one of them is shown.
void StartGameView::Initialize() {
  Game* battle = game();
  std::string reason = !battle                         ? std::string()
                       : !battle->boardError().empty() ? battle->boardError()
                                                       : battle->stageError();
  bool canStart = battle != nullptr && reason.empty();
  if (startButton) startButton->SetInteractable(canStart);
  // Without a battle controller the reason is empty, so the label gets the general sentence alone,
  // with no line break after it.
  if (!canStart && messageLabel)
    messageLabel->SetText(reason.empty() ? std::string(kCannotPrepare)
                                         : fmt::format("{}\n{}", kCannotPrepare, reason));
}

void StartGameView::OnstartButtonClick() {
  if (Game* battle = game()) battle->BeginNewGame();
  OnClosePopup();
}

}  // namespace tw::game
