// The speed cycle and its label.
#include "game/ui/hud/play_speed_button.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/preferences/player_preferences.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"

namespace tw::game {

// Picks the first speed strictly above the current one, wrapping to the front: 1 gives 2, 3 gives
// 1, and 1.5 gives 2. A tap applies the result to the battle and stores it in the preferences,
// while Update rewrites the label only when its text differs.
float PlaySpeedButton::NextSpeed(float current) {
  auto next =
      std::find_if(kSpeeds.begin(), kSpeeds.end(), [current](float s) { return s > current; });
  return next == kSpeeds.end() ? kSpeeds.front() : *next;
}

void PlaySpeedButton::Awake() {
  if (speedButton) speedButton->onClick().Add([this] { OnspeedButtonClick(); });
}

void PlaySpeedButton::OnspeedButtonClick() {
  Game* game = common::ExtensionOf<Game>(app());
  if (!game) return;
  game->playSpeed = NextSpeed(game->playSpeed);
  common::PlayerPreferences::Of(world()).SetPlaySpeed(game->playSpeed);
}

void PlaySpeedButton::Update() {
  Game* game = common::ExtensionOf<Game>(app());
  if (!game || !speedLabel) return;
  // The g format drops trailing zeros: 2.0 reads "2×", 1.5 reads "1.5×".
  std::string text = fmt::format("{:g}\u00d7", game->playSpeed);
  if (text != speedLabel->text()) speedLabel->SetText(std::move(text));
}

}  // namespace tw::game
