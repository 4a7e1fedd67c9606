// Opens SDL_mixer by its soname and finds its functions.
#include "engine/audio/mixer_library.hpp"

#include <dlfcn.h>
#include <fmt/format.h>

namespace tw::engine {
namespace {

// The soname of the SDL_mixer whose headers the build uses.
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

struct Opened {
  MixerLibrary functions;
  std::string error;  // empty when the functions are all there
};

Opened Open() {
  Opened opened;
  void* handle = dlopen(kMixerSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    opened.error =
        fmt::format("the sound library could not be loaded: {}", why ? why : kMixerSoname);
    return opened;
  }
  // The handle stays open: the mixer plays until the process ends.
#define TW_MIXER_FIND(name)                                                                       \
  opened.functions.name = reinterpret_cast<decltype(&::Mix_##name)>(dlsym(handle, "Mix_" #name)); \
  if (opened.functions.name == nullptr && opened.error.empty())                                   \
    opened.error =                                                                                \
        fmt::format("the sound library could not be loaded: {} has no Mix_" #name, kMixerSoname);
  TW_MIXER_FUNCTIONS(TW_MIXER_FIND)
#undef TW_MIXER_FIND
  return opened;
}

}  // namespace

const MixerLibrary* Mixer(std::string* error) {
  // Main thread only, like every call into the mixer here; opened once whatever the outcome.
  static const Opened opened = Open();
  if (!opened.error.empty()) {
    if (error != nullptr) *error = opened.error;
    return nullptr;
  }
  return &opened.functions;
}

}  // namespace tw::engine
