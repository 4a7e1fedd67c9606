// SVG rasterisation through SDL_image, which keeps the art's aspect; a rasterised size other
// than the one asked for is stretched to it.
#include "engine/render/svg_image.hpp"

#include <SDL.h>

#include <memory>

#include "engine/render/image_library.hpp"
#include "engine/render/sdl_surface_image.hpp"

namespace tw::engine {
namespace {

struct RwDeleter {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

RwPtr OpenFile(const ImageLibrary& images, const std::filesystem::path& path, std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = "no such file";
    return nullptr;
  }
  RwPtr rw(SDL_RWFromFile(path.string().c_str(), "rb"));
  if (!rw) {
    error = SDL_GetError();
  } else if (!images.isSVG(rw.get())) {
    // Checked first: SDL_image's SVG loader leaks a little on text it cannot parse.
    error = "not an SVG file";
    rw.reset();
  }
  return rw;
}

// A zero side is worked out from the other one and the art's aspect.
SurfacePtr Load(const ImageLibrary& images, SDL_RWops* rw, int width, int height,
                std::string& error) {
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SurfacePtr surface(images.LoadSizedSVG_RW(rw, width, height));
  if (!surface) {
    error = IMG_GetError();
  } else if (surface->w <= 0 || surface->h <= 0) {
    error = "the art has no size";
    surface.reset();
  }
  return surface;
}

// SDL_image fits the art inside the size; drawn again to the side it fell short on, it covers
// the size and only has to shrink along the other side.
SurfacePtr LoadCovering(const ImageLibrary& images, SDL_RWops* rw, PixelSize size,
                        std::string& error) {
  SurfacePtr fitted = Load(images, rw, size.width, size.height, error);
  if (!fitted || (fitted->w >= size.width && fitted->h >= size.height)) return fitted;
  return fitted->w < size.width ? Load(images, rw, size.width, 0, error)
                                : Load(images, rw, 0, size.height, error);
}

SurfacePtr StretchTo(SurfacePtr source, PixelSize size, std::string& error) {
  SurfacePtr converted(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
  SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!converted || !target ||
      SDL_SoftStretchLinear(converted.get(), nullptr, target.get(), nullptr) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  return target;
}

}  // namespace

std::optional<RgbaImage> RasteriseSvg(const std::filesystem::path& path, PixelSize size,
                                      std::string& error) {
  if (size.width < 1 || size.height < 1) {
    error = "the size is empty";
    return std::nullopt;
  }
  const ImageLibrary* images = Images(&error);
  if (!images) return std::nullopt;
  RwPtr rw = OpenFile(*images, path, error);
  if (!rw) return std::nullopt;
  SurfacePtr surface = LoadCovering(*images, rw.get(), size, error);
  if (surface && (surface->w != size.width || surface->h != size.height))
    surface = StretchTo(std::move(surface), size, error);
  if (!surface) return std::nullopt;
  return ImageFromSurface(surface.get(), error);
}

std::optional<PixelSize> ReadSvgSize(const std::filesystem::path& path, std::string& error) {
  const ImageLibrary* images = Images(&error);
  if (!images) return std::nullopt;
  RwPtr rw = OpenFile(*images, path, error);
  if (!rw) return std::nullopt;
  SurfacePtr natural = Load(*images, rw.get(), 0, 0, error);
  if (!natural) return std::nullopt;
  return PixelSize{natural->w, natural->h};
}

}  // namespace tw::engine
