// PNG reading and writing over SDL_image, converting to and from RGBA bytes.
#include "engine/render/rgba_image.hpp"

#include <SDL.h>

#include "engine/render/image_library.hpp"
#include "engine/render/sdl_surface_image.hpp"

namespace tw::engine {

// Both directions pass through a temporary SDL surface, freed before returning, and stop at the
// first failing step with its reason in `error`.
bool SavePng(const RgbaImage& image, const std::filesystem::path& path, std::string& error) {
  // Only the dimensions are tested, so `rgba` must already hold width * height * 4 bytes: 24 for a
  // 3 by 2 image.
  if (image.empty()) {
    error = "the image is empty";
    return false;
  }
  const ImageLibrary* images = Images(&error);
  if (!images) return false;
  // The surface borrows the pixels; SDL_image only reads them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool ok = images->SavePNG(surface, path.string().c_str()) == 0;
  if (!ok) error = IMG_GetError();
  // Releases the surface alone; the pixels it was made over still belong to `image`.
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<RgbaImage> LoadImage(const std::filesystem::path& path, std::string& error) {
  const ImageLibrary* images = Images(&error);
  if (!images) return std::nullopt;
  SDL_Surface* loaded = images->Load(path.string().c_str());
  if (!loaded) {
    error = IMG_GetError();
    return std::nullopt;
  }
  // The pixels are copied out, so the surface can go whether or not the conversion succeeded.
  std::optional<RgbaImage> image = ImageFromSurface(loaded, error);
  SDL_FreeSurface(loaded);
  return image;
}

}  // namespace tw::engine
