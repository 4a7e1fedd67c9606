// A component that plays one sound clip of the content, by resource name.
#pragma once

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/component.hpp"

namespace tw::engine {

class AudioSource : public Component {
 public:
  // Resource name of the clip ("sounds/coin.wav"); read when Play is called.
  std::string clip;
  // Whether Play repeats the clip until stopped; read when Play is called.
  bool loop = false;

  // Starts the clip from its beginning, stopping the previous playing. A clip that cannot be
  // loaded is silent (the audio logs it once); a muted source plays silently, so unmuting it
  // mid-way is heard from there on.
  void Play();
  void Stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  // 0 (silent) to 1; applies at once to a sound that is playing.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

 protected:
  // A source that goes away or is disabled stops its sound.
  void OnDisable() override;

 private:
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  float volume_ = 1;
  bool mute_ = false;
  Voice voice_;
};

}  // namespace tw::engine
