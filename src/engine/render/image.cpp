// PNG reading and writing over SDL_image, converting to and from RGBA bytes.
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace tw::engine {

// Turns RGBA pixels into a PNG file and an image file back into RGBA pixels, four bytes each with
// no gap between rows. SDL surfaces stand between file and bytes, and each function frees the ones
// it made before it returns. Failure comes back as false or an empty optional with the reason in
// `error`; success leaves `error` as it was.
bool SavePng(const Image& image, const std::filesystem::path& path, std::string& error) {
  if (image.empty()) {
    error = "the image is empty";
    return false;
  }
  // The surface borrows the pixels; SDL_image only reads them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<Image> LoadImage(const std::filesystem::path& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) {
    error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return std::nullopt;
  }
  Image image{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
  SDL_LockSurface(rgba);
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  // SDL may pad the rows of a surface, so the source steps by `pitch` and the target by
  // `rowBytes`: a row 3 pixels wide copies 12 bytes, whatever the pitch.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(&image.rgba[row * rowBytes], source + static_cast<size_t>(row) * rgba->pitch,
                rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace tw::engine
