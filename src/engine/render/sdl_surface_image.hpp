// Private to the engine's render folder (it names SDL types): SDL surfaces copied into images.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/render/rgba_image.hpp"

namespace tw::engine {

// The surface's pixels as RGBA rows, whatever its format; empty with the reason in `error` when
// SDL cannot convert it. The surface stays the caller's.
std::optional<RgbaImage> ImageFromSurface(SDL_Surface* surface, std::string& error);

}  // namespace tw::engine
