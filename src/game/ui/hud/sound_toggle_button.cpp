// Muting goes through the sounds manager, one named sound at a time; the choice is kept in the
// player's preferences.
#include "game/ui/hud/sound_toggle_button.hpp"

#include "common/preferences/player_preferences.hpp"
#include "common/sounds/sounds_manager.hpp"
#include "engine/world.hpp"

namespace tw::game {

void SoundToggleButton::Awake() {
  if (soundButton) soundButton->onClick().Add([this] { OnsoundButtonClick(); });
  muted_ = common::PlayerPreferences::Of(world()).muted();
  ShowState();
}

void SoundToggleButton::Start() { ApplyToSounds(); }

void SoundToggleButton::OnsoundButtonClick() {
  muted_ = !muted_;
  common::PlayerPreferences::Of(world()).SetMuted(muted_);
  ApplyToSounds();
  ShowState();
}

void SoundToggleButton::ApplyToSounds() {
  if (auto* sounds = common::ExtensionOf<common::SoundsManager>(app())) {
    for (const auto& [name, source] : sounds->_audioSources) {
      if (muted_)
        sounds->MuteSound(name);
      else
        sounds->UnmuteSound(name);
    }
  }
}

void SoundToggleButton::ShowState() {
  if (icon) icon->SetSprite(muted_ ? soundOffArt : soundOnArt);
}

}  // namespace tw::game
