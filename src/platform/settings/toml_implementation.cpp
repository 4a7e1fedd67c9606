// The TOML library's compiled part, built into the game here rather than loaded from its shared
// library at every launch; every other file sees its declarations only.
#define TOML_IMPLEMENTATION
#include "platform/settings/toml_library.hpp"
