// Text drawing with a TrueType font (DejaVu Sans by default; the path is a setting).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/window.hpp"

struct _TTF_Font;

namespace tw::engine {

enum class TextAlign { Left, Center, Right };

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Null (with the reason in `error`) when the file cannot be opened.
  static std::unique_ptr<Font> Load(const std::string& path, int pointSize, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws one line with its top at `y`, aligned about `x`.
  void Draw(SDL_Renderer* renderer, const std::string& text, float x, float y, Color color,
            TextAlign align = TextAlign::Left) const;

 private:
  explicit Font(_TTF_Font* font) : font_(font) {}
  _TTF_Font* font_;
};

}  // namespace tw::engine
