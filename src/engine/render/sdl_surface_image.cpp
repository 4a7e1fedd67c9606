// Converting an SDL surface of any format into RGBA rows.
#include "engine/render/sdl_surface_image.hpp"

#include <cstring>

namespace tw::engine {

// Converts into a temporary RGBA32 surface, then copies that into a tightly packed vector, so the
// result depends on neither surface afterwards.
std::optional<RgbaImage> ImageFromSurface(SDL_Surface* surface, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  RgbaImage image{rgba->w, rgba->h, std::vector<uint8_t>(rowBytes * static_cast<size_t>(rgba->h))};
  SDL_LockSurface(rgba);
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  // Row by row because `pitch` may exceed `rowBytes`: at width 3 a row copies 12 bytes, however
  // far apart the surface's rows start.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(&image.rgba[static_cast<size_t>(row) * rowBytes],
                source + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch), rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace tw::engine
