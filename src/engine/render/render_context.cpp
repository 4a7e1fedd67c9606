// The per-world render service (placeholder until the render branch lands).
#include "engine/render/render_context.hpp"

#include <map>
#include <string>

#include "engine/render/frame_presenter.hpp"
#include "engine/world.hpp"

namespace tw::engine {

// Reaches the draw list and backend through the presenter currently set, and hands out null or
// empty values while there is none. The context lives in the world's services, so callers of Of
// with the same world share its presenter and font cache.
RenderContext& RenderContext::Of(World& world) { return world.services().Get<RenderContext>(); }
DrawList* RenderContext::list() { return presenter_ ? &presenter_->list() : nullptr; }
DrawBackend* RenderContext::backend() { return presenter_ ? &presenter_->backend() : nullptr; }
TextureId RenderContext::Svg(std::string_view, PixelSize size) {
  if (!backend()) return {};
  // The name is ignored: each call makes another opaque white texture of the requested size.
  Image image{size.width, size.height,
              std::vector<uint8_t>(size_t(size.width * size.height * 4), 255)};
  std::string error;
  return backend()->CreateTexture(image, error);
}
PixelSize RenderContext::SvgNaturalSize(std::string_view) { return {100, 100}; }
FontId RenderContext::Font(int pixelSize) {
  if (!backend()) return {};
  std::string error;
  auto& f = fonts_[pixelSize];
  // A failed load leaves the entry empty, so the next request for this size tries again; the error
  // text is dropped.
  if (!f) f = backend()->LoadFont(kDefaultFontPath, pixelSize, error);
  return f;
}
PixelSize RenderContext::MeasureText(FontId font, std::string_view text) {
  return backend() ? backend()->MeasureText(font, text) : PixelSize{};
}
FontMetrics RenderContext::Metrics(FontId font) {
  return backend() ? backend()->Metrics(font) : FontMetrics{};
}

}  // namespace tw::engine
