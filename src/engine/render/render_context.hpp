// The per-world render service (placeholder until the render branch lands).
#pragma once

#include <map>
#include <string_view>

#include "engine/render/draw_backend.hpp"
#include "engine/render/draw_list.hpp"

namespace tw::engine {

// One context serves a world's drawing code, which gets its list, textures, fonts and text sizes
// here once a presenter has been set.
class FramePresenter;
class World;

class RenderContext {
 public:
  static RenderContext& Of(World& world);
  DrawList* list();
  DrawBackend* backend();
  void SetPresenter(FramePresenter* presenter) { presenter_ = presenter; }
  TextureId Svg(std::string_view name, PixelSize size);
  PixelSize SvgNaturalSize(std::string_view name);
  FontId Font(int pixelSize);
  PixelSize MeasureText(FontId font, std::string_view text);
  FontMetrics Metrics(FontId font);

 private:
  // Not owned; the presenter sets it when constructed and clears it when destroyed.
  FramePresenter* presenter_ = nullptr;
  // Keyed by pixel size, so repeated requests reuse one id.
  std::map<int, FontId> fonts_;
};

}  // namespace tw::engine
