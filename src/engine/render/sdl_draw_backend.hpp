// Private to the engine's render folder (it names SDL types): the backend over an SDL renderer.
#pragma once

#include <SDL.h>

#include <functional>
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
  PixelSize MeasureText(FontId font, std::string_view text) override;
  FontMetrics Metrics(FontId font) const override;
  TextureId CreateTexture(const Image& image, std::string& error) override;
  PixelSize TextureSize(TextureId texture) const override;
  void Execute(const DrawList& list) override;
  bool ReadPixels(Image& image, std::string& error) override;
  void Present() override;

  // Drawn by every Execute after the list, so before a frame is read or shown (the debug GUI);
  // empty for none.
  void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
  SDL_Renderer* renderer() const { return renderer_; }

  // Lines rasterised and kept for the fonts loaded so far.
  size_t cachedLines() const;

 private:
  // A rasterised line in white; drawing tints it with the command's colour.
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Font {
    _TTF_Font* font = nullptr;
    std::unordered_map<std::string, Line, TextHash, std::equal_to<>> lines;
  };

  struct Texture {
    SDL_Texture* texture = nullptr;
    PixelSize size;
  };

  void SetColor(Color color);
  void DrawSprite(const DrawCommand& command);
  void SetClip(const Rect& rect);
  _TTF_Font* FindFont(FontId font) const;
  void DrawText(const DrawCommand& command, std::string_view text);
  const Line* FindOrRasterise(Font& font, std::string_view text);
  void DropUnusedLines();

  SDL_Renderer* renderer_;
  std::function<void()> overlay_;
  std::vector<Font> fonts_;
  std::vector<Texture> textures_;
  bool startedTtf_ = false;
  uint64_t frame_ = 0;
};

}  // namespace tw::engine
