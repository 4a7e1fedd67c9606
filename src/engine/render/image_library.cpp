// Opens SDL_image by its soname and finds its functions.
#include "engine/render/image_library.hpp"

#include <atomic>

#include "engine/runtime_library.hpp"

namespace tw::engine {
namespace {

// The soname of the SDL_image whose headers the build uses.
constexpr const char* kImageSoname = "libSDL2_image-2.0.so.0";

// Set once the library has been asked for, so that quitting does not open it.
std::atomic<bool> imagesAsked{false};

OpenedLibrary<ImageLibrary> OpenImages() {
  OpenedLibrary<ImageLibrary> opened;
  RuntimeLibrary library(kImageSoname, "the image library could not be loaded");
#define TW_IMAGE_FIND(name) library.Find(opened.functions.name, "IMG_" #name);
  TW_IMAGE_FUNCTIONS(TW_IMAGE_FIND)
#undef TW_IMAGE_FIND
  opened.error = library.error();
  if (opened.error.empty()) opened.functions.Init(IMG_INIT_PNG);
  return opened;
}

}  // namespace

const ImageLibrary* Images(std::string* error) {
  // Opened once whatever the outcome (the static's start is safe from any thread).
  static const OpenedLibrary<ImageLibrary> opened = OpenImages();
  imagesAsked = true;
  return opened.Get(error);
}

void QuitImagesIfOpened() {
  if (!imagesAsked) return;
  if (const ImageLibrary* images = Images()) images->Quit();
}

}  // namespace tw::engine
