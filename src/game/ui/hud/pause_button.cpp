// Pausing goes through the battle controller.
#include "game/ui/hud/pause_button.hpp"

#include "game/battle/game.hpp"

namespace tw::game {

// Turns a tap into a flip of the battle's paused flag and, each frame, picks the icon from that
// flag.
void PauseButton::Awake() {
  if (pauseButton) pauseButton->onClick().Add([this] { OnpauseButtonClick(); });
}

void PauseButton::OnpauseButtonClick() {
  if (Game* game = common::ExtensionOf<Game>(app())) game->Pause(!game->paused());
}

void PauseButton::Update() {
  Game* game = common::ExtensionOf<Game>(app());
  if (!icon) return;
  // With no battle the pause art is shown, as for a running one.
  const std::string& art = game && game->paused() ? resumeArt : pauseArt;
  if (icon->sprite() != art) icon->SetSprite(art);
}

}  // namespace tw::game
