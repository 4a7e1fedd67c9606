// Playing, stopping and muting one clip through the world's audio.
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace tw::engine {

// Each source follows one voice at a time. Play stops the old one before it asks for the clip, so
// a failed load leaves silence.
void AudioSource::Play() {
  Audio& audio = Audio::Of(world());
  audio.Stop(voice_);
  voice_ = {};
  if (const AudioClip* loaded = audio.Clip(clip))
    voice_ = audio.Play(*loaded, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
  if (!voice_) return;
  Audio::Of(world()).Stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const { return voice_ && Audio::Of(world()).IsPlaying(voice_); }

void AudioSource::SetVolume(float volume) {
  // An input of 1.5 is stored as 1. While muted the stored value still changes, but the voice
  // keeps getting 0.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) Audio::Of(world()).SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_) Audio::Of(world()).SetVolume(voice_, EffectiveVolume());
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace tw::engine
