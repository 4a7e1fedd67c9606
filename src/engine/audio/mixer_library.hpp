// SDL_mixer, opened when the first sound is asked for: the library and the codecs it needs would
// otherwise cost every launch milliseconds before its first frame.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tw::engine {

// The SDL_mixer functions the audio service calls, by their names without the "Mix_" prefix.
// clang-format off
#define TW_MIXER_FUNCTIONS(X) \
  X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(QuerySpec) X(LoadWAV_RW) \
  X(FreeChunk) X(PlayChannelTimed) X(HaltChannel) X(Playing) X(Volume)
// clang-format on

struct MixerLibrary {
#define TW_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
  TW_MIXER_FUNCTIONS(TW_MIXER_FIELD)
#undef TW_MIXER_FIELD
};

// The library, opened on the first call and kept for the life of the process; null when it
// cannot be opened or lacks a function, with the reason in `error` (when given) on this and
// every later call.
const MixerLibrary* Mixer(std::string* error = nullptr);

}  // namespace tw::engine
