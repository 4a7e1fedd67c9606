// What executes a draw list: an SDL renderer in the program, a recording null backend in tests.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/draw_list.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/render/rgba_image.hpp"

namespace tw::engine {

// DejaVu Sans, where Debian installs it; programs may take another path from their settings.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DrawBackend {
 public:
  virtual ~DrawBackend() = default;

  // Size of the output in pixels (a window's drawable area may be larger than its size).
  virtual PixelSize outputSize() const = 0;

  // No font (with the reason in `error`) when the file cannot be opened at that size.
  virtual FontId LoadFont(const std::string& path, int pointSize, std::string& error) = 0;

  // The size of one line of `text` in `font` (UTF-8) as Text would draw it; zero without a font.
  virtual PixelSize MeasureText(FontId font, std::string_view text) = 0;
  virtual FontMetrics Metrics(FontId font) const = 0;

  // Uploads `image` as a texture that lives as long as the backend; no texture (with the reason
  // in `error`) when the backend cannot make one.
  virtual TextureId CreateTexture(const RgbaImage& image, std::string& error) = 0;
  // Zero for no texture.
  virtual PixelSize TextureSize(TextureId texture) const = 0;
  // Frees a texture made by CreateTexture; its id then draws nothing and may be handed out
  // again. Backends that keep no textures need not override it.
  virtual void DestroyTexture(TextureId /*texture*/) {}

  // Draws the list's commands into the output in order; nothing is shown until Present.
  virtual void Execute(const DrawList& list) = 0;

  // Copies the output as drawn so far into `image`, reusing its storage; false with the reason
  // in `error` when the backend keeps no pixels.
  virtual bool ReadPixels(RgbaImage& image, std::string& error) = 0;

  // Shows what was drawn. The output's contents are undefined afterwards.
  virtual void Present() = 0;
};

}  // namespace tw::engine
