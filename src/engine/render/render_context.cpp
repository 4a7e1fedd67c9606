// The render service: the presenter that draws the world, and the art and font caches.
#include "engine/render/render_context.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/svg_image.hpp"
#include "engine/resources.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {
// Art asked for at sizes beyond this is drawn from a texture of this size.
constexpr int kLargestArtSide = 4096;
// A size of art not asked for in this many frames is released; checked every kSweepFrames.
constexpr uint64_t kKeepUnusedArtFrames = 180;
constexpr uint64_t kSweepFrames = 60;
constexpr Color kPlaceholderColor{255, 0, 255, 255};
constexpr int kPlaceholderSide = 8;

PixelSize Clamped(PixelSize size) {
  return {std::clamp(size.width, 1, kLargestArtSide), std::clamp(size.height, 1, kLargestArtSide)};
}
}  // namespace

RenderContext& RenderContext::Of(World& world) { return world.services().Get<RenderContext>(); }

// The presenter registered last is the current one; when it unregisters, the one before it takes
// over again.
FramePresenter* RenderContext::presenter() const {
  return presenters_.empty() ? nullptr : presenters_.back();
}

DrawList* RenderContext::list() const {
  FramePresenter* current = presenter();
  return current ? &current->list() : nullptr;
}

DrawBackend* RenderContext::backend() const {
  FramePresenter* current = presenter();
  return current ? &current->backend() : nullptr;
}

void RenderContext::Register(FramePresenter& presenter) {
  presenters_.push_back(&presenter);
  // Ids mean something only to the backend that gave them, so the caches go when the current
  // backend changes. Another presenter on the same backend keeps them.
  if (backend() != madeFor_) ForgetBackendResources();
}

void RenderContext::Unregister(FramePresenter& presenter) {
  std::erase(presenters_, &presenter);
  if (backend() != madeFor_) ForgetBackendResources();
}

// The textures and fonts stay with the backend they were made in, which frees them when it goes.
void RenderContext::ForgetBackendResources() {
  madeFor_ = backend();
  // Only the textures go: `unreadable` and the natural size describe the file, so they hold for
  // the next backend too.
  for (auto& [name, art] : art_) art.sizes.clear();
  placeholder_ = {};
  fonts_.clear();
}

RenderContext::Art& RenderContext::FindOrAddArt(std::string_view name) {
  if (auto found = art_.find(name); found != art_.end()) return found->second;
  return art_.emplace(std::string(name), Art{}).first->second;
}

TextureId RenderContext::Svg(std::string_view name, PixelSize size) {
  if (!backend()) return {};
  // Clamped before the lookup, so that requests ending at the same size share one texture: 5000x0
  // and 6000x1 both become 4096x1.
  size = Clamped(size);
  Art& art = FindOrAddArt(name);
  for (SizedTexture& made : art.sizes) {
    if (made.size == size) {
      // Being asked for is what keeps a size from ReleaseUnusedArt, so a caller should ask again
      // each frame rather than hold on to the id.
      made.lastUsed = frame_;
      return made.texture;
    }
  }
  TextureId texture = Rasterise(name, art, size);
  // A placeholder is stored like any other texture, so a size that failed isn't tried again on
  // each request.
  art.sizes.push_back({size, texture, frame_});
  return texture;
}

TextureId RenderContext::Rasterise(std::string_view name, Art& art, PixelSize size) {
  // Set once a read has failed, here or in SvgNaturalSize; the file is then neither opened nor
  // logged again at any size.
  if (art.unreadable) return Placeholder();
  std::filesystem::path path = Resources::Path(name);
  std::string error;
  std::optional<RgbaImage> image = RasteriseSvg(path, size, error);
  if (!image) {
    log::Error("The art file {} cannot be read: {}", path.string(), error);
    art.unreadable = true;
    return Placeholder();
  }
  TextureId texture = backend()->CreateTexture(*image, error);
  if (!texture) {
    log::Error("The art file {} at {}x{} cannot be made a texture: {}", path.string(), size.width,
               size.height, error);
    // The file itself was readable, so `unreadable` stays unset and other sizes still get their
    // try.
    return Placeholder();
  }
  return texture;
}

