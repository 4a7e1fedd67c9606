// TrueType text through SDL_ttf; each draw rasterises the line (enough for labels that change
// rarely).
#include "engine/render/font.hpp"

#include <SDL_ttf.h>

namespace tw::engine {

// Load starts SDL_ttf if nothing has yet, opens the font and gives the caller sole ownership of
// the wrapper, whose destructor closes it. Draw takes a line through surface and texture to the
// renderer, keeping neither.
std::unique_ptr<Font> Font::Load(const std::string& path, int pointSize, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = TTF_GetError();
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
  if (!font) {
    error = TTF_GetError();
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(font));
}

Font::~Font() { TTF_CloseFont(font_); }

void Font::Draw(SDL_Renderer* renderer, const std::string& text, float x, float y, Color color,
                TextAlign align) const {
  if (text.empty()) return;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), {color.r, color.g, color.b, color.a});
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  // The size must be read before the surface is freed, and freeing comes before the texture check
  // so that a failed texture leaks nothing.
  float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
  SDL_FreeSurface(surface);
  if (!texture) return;
  // With w 80 and x 200, the line starts at 200, 160 or 120.
  float left = align == TextAlign::Left ? x : align == TextAlign::Center ? x - w / 2 : x - w;
  SDL_FRect target{left, y, w, h};
  SDL_RenderCopyF(renderer, texture, nullptr, &target);
  SDL_DestroyTexture(texture);
}

}  // namespace tw::engine
