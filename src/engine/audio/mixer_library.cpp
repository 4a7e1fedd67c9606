// Opens SDL_mixer by its soname and finds its functions.
#include "engine/audio/mixer_library.hpp"

#include "engine/runtime_library.hpp"

namespace tw::engine {
namespace {

// The soname of the SDL_mixer whose headers the build uses.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

OpenedLibrary<MixerLibrary> Open() {
  OpenedLibrary<MixerLibrary> opened;
  RuntimeLibrary library(kMixerSoname, "the sound library could not be loaded");
#define TW_MIXER_FIND(name) library.Find(opened.functions.name, "Mix_" #name);
  TW_MIXER_FUNCTIONS(TW_MIXER_FIND)
#undef TW_MIXER_FIND
  opened.error = library.error();
  return opened;
}

}  // namespace

const MixerLibrary* Mixer(std::string* error) {
  // Main thread only, like every call into the mixer here; opened once whatever the outcome.
  static const OpenedLibrary<MixerLibrary> opened = Open();
  return opened.Get(error);
}

}  // namespace tw::engine
