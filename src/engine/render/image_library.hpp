// SDL_image, opened when the first image is read or written: the library and the codecs it pulls
// in (PNG, JPEG, TIFF, WebP and theirs) would otherwise cost every launch before its first frame.
#pragma once

#include <SDL_image.h>

#include <string>

namespace tw::engine {

// The SDL_image functions the renderer calls, by their names without the "IMG_" prefix.
// clang-format off
#define TW_IMAGE_FUNCTIONS(X) \
  X(Init) X(Quit) X(Load) X(SavePNG) X(isSVG) X(LoadSizedSVG_RW)
// clang-format on

struct ImageLibrary {
#define TW_IMAGE_FIELD(name) decltype(&::IMG_##name) name = nullptr;
  TW_IMAGE_FUNCTIONS(TW_IMAGE_FIELD)
#undef TW_IMAGE_FIELD
};

// The library, opened (and its PNG loader started) on the first call and kept for the life of
// the process; null when it cannot be opened or lacks a function, with the reason in `error`
// (when given) on this and every later call.
const ImageLibrary* Images(std::string* error = nullptr);

// Stops the library's loaders if it was ever opened; a launch that read no image opens nothing.
void QuitImagesIfOpened();

}  // namespace tw::engine
