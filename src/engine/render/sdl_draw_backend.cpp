// Executes draw lists with an SDL renderer; text through SDL_ttf, each line rasterised once and
// kept while it keeps being drawn.
#include "engine/render/sdl_draw_backend.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace tw::engine {
namespace {
// A line not drawn for this many frames is dropped from the cache.
constexpr uint64_t kKeepUnusedLinesFrames = 120;

SDL_FRect ToSdl(const Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }
}  // namespace

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawBackend::~SdlDrawBackend() {
  for (Font& font : fonts_) {
    for (auto& [text, line] : font.lines) SDL_DestroyTexture(line.texture);
    TTF_CloseFont(font.font);
  }
  for (Texture& texture : textures_) SDL_DestroyTexture(texture.texture);
  if (startedTtf_) TTF_Quit();  // SDL_ttf counts its users
}

PixelSize SdlDrawBackend::outputSize() const {
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

FontId SdlDrawBackend::LoadFont(const std::string& path, int pointSize, std::string& error) {
  if (!startedTtf_) {
    if (TTF_Init() != 0) {
      error = TTF_GetError();
      return {};
    }
    startedTtf_ = true;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
  if (!font) {
    error = TTF_GetError();
    return {};
  }
  fonts_.push_back({font, {}});
  return FontId{static_cast<int>(fonts_.size())};
}

TTF_Font* SdlDrawBackend::FindFont(FontId font) const {
  if (font.value < 1 || font.value > static_cast<int>(fonts_.size())) return nullptr;
  return fonts_[static_cast<size_t>(font.value - 1)].font;
}

PixelSize SdlDrawBackend::MeasureText(FontId font, std::string_view text) {
  TTF_Font* ttf = FindFont(font);
  if (!ttf || text.empty()) return {};
  std::string copy(text);
  PixelSize size;
  TTF_SizeUTF8(ttf, copy.c_str(), &size.width, &size.height);
  return size;
}

FontMetrics SdlDrawBackend::Metrics(FontId font) const {
  TTF_Font* ttf = FindFont(font);
  if (!ttf) return {};
  return {TTF_FontAscent(ttf), -TTF_FontDescent(ttf), TTF_FontLineSkip(ttf)};
}

TextureId SdlDrawBackend::CreateTexture(const Image& image, std::string& error) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
    error = SDL_GetError();
    SDL_DestroyTexture(texture);
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textures_.push_back({texture, {image.width, image.height}});
  return TextureId{static_cast<int>(textures_.size())};
}

PixelSize SdlDrawBackend::TextureSize(TextureId texture) const {
  if (texture.value < 1 || texture.value > static_cast<int>(textures_.size())) return {};
  return textures_[static_cast<size_t>(texture.value - 1)].size;
}

void SdlDrawBackend::DrawSprite(const DrawCommand& command) {
  if (command.texture.value < 1 || command.texture.value > static_cast<int>(textures_.size()))
    return;
  SDL_Texture* texture = textures_[static_cast<size_t>(command.texture.value - 1)].texture;
  const Color& c = command.color;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_FRect target = ToSdl(command.rect);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &target, command.rotation, nullptr,
                    SDL_FLIP_NONE);
}

void SdlDrawBackend::SetColor(Color c) { SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a); }

void SdlDrawBackend::Execute(const DrawList& list) {
  ++frame_;
  for (const DrawCommand& command : list.commands()) {
    SDL_FRect rect = ToSdl(command.rect);
    switch (command.kind) {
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
  DropUnusedLines();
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
  if (command.font.value < 1 || command.font.value > static_cast<int>(fonts_.size())) return;
  const Line* line = FindOrRasterise(fonts_[command.font.value - 1], text);
  if (!line) return;
  auto width = static_cast<float>(line->width);
  float left = command.rect.x;
  if (command.align == TextAlign::Center) left -= width / 2;
  if (command.align == TextAlign::Right) left -= width;
  SDL_FRect target{left, command.rect.y, width, static_cast<float>(line->height)};
  const Color& c = command.color;
  SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(line->texture, c.a);
  SDL_RenderCopyF(renderer_, line->texture, nullptr, &target);
}

const SdlDrawBackend::Line* SdlDrawBackend::FindOrRasterise(Font& font, std::string_view text) {
  if (auto found = font.lines.find(text); found != font.lines.end()) {
    found->second.lastUsed = frame_;
    return &found->second;
  }
  std::string key(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font.font, key.c_str(), {255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  Line line{texture, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &font.lines.emplace(std::move(key), line).first->second;
}

void SdlDrawBackend::DropUnusedLines() {
  if (frame_ < kKeepUnusedLinesFrames) return;
  uint64_t oldestKept = frame_ - kKeepUnusedLinesFrames;
  for (Font& font : fonts_) {
    std::erase_if(font.lines, [oldestKept](const auto& entry) {
      if (entry.second.lastUsed >= oldestKept) return false;
      SDL_DestroyTexture(entry.second.texture);
      return true;
    });
  }
}

bool SdlDrawBackend::ReadPixels(Image& image, std::string& error) {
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

size_t SdlDrawBackend::cachedLines() const {
  size_t lines = 0;
  for (const Font& font : fonts_) lines += font.lines.size();
  return lines;
}

void SdlDrawBackend::Present() { SDL_RenderPresent(renderer_); }

}  // namespace tw::engine