TextureId RenderContext::Placeholder() {
  // One square serves all failed art. If making it failed, the id is still 0 and the next call
  // tries again.
  if (placeholder_) return placeholder_;
  RgbaImage square{kPlaceholderSide, kPlaceholderSide, {}};
  for (int i = 0; i < kPlaceholderSide * kPlaceholderSide; ++i)
    square.rgba.insert(square.rgba.end(), {kPlaceholderColor.r, kPlaceholderColor.g,
                                           kPlaceholderColor.b, kPlaceholderColor.a});
  std::string error;
  placeholder_ = backend()->CreateTexture(square, error);
  return placeholder_;
}

PixelSize RenderContext::SvgNaturalSize(std::string_view name) {
  Art& art = FindOrAddArt(name);
  if (art.naturalSizeRead) return art.naturalSize;
  // Set before the read, so that a failed one isn't repeated; later calls then return the size as
  // it was left.
  art.naturalSizeRead = true;
  std::filesystem::path path = Resources::Path(name);
  std::string error;
  if (std::optional<PixelSize> size = ReadSvgSize(path, error)) {
    art.naturalSize = *size;
  } else if (!art.unreadable) {
    // Logged only if Rasterise hasn't already reported this file.
    log::Error("The art file {} cannot be read: {}", path.string(), error);
    art.unreadable = true;
  }
  return art.naturalSize;
}

FontId RenderContext::Font(int pixelSize) {
  DrawBackend* drawing = backend();
  if (!drawing) return {};
  pixelSize = std::max(pixelSize, 1);
  for (const auto& [size, font] : fonts_)
    if (size == pixelSize) return font;
  std::string error;
  FontId font = drawing->LoadFont(fontPath_, pixelSize, error);
  if (!font && !fontErrorLogged_) {
    log::Error("The font file {} cannot be opened: {}", fontPath_, error);
    fontErrorLogged_ = true;
  }
  // A failed load is cached too, as a null id, so the file isn't opened again on each request for
  // that size.
  fonts_.emplace_back(pixelSize, font);
  return font;
}

void RenderContext::SetFontPath(std::string path) {
  if (path == fontPath_) return;
  fontPath_ = std::move(path);
  // The cache is keyed by size alone, so fonts from the old path would otherwise still be
  // returned. A new path may also log its own error.
  fonts_.clear();
  fontErrorLogged_ = false;
}

PixelSize RenderContext::MeasureText(FontId font, std::string_view text) const {
  DrawBackend* drawing = backend();
  return drawing ? drawing->MeasureText(font, text) : PixelSize{};
}

FontMetrics RenderContext::Metrics(FontId font) const {
  DrawBackend* drawing = backend();
  return drawing ? drawing->Metrics(font) : FontMetrics{};
}

void RenderContext::EndFrame(const FramePresenter& presenter) {
  // Frames are counted for the current presenter only; with several registered, the count would
  // otherwise run faster and art would be released early.
  if (&presenter != this->presenter()) return;
  ++frame_;
  if (frame_ % kSweepFrames == 0) ReleaseUnusedArt();
}

void RenderContext::ReleaseUnusedArt() {
  // The subtraction below is unsigned and would wrap to a huge number in the first frames,
  // releasing everything.
  if (frame_ < kKeepUnusedArtFrames) return;
  // At frame 240 this is 60: a size last used in frame 59 goes, one used in frame 60 stays until a
  // later sweep.
  uint64_t oldestKept = frame_ - kKeepUnusedArtFrames;
  for (auto& [name, art] : art_) {
    std::erase_if(art.sizes, [&](const SizedTexture& made) {
      if (made.lastUsed >= oldestKept) return false;
      // The placeholder is shared by other entries and kept in `placeholder_`, so only this entry
      // is dropped, not the texture. The backend is there because EndFrame has matched a current
      // presenter.
      if (made.texture != placeholder_) backend()->DestroyTexture(made.texture);
      return true;
    });
  }
}

}  // namespace tw::engine
