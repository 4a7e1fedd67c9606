// Private to the engine's render folder (it names SDL types): the backend over an SDL renderer.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_backend.hpp"

struct _TTF_Font;

namespace tw::engine {

class SdlDrawBackend final : public DrawBackend {
 public:
  // Draws with `renderer`, which must outlive the backend.
  explicit SdlDrawBackend(SDL_Renderer* renderer);
  ~SdlDrawBackend() override;
  SdlDrawBackend(const SdlDrawBackend&) = delete;
  SdlDrawBackend& operator=(const SdlDrawBackend&) = delete;

  PixelSize outputSize() const override;
  FontId LoadFont(const std::string& path, int pointSize, std::string& error) override;
  // The line's advance (with kerning) by the font's height; exactly the box Text lays out.
  PixelSize MeasureText(FontId font, std::string_view text) override;
  FontMetrics Metrics(FontId font) const override;
  TextureId CreateTexture(const RgbaImage& image, std::string& error) override;
  PixelSize TextureSize(TextureId texture) const override;
  void DestroyTexture(TextureId texture) override;
  void Execute(const DrawList& list) override;
  bool ReadPixels(RgbaImage& image, std::string& error) override;
  void Present() override;

  // Glyphs rasterised so far over all fonts: each is rasterised once, however often it is drawn.
  size_t cachedGlyphs() const;
  // Drawn by every Execute after the list, so before a frame is read or shown (the debug GUI);
  // empty for none.
  void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  // A glyph rasterised in white into one of its font's atlas pages; drawing tints it. Its
  // rectangle is placed `offsetX` from the pen and `offsetY` from the top of the line.
  struct Glyph {
    int page = 0;
    SDL_Rect source{};
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
  };
  // Glyphs are packed in rows ("shelves") from the top-left of each page.
  struct AtlasPage {
    SDL_Texture* texture = nullptr;
    int size = 0;  // side in pixels
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
  };
  struct Font {
    _TTF_Font* font = nullptr;
    int height = 0;
    int pageSize = 0;  // side of every page but the first, which has half of it
    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<AtlasPage> pages;
  };
  struct Texture {
    SDL_Texture* texture = nullptr;
    PixelSize size;
  };

  struct FontFile;
  const FontFile* ReadFontFile(const std::string& path, std::string& error);
  Font* FindFont(FontId font);
  const Font* FindFont(FontId font) const;
  SDL_Texture* FindTexture(TextureId texture) const;
  // Walks the line's glyphs, calling `visit(glyph, penX)`; returns the advance of the line.
  template <typename Visit>
  int LayOut(Font& font, std::string_view text, Visit&& visit);
  const Glyph* FindOrRasterise(Font& font, char32_t code);
  bool Pack(Font& font, int width, int height, int& page, SDL_Point& at);

  void SetColor(Color color);
  void SetClip(const Rect& rect);
  void DrawText(const DrawCommand& command, std::string_view text);
  void DrawSprite(const DrawCommand& command);
  void DrawSlicedSprite(SDL_Texture* texture, const DrawCommand& command);

  SDL_Renderer* renderer_;
  std::function<void()> overlay_;
  std::vector<Font> fonts_;
  // The font files read so far, by path: every size of a font is opened from the same bytes,
  // which must outlive its fonts.
  struct FontFile {
    std::string path;
    std::shared_ptr<void> bytes;  // SDL_LoadFile's
    size_t size = 0;
  };
  std::vector<FontFile> fontFiles_;
  // Zeros for clearing a new atlas page, kept for the next one.
  std::vector<uint32_t> blankPage_;
  std::vector<Texture> textures_;  // a destroyed texture leaves a null slot for the next one
  std::vector<int> freeTextureSlots_;
  bool startedTtf_ = false;
};

}  // namespace tw::engine
