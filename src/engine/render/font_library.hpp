// SDL_ttf, opened when the first font is loaded: the library and what it pulls in (FreeType,
// HarfBuzz and theirs) would otherwise cost every launch before its first frame.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace tw::engine {

// The SDL_ttf functions the renderer calls, by their names without the "TTF_" prefix.
// clang-format off
#define TW_FONT_FUNCTIONS(X) \
  X(Init) X(Quit) X(OpenFontRW) X(CloseFont) X(FontHeight) X(FontAscent) X(FontDescent) \
  X(FontLineSkip) X(GetFontKerningSizeGlyphs32) X(GlyphMetrics32) X(RenderGlyph32_Blended)
// clang-format on

struct FontLibrary {
#define TW_FONT_FIELD(name) decltype(&::TTF_##name) name = nullptr;
  TW_FONT_FUNCTIONS(TW_FONT_FIELD)
#undef TW_FONT_FIELD
};

// The library, opened on the first call and kept for the life of the process; null when it
// cannot be opened or lacks a function, with the reason in `error` (when given) on this and
// every later call.
const FontLibrary* Fonts(std::string* error = nullptr);

}  // namespace tw::engine
