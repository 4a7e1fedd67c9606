// The render service of one world: what draws it this frame (the list and backend of its frame
// presenter), and the art and fonts made for that backend, each made once and then reused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_backend.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {

class FramePresenter;
class World;

class RenderContext {
 public:
  static RenderContext& Of(World& world);

  RenderContext() = default;
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Null while nothing draws this world (no frame presenter).
  DrawList* list() const;
  DrawBackend* backend() const;

  // The SVG art file Resources::Path(name) rasterised at exactly `size` pixels, made on first
  // use and cached per name and size. Art that is missing or unreadable logs one error naming
  // the file (once per name) and gives a magenta placeholder instead. No texture without a
  // backend. Ask every frame the art is drawn: a size not asked for over a few seconds is
  // released, so that art drawn at a passing size (a sprite scaled by an animation) does not
  // keep its textures.
  TextureId Svg(std::string_view name, PixelSize size);
  // The art's own size from its file, for aspect ratios; zero when it cannot be read.
  PixelSize SvgNaturalSize(std::string_view name);

  // The UI font at `pixelSize`, loaded once per size. A font file that cannot be opened logs one
  // error naming it and gives no font: text in it draws nothing.
  FontId Font(int pixelSize);
  void SetFontPath(std::string path);
  const std::string& fontPath() const { return fontPath_; }

  // Forwarded to the backend; zero without one.
  PixelSize MeasureText(FontId font, std::string_view text) const;
  FontMetrics Metrics(FontId font) const;

  // For frame presenters: the newest one registered draws the world; each unregisters when it
  // goes. A change of backend forgets everything made for the old one.
  void Register(FramePresenter& presenter);
  void Unregister(FramePresenter& presenter);
  // Called by each presenter after presenting a frame; the current one's frames age the cache.
  void EndFrame(const FramePresenter& presenter);

 private:
  struct SizedTexture {
    PixelSize size;
    TextureId texture;
    uint64_t lastUsed = 0;
  };
  struct Art {
    std::vector<SizedTexture> sizes;
    PixelSize naturalSize;
    bool naturalSizeRead = false;
    bool unreadable = false;  // its error has been logged; every size gets the placeholder
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  FramePresenter* presenter() const;
  void ForgetBackendResources();
  Art& FindOrAddArt(std::string_view name);
  TextureId Rasterise(std::string_view name, Art& art, PixelSize size);
  TextureId Placeholder();
  void ReleaseUnusedArt();

  std::vector<FramePresenter*> presenters_;
  DrawBackend* madeFor_ = nullptr;  // the backend the textures and fonts below belong to
  std::unordered_map<std::string, Art, NameHash, std::equal_to<>> art_;
  TextureId placeholder_;
  std::string fontPath_ = kDefaultFontPath;
  std::vector<std::pair<int, FontId>> fonts_;  // by pixel size; no font when it failed
  bool fontErrorLogged_ = false;
  uint64_t frame_ = 0;
};

}  // namespace tw::engine
