// Executes draw lists with an SDL renderer. Text goes glyph by glyph through SDL_ttf: every
// glyph of a font is rasterised once into the font's atlas pages and lines are laid out from
// the glyphs' advances and the font's kerning, so text that changes every frame (a counter, a
// timer) costs no rasterisation once its digits have been seen.
#include "engine/render/sdl_draw_backend.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/render/draw_occlusion.hpp"
#include "engine/render/font_library.hpp"
#include "engine/render/utf8.hpp"

namespace tw::engine {
namespace {
// An atlas page holds a few hundred glyphs of its font; more pages are added as needed.
constexpr int kGlyphsPerPageSide = 12;
constexpr int kSmallestPage = 256;
constexpr int kGlyphPadding = 1;

SDL_FRect ToSdl(const Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

void Tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}
}  // namespace

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawBackend::~SdlDrawBackend() {
  for (Font& font : fonts_) {
    for (AtlasPage& page : font.pages) SDL_DestroyTexture(page.texture);
    Fonts()->CloseFont(font.font);  // a font was loaded, so the library is open
  }
  for (Texture& texture : textures_) SDL_DestroyTexture(texture.texture);
  if (startedTtf_) Fonts()->Quit();  // SDL_ttf counts its users
}

PixelSize SdlDrawBackend::outputSize() const {
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

FontId SdlDrawBackend::LoadFont(const std::string& path, int pointSize, std::string& error) {
  const FontLibrary* ttf = Fonts(&error);
  if (!ttf) return {};
  if (!startedTtf_) {
    if (ttf->Init() != 0) {
      error = TTF_GetError();
      return {};
    }
    startedTtf_ = true;
  }
  const FontFile* file = ReadFontFile(path, error);
  if (!file) return {};
  TTF_Font* opened = ttf->OpenFontRW(
      SDL_RWFromConstMem(file->bytes.get(), static_cast<int>(file->size)), 1, pointSize);
  if (!opened) {
    error = TTF_GetError();
    return {};
  }
  Font font;
  font.font = opened;
  font.height = ttf->FontHeight(opened);
  font.pageSize = std::max(
      kSmallestPage,
      static_cast<int>(std::bit_ceil(static_cast<unsigned>(font.height * kGlyphsPerPageSide))));
  fonts_.push_back(std::move(font));
  return FontId{static_cast<int>(fonts_.size())};
}

// Read once per path: a label that fits its text, or one that grows with its popup, opens the
// font at many sizes.
const SdlDrawBackend::FontFile* SdlDrawBackend::ReadFontFile(const std::string& path,
                                                             std::string& error) {
  for (const FontFile& file : fontFiles_)
    if (file.path == path) return &file;
  size_t size = 0;
  void* bytes = SDL_LoadFile(path.c_str(), &size);
  if (!bytes) {
    error = SDL_GetError();
    return nullptr;
  }
  fontFiles_.push_back({path, std::shared_ptr<void>(bytes, SDL_free), size});
  return &fontFiles_.back();
}

SdlDrawBackend::Font* SdlDrawBackend::FindFont(FontId font) {
  if (font.value < 1 || font.value > static_cast<int>(fonts_.size())) return nullptr;
  return &fonts_[static_cast<size_t>(font.value - 1)];
}

const SdlDrawBackend::Font* SdlDrawBackend::FindFont(FontId font) const {
  return const_cast<SdlDrawBackend*>(this)->FindFont(font);
}

template <typename Visit>
int SdlDrawBackend::LayOut(Font& font, std::string_view text, Visit&& visit) {
  const FontLibrary& ttf = *Fonts();  // open: the font was loaded through it
  int pen = 0;
  char32_t previous = 0;
  for (size_t at = 0; at < text.size();) {
    char32_t code = NextCodePoint(text, at);
    if (previous != 0) pen += ttf.GetFontKerningSizeGlyphs32(font.font, previous, code);
    if (const Glyph* glyph = FindOrRasterise(font, code)) {
      visit(*glyph, pen);
      pen += glyph->advance;
    }
    previous = code;
  }
  return pen;
}

PixelSize SdlDrawBackend::MeasureText(FontId id, std::string_view text) {
  Font* font = FindFont(id);
  if (!font || text.empty()) return {};
  return {LayOut(*font, text, [](const Glyph&, int) {}), font->height};
}

FontMetrics SdlDrawBackend::Metrics(FontId id) const {
  const Font* font = FindFont(id);
  if (!font) return {};
  const FontLibrary& ttf = *Fonts();  // open: the font was loaded through it
  return {ttf.FontAscent(font->font), -ttf.FontDescent(font->font), ttf.FontLineSkip(font->font)};
}

// SDL_ttf draws a lone glyph as a line of one glyph: its surface starts at the pen, or further
// left when the glyph reaches behind the pen, and at the top of the line, or higher when the
// glyph rises above the font's ascent. The offsets undo that, so every glyph lands where a
// whole line would have put it.
const SdlDrawBackend::Glyph* SdlDrawBackend::FindOrRasterise(Font& font, char32_t code) {
  if (auto found = font.glyphs.find(code); found != font.glyphs.end()) return &found->second;
  Glyph glyph;
  const FontLibrary& ttf = *Fonts();  // open: the font was loaded through it
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (ttf.GlyphMetrics32(font.font, code, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
    return &font.glyphs.emplace(code, glyph).first->second;  // drawn as nothing, asked once
  glyph.offsetX = std::min(0, minX);
  glyph.offsetY = std::min(0, ttf.FontAscent(font.font) - maxY);
  SDL_Surface* rendered = ttf.RenderGlyph32_Blended(font.font, code, {255, 255, 255, 255});
  SDL_Surface* surface =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(rendered);
  SDL_Point at{};
  if (surface && Pack(font, surface->w, surface->h, glyph.page, at)) {
    glyph.source = {at.x, at.y, surface->w, surface->h};
    SDL_LockSurface(surface);
    SDL_UpdateTexture(font.pages[static_cast<size_t>(glyph.page)].texture, &glyph.source,
                      surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
  return &font.glyphs.emplace(code, glyph).first->second;
}

// Shelf packing: a glyph goes to the right on the current shelf, else on a new shelf below it,
// else on a new page. A font's first page has a quarter of the area of the others: a font met at
// a passing size (a label growing in with its popup) draws only a few dozen glyphs.
bool SdlDrawBackend::Pack(Font& font, int width, int height, int& page, SDL_Point& at) {
  auto fits = [width, height](int side) {
    return width + kGlyphPadding <= side && height + kGlyphPadding <= side;
  };
  if (!fits(font.pageSize)) return false;
  if (!font.pages.empty() && fits(font.pages.back().size)) {
    AtlasPage& last = font.pages.back();
    if (last.shelfX + width + kGlyphPadding > last.size) {
      last.shelfX = 0;
      last.shelfY += last.shelfHeight + kGlyphPadding;
      last.shelfHeight = 0;
    }
    if (last.shelfY + height + kGlyphPadding <= last.size) {
      page = static_cast<int>(font.pages.size()) - 1;
      at = {last.shelfX, last.shelfY};
      last.shelfX += width + kGlyphPadding;
      last.shelfHeight = std::max(last.shelfHeight, height);
      return true;
    }
  }
  int size = font.pages.empty() && fits(font.pageSize / 2) ? font.pageSize / 2 : font.pageSize;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
  if (!texture) return false;
  size_t pixels = static_cast<size_t>(size) * static_cast<size_t>(size);
  blankPage_.resize(std::max(blankPage_.size(), pixels));
  SDL_UpdateTexture(texture, nullptr, blankPage_.data(), size * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  font.pages.push_back({texture, size, width + kGlyphPadding, 0, height});
  page = static_cast<int>(font.pages.size()) - 1;
  at = {0, 0};
  return true;
}

TextureId SdlDrawBackend::CreateTexture(const RgbaImage& image, std::string& error) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
    error = SDL_GetError();
    SDL_DestroyTexture(texture);
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  Texture made{texture, {image.width, image.height}};
  if (freeTextureSlots_.empty()) {
    textures_.push_back(made);
    return TextureId{static_cast<int>(textures_.size())};
  }
  int slot = freeTextureSlots_.back();
  freeTextureSlots_.pop_back();
  textures_[static_cast<size_t>(slot)] = made;
  return TextureId{slot + 1};
}

SDL_Texture* SdlDrawBackend::FindTexture(TextureId texture) const {
  if (texture.value < 1 || texture.value > static_cast<int>(textures_.size())) return nullptr;
  return textures_[static_cast<size_t>(texture.value - 1)].texture;
}

PixelSize SdlDrawBackend::TextureSize(TextureId texture) const {
  if (!FindTexture(texture)) return {};
  return textures_[static_cast<size_t>(texture.value - 1)].size;
}

void SdlDrawBackend::DestroyTexture(TextureId texture) {
  if (!FindTexture(texture)) return;
  Texture& slot = textures_[static_cast<size_t>(texture.value - 1)];
  SDL_DestroyTexture(slot.texture);
  slot = {};
  freeTextureSlots_.push_back(texture.value - 1);
}

void SdlDrawBackend::SetColor(Color c) { SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a); }

void SdlDrawBackend::Execute(const DrawList& list) {
  // What a full-screen opaque view hides (the board under the loading screen) is not drawn:
  // those blits would all be overwritten.
  VisibleCommands visible = FindVisibleCommands(list.commands(), outputSize());
  if (visible.clip) SetClip(visible.clip->rect);
  std::span<const DrawCommand> commands = list.commands().subspan(visible.first);
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& command = commands[i];
    SDL_FRect rect = ToSdl(command.rect);
    // The covering fill leaves every pixel its colour, as a clear does in a fraction of the
    // time of blending the whole output.
    DrawKind kind = i == 0 && visible.covering && command.kind == DrawKind::FillRect
                        ? DrawKind::Clear
                        : command.kind;
    switch (kind) {
      case DrawKind::Clear:
        SetColor(command.color);
        SDL_RenderClear(renderer_);
        break;
      case DrawKind::FillRect:
        SetColor(command.color);
        SDL_RenderFillRectF(renderer_, &rect);
        break;
      case DrawKind::OutlineRect:
        SetColor(command.color);
        SDL_RenderDrawRectF(renderer_, &rect);
        break;
      case DrawKind::Text:
        DrawText(command, list.text(command));
        break;
      case DrawKind::Sprite:
        DrawSprite(command);
        break;
      case DrawKind::Clip:
        SetClip(command.rect);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (overlay_) overlay_();
}

void SdlDrawBackend::SetClip(const Rect& rect) {
  if (rect.w < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels that the rectangle covers at least half of.
  SDL_Rect clip{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), 0, 0};
  clip.w = std::max(0, static_cast<int>(std::lround(rect.x + rect.w)) - clip.x);
  clip.h = std::max(0, static_cast<int>(std::lround(rect.y + rect.h)) - clip.y);
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlDrawBackend::DrawText(const DrawCommand& command, std::string_view text) {
  Font* font = FindFont(command.font);
  if (!font) return;
  float left = command.rect.x;
  if (command.align != TextAlign::Left) {
    auto width = static_cast<float>(MeasureText(command.font, text).width);
    left -= command.align == TextAlign::Center ? width / 2 : width;
  }
  // Whole pixels, so that glyphs stay as crisp as they were rasterised.
  int x = static_cast<int>(std::lround(left));
  int y = static_cast<int>(std::lround(command.rect.y));
  LayOut(*font, text, [&](const Glyph& glyph, int pen) {
    if (glyph.source.w == 0) return;
    SDL_Texture* page = font->pages[static_cast<size_t>(glyph.page)].texture;
    Tint(page, command.color);
    SDL_Rect target{x + pen + glyph.offsetX, y + glyph.offsetY, glyph.source.w, glyph.source.h};
    SDL_RenderCopy(renderer_, page, &glyph.source, &target);
  });
}

void SdlDrawBackend::DrawSprite(const DrawCommand& command) {
  SDL_Texture* texture = FindTexture(command.texture);
  if (!texture) return;  // missing art draws nothing
  Tint(texture, command.color);
  if (!command.slice.empty()) {
    DrawSlicedSprite(texture, command);
    return;
  }
  SDL_FRect target = ToSdl(command.rect);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &target, command.rotation, nullptr,
                    command.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

namespace {
// Border sizes on screen; borders wider than the rect shrink in proportion, so that a small
// panel still shows both of its edges.
void FitBorders(float& first, float& second, float available) {
  float total = first + second;
  if (total <= available || total <= 0) return;
  float shrink = available / total;
  first *= shrink;
  second *= shrink;
}
}  // namespace

void SdlDrawBackend::DrawSlicedSprite(SDL_Texture* texture, const DrawCommand& command) {
  PixelSize size = TextureSize(command.texture);
  const Insets& s = command.slice;
  auto inset = [](float value, int limit) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, limit);
  };
  int left = inset(s.left, size.width), top = inset(s.top, size.height);
  int right = inset(s.right, size.width - left), bottom = inset(s.bottom, size.height - top);
  const int sourceX[4] = {0, left, size.width - right, size.width};
  const int sourceY[4] = {0, top, size.height - bottom, size.height};

  const Rect& r = command.rect;
  float scale = command.sliceScale;
  float borderLeft = left * scale, borderRight = right * scale;
  float borderTop = top * scale, borderBottom = bottom * scale;
  FitBorders(borderLeft, borderRight, r.w);
  FitBorders(borderTop, borderBottom, r.h);
  // The parts' edges on whole pixels, shared by neighbouring parts: the renderer rounds each
  // part's own position and size, which at fractional edges left a line of background between.
  auto pixel = [](float edge) { return static_cast<int>(std::lround(edge)); };
  const int targetX[4] = {pixel(r.x), pixel(r.x + borderLeft), pixel(r.x + r.w - borderRight),
                          pixel(r.x + r.w)};
  const int targetY[4] = {pixel(r.y), pixel(r.y + borderTop), pixel(r.y + r.h - borderBottom),
                          pixel(r.y + r.h)};

  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      SDL_Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                      sourceY[row + 1] - sourceY[row]};
      SDL_Rect target{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                      targetY[row + 1] - targetY[row]};
      if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) continue;
      SDL_RenderCopy(renderer_, texture, &source, &target);
    }
  }
}

bool SdlDrawBackend::ReadPixels(RgbaImage& image, std::string& error) {
  PixelSize size = outputSize();
  image.width = size.width;
  image.height = size.height;
  image.rgba.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                           size.width * 4) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

size_t SdlDrawBackend::cachedGlyphs() const {
  size_t glyphs = 0;
  for (const Font& font : fonts_) glyphs += font.glyphs.size();
  return glyphs;
}

void SdlDrawBackend::Present() { SDL_RenderPresent(renderer_); }

}  // namespace tw::engine
