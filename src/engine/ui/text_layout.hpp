// Lays rich text out in lines: words wrapped at a width (a word longer than the width is broken
// between characters), explicit line feeds kept, every piece of a line placed at its x.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.hpp"

namespace tw::engine::ui {

// A run of one span on one line, `x` from the line's left edge, in pixels.
struct TextPiece {
  std::string text;
  float x = 0;
  float width = 0;
  std::optional<Color> color;
  int link = -1;
  int linkCharOffset = 0;  // code points of the link before this piece
};

struct TextLine {
  size_t firstPiece = 0;
  size_t pieceCount = 0;
  float width = 0;  // without trailing spaces
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  std::vector<TextLine> lines;
  float width = 0;  // the widest line
};

using MeasureText = std::function<float(std::string_view)>;

// `maxWidth` <= 0: no wrapping.
TextLayout LayOutText(const RichText& text, float maxWidth, const MeasureText& measure);

// The number of UTF-8 code points in `text`.
int CountCodePoints(std::string_view text);
// The byte length of the UTF-8 sequence starting at text[at] (1 for a stray byte).
size_t CodePointLength(std::string_view text, size_t at);

}  // namespace tw::engine::ui
