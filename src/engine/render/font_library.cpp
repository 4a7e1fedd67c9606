// Opens SDL_ttf by its soname and finds its functions.
#include "engine/render/font_library.hpp"

#include "engine/runtime_library.hpp"

namespace tw::engine {
namespace {

// The soname of the SDL_ttf whose headers the build uses.
constexpr const char* kFontSoname = "libSDL2_ttf-2.0.so.0";

struct OpenedFonts {
  FontLibrary functions;
  std::string error;  // empty when the functions are all there
};

OpenedFonts OpenFonts() {
  OpenedFonts opened;
  RuntimeLibrary library(kFontSoname, "the font library could not be loaded");
#define TW_FONT_FIND(name) library.Find(opened.functions.name, "TTF_" #name);
  TW_FONT_FUNCTIONS(TW_FONT_FIND)
#undef TW_FONT_FIND
  opened.error = library.error();
  return opened;
}

}  // namespace

const FontLibrary* Fonts(std::string* error) {
  // Opened once whatever the outcome.
  static const OpenedFonts opened = OpenFonts();
  if (!opened.error.empty()) {
    if (error != nullptr) *error = opened.error;
    return nullptr;
  }
  return &opened.functions;
}

}  // namespace tw::engine
