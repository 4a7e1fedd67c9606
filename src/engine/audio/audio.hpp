// The world's sound output: the audio device, opened on first use, and the clips loaded so far.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tw::engine {

class World;

// A sound decoded once into the device's format (WAV or OGG files).
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float seconds() const { return seconds_; }

 private:
  friend class Audio;
  struct Samples;
  AudioClip(std::string name, std::unique_ptr<Samples> samples, float seconds);

  std::string name_;
  std::unique_ptr<Samples> samples_;
  float seconds_ = 0;
};

// One playing of a clip. Mixer channels are reused once a sound ends, so a voice remembers
// which playing it was and stops reading as playing when its channel moves on.
struct Voice {
  int channel = -1;
  uint64_t playing = 0;
  explicit operator bool() const { return channel >= 0; }
};

class Audio {
 public:
  // The audio of `world`, made on first use; the device opens when a sound first needs it.
  static Audio& Of(World& world);

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the device the first time it is asked; when that fails it says so in one warning line
  // and every later call stays silent.
  bool Open();
  bool isOpen() const { return device_ != nullptr; }

  // The clip of this resource name ("sounds/coin.wav", under Resources::root()), loaded on first
  // use and kept. Null when the file is missing or unreadable (one error line naming the file,
  // however often it is asked for) and when there is no device.
  const AudioClip* Clip(std::string_view name);

  // Starts `clip` at `volume` (0 to 1), looping until stopped if asked; no voice when there is
  // no device or every channel is busy.
  Voice Play(const AudioClip& clip, float volume, bool loop);
  bool IsPlaying(Voice voice) const;
  void Stop(Voice voice);
  void SetVolume(Voice voice, float volume);
  // The volume the voice plays at (0 to 1); 0 once it no longer plays.
  float Volume(Voice voice) const;

 private:
  struct Device;
  bool Owns(Voice voice) const;

  std::unique_ptr<Device> device_;
  bool triedToOpen_ = false;
  // Failed loads stay as null entries so that each is reported once.
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace tw::engine
