// Sprite names kept once for the process: renderers share them instead of each holding a copy.
#pragma once

#include <string>
#include <string_view>

namespace tw::engine {

// The one copy of `name`, made on first use and kept for the process, so that setting a name
// that was used before allocates nothing. Art names are a small fixed set; main thread only.
const std::string& SpriteName(std::string_view name);

}  // namespace tw::engine
