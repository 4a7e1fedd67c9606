// Muting goes through the sounds manager, one named sound at a time.
#include "game/ui/hud/sound_toggle_button.hpp"

#include "common/sounds/sounds_manager.hpp"

namespace tw::game {

void SoundToggleButton::Awake() {
  if (soundButton) soundButton->onClick().Add([this] { OnsoundButtonClick(); });
  ShowState();
}

void SoundToggleButton::OnsoundButtonClick() {
  _muted = !_muted;
  if (auto* sounds = app() ? app()->GetExtension<common::SoundsManager>() : nullptr) {
    for (const auto& [name, source] : sounds->_audioSources) {
      if (_muted)
        sounds->MuteSound(name);
      else
        sounds->UnmuteSound(name);
    }
  }
  ShowState();
}

void SoundToggleButton::ShowState() {
  if (icon) icon->SetSprite(_muted ? soundOffArt : soundOnArt);
}

}  // namespace tw::game
