// The recording null backend.
#include "engine/render/null_draw_backend.hpp"

#include "engine/render/utf8.hpp"

namespace tw::engine {

// Stands in for a real backend by keeping only font sizes, texture sizes and a copy of the last
// executed list. An id is the entry's position plus one, which leaves 0 to mean none, and entries
// are never erased, so ids stay valid as more are added. Text is measured by arithmetic on the
// point size, so results don't depend on installed fonts.
FontId NullDrawBackend::LoadFont(const std::string& path, int pointSize, std::string&) {
  fonts_.push_back({path, pointSize});
  return FontId{static_cast<int>(fonts_.size())};
}

namespace {
size_t CodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
  return count;
}
}  // namespace

PixelSize NullDrawBackend::MeasureText(FontId font, std::string_view text) {
  FontMetrics metrics = Metrics(font);
  // A zero line skip is how Metrics answers an unknown id; stopping here keeps the lookup below in
  // range.
  if (metrics.lineSkip == 0) return {};
  int pointSize = fonts_[static_cast<size_t>(font.value - 1)].pointSize;
  // Five characters at point size 20 measure 50 by 25.
  return {static_cast<int>(CodePoints(text)) * pointSize / 2, metrics.ascent + metrics.descent};
}

FontMetrics NullDrawBackend::Metrics(FontId font) const {
  if (font.value < 1 || font.value > static_cast<int>(fonts_.size())) return {};
  int pointSize = fonts_[static_cast<size_t>(font.value - 1)].pointSize;
  return {pointSize, pointSize / 4, pointSize * 5 / 4};
}

TextureId NullDrawBackend::CreateTexture(const RgbaImage& image, std::string&) {
  textures_.push_back({image.width, image.height});
  return TextureId{static_cast<int>(textures_.size())};
}

PixelSize NullDrawBackend::TextureSize(TextureId texture) const {
  if (texture.value < 1 || texture.value > static_cast<int>(textures_.size())) return {};
  return textures_[static_cast<size_t>(texture.value - 1)];
}

void NullDrawBackend::DestroyTexture(TextureId texture) {
  // An unknown id or a second destroy reads as zero size and stops here, so `destroyed_` counts a
  // texture once.
  if (TextureSize(texture) == PixelSize{}) return;
  textures_[static_cast<size_t>(texture.value - 1)] = {};
  ++destroyed_;
}

void NullDrawBackend::Execute(const DrawList& list) {
  ++executed_;
  lastFrame_.clear();
  for (const DrawCommand& command : list.commands())
    lastFrame_.push_back({command, std::string(list.text(command))});
}

bool NullDrawBackend::ReadPixels(RgbaImage&, std::string& error) {
  error = "the null backend keeps no pixels";
  return false;
}

}  // namespace tw::engine
