// Opens SDL_ttf by its soname and finds its functions.
#include "engine/render/font_library.hpp"

#include "engine/runtime_library.hpp"

namespace tw::engine {
namespace {

// The soname of the SDL_ttf whose headers the build uses.
constexpr const char* kFontSoname = "libSDL2_ttf-2.0.so.0";

OpenedLibrary<FontLibrary> OpenFonts() {
  OpenedLibrary<FontLibrary> opened;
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
  static const OpenedLibrary<FontLibrary> opened = OpenFonts();
  return opened.Get(error);
}

}  // namespace tw::engine
