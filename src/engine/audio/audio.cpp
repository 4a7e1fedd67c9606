// The audio device and clips over SDL_mixer, opened with the first sound; the mixer's channels are
// shared by every world of the process, so which voice plays on a channel is kept process-wide.
#include "engine/audio/audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/audio/mixer_library.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for a busy battle; a sound that finds every channel busy is skipped.
constexpr int kMixerChannels = 32;

// Who started what is on each mixer channel. Main thread only, like all of SDL_mixer's calls
// here; the mixer's own thread is never asked.
struct ChannelOwner {
  const Audio* audio = nullptr;
  uint64_t playing = 0;
};
std::vector<ChannelOwner>& ChannelOwners() {
  static std::vector<ChannelOwner> owners;
  return owners;
}
uint64_t NextPlaying() {
  static uint64_t last = 0;
  return ++last;
}

// The mixer, once a device has been opened with it.
const MixerLibrary& Mix() { return *Mixer(); }

int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

float LengthInSeconds(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix().QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  auto bytesPerFrame = static_cast<float>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  return static_cast<float>(chunk.alen) / bytesPerFrame / static_cast<float>(frequency);
}

}  // namespace

struct AudioClip::Samples {
  ~Samples() { Mix().FreeChunk(chunk); }
  Mix_Chunk* chunk = nullptr;
};

AudioClip::AudioClip(std::string name, std::unique_ptr<Samples> samples, float seconds)
    : name_(std::move(name)), samples_(std::move(samples)), seconds_(seconds) {}

AudioClip::~AudioClip() = default;

// SDL counts the users of its audio subsystem and SDL_mixer those of its open device, so every
// world may open and close its own.
struct Audio::Device {
  ~Device() {
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

Audio& Audio::Of(World& world) { return world.services().Get<Audio>(); }

Audio::Audio() = default;

Audio::~Audio() {
  // Sounds still playing go before their samples, and the samples before the device.
  auto& owners = ChannelOwners();
  for (size_t channel = 0; channel < owners.size(); ++channel) {
    if (owners[channel].audio != this) continue;
    Mix().HaltChannel(static_cast<int>(channel));
    owners[channel] = {};
  }
  clips_.clear();
}

bool Audio::Open() {
  if (device_ || triedToOpen_) return device_ != nullptr;
  triedToOpen_ = true;
  std::string error;
  const MixerLibrary* mixer = Mixer(&error);
  if (!mixer) {
    log::Warning("Sound is off: {}.", error);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning("Sound is off: the audio system could not start ({}).", SDL_GetError());
    return false;
  }
  if (mixer->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    log::Warning("Sound is off: the audio device could not be opened ({}).", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = std::make_unique<Device>();
  if (mixer->AllocateChannels(-1) < kMixerChannels) mixer->AllocateChannels(kMixerChannels);
  ChannelOwners().resize(static_cast<size_t>(mixer->AllocateChannels(-1)));
  return true;
}

const AudioClip* Audio::Clip(std::string_view name) {
  std::string key(name);
  if (auto found = clips_.find(key); found != clips_.end()) return found->second.get();
  std::unique_ptr<AudioClip>& entry = clips_[key];
  std::string path = Resources::Path(name).string();
  if (!Open()) {
    // Nothing can be decoded without a device, but a missing file is still worth saying.
    if (!std::ifstream(path))
      log::Error("Could not load the sound {}: the file cannot be read.", path);
    return nullptr;
  }
  Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!chunk) {
    log::Error("Could not load the sound {}: {}", path, Mix_GetError());
    return nullptr;
  }
  auto samples = std::make_unique<AudioClip::Samples>();
  samples->chunk = chunk;
  float seconds = LengthInSeconds(*chunk);
  entry.reset(new AudioClip(key, std::move(samples), seconds));
  return entry.get();
}

Voice Audio::Play(const AudioClip& clip, float volume, bool loop) {
  if (!device_) return {};
  int channel = Mix().PlayChannelTimed(-1, clip.samples_->chunk, loop ? -1 : 0, -1);
  if (channel < 0) return {};
  Mix().Volume(channel, MixerVolume(volume));
  auto& owners = ChannelOwners();
  if (static_cast<size_t>(channel) >= owners.size())
    owners.resize(static_cast<size_t>(channel) + 1);
  Voice voice{channel, NextPlaying()};
  owners[static_cast<size_t>(channel)] = {this, voice.playing};
  return voice;
}

bool Audio::Owns(Voice voice) const {
  const auto& owners = ChannelOwners();
  if (!device_ || voice.channel < 0 || static_cast<size_t>(voice.channel) >= owners.size())
    return false;
  const ChannelOwner& owner = owners[static_cast<size_t>(voice.channel)];
  return owner.audio == this && owner.playing == voice.playing;
}

bool Audio::IsPlaying(Voice voice) const {
  return Owns(voice) && Mix().Playing(voice.channel) != 0;
}

void Audio::Stop(Voice voice) {
  if (!Owns(voice)) return;
  Mix().HaltChannel(voice.channel);
  ChannelOwners()[static_cast<size_t>(voice.channel)] = {};
}

void Audio::SetVolume(Voice voice, float volume) {
  if (Owns(voice)) Mix().Volume(voice.channel, MixerVolume(volume));
}

float Audio::Volume(Voice voice) const {
  if (!IsPlaying(voice)) return 0;
  return static_cast<float>(Mix().Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace tw::engine
