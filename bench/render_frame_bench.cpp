// The drawn battle frame: the game as the program assembles it (board, HUD, heroes and their
// effects) with 1,000 or 10,000 enemies and their hit point bars, drawn by the game's own
// rendering (sprite renderers, the UI, the draw list and its SDL backend) into the software
// renderer of a hidden window on SDL's offscreen driver, as the headless program draws. The
// baselines are bare SDL loops in the same process, on the same renderer: the frame's draws
// replayed from textures with the same pixels at the same rectangles, one SDL_RenderCopyEx each,
// and the same sprites batched into SDL_RenderGeometry calls. Both sides present once per frame
// and read nothing back. With TW_RENDER_FRAME_SHOTS naming a folder, the game's frame and the
// bare one of each size are written there as PNGs, to be compared by eye.
//
// The game's side is timed from the start of its Render phase to the end of its Present phase:
// the battle and its animation run in the frame too but are not drawing. The battle is paused
// once its enemies stand on the board, so that every frame draws the same picture as the one the
// baselines replay.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tw/build_info.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/content_assembly.hpp"
#include "app/stage_start.hpp"
#include "app/ui_content.hpp"
#include "common/app/app_controller.hpp"
#include "common/ui/abstract_loading_screen.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/application.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/rgba_image.hpp"
#include "engine/render/sdl_draw_backend.hpp"
#include "engine/render/window.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/enemies/enemy_factory.hpp"
#include "game/battle/game.hpp"
#include "game/data/enemy_definition.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/settings/service_settings.hpp"
#include "support/bench_results.hpp"
#include "support/scratch_dir.hpp"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

constexpr engine::PixelSize kOutput{540, 960};
constexpr float kFrameSeconds = 0.016f;
// Frames that the stage runs before the enemies come, and after, before the battle is paused:
// the heroes have aimed and fired, the enemies stand in their walk.
constexpr int kStageFrames = 150;
constexpr int kSettleFrames = 90;
constexpr int kStartUpFrames = 2000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "render_frame_bench: %s\n", what.c_str());
  std::exit(1);
}

// The game's backend, with a copy of every texture it makes (the same pixels, in a texture of
// the bare loops' own on the same renderer) and of the fonts it loads, and the last list it
// executed when asked to keep one.
class MirroringBackend final : public engine::DrawBackend {
 public:
  struct FontFile {
    std::string path;
    int size = 0;
  };

  explicit MirroringBackend(engine::SdlDrawBackend& game) : game_(game) {}
  ~MirroringBackend() override {
    for (auto& [id, texture] : bare_) SDL_DestroyTexture(texture);
  }
  MirroringBackend(const MirroringBackend&) = delete;
  MirroringBackend& operator=(const MirroringBackend&) = delete;

  engine::PixelSize outputSize() const override { return game_.outputSize(); }
  engine::FontId LoadFont(const std::string& path, int pointSize, std::string& error) override {
    engine::FontId font = game_.LoadFont(path, pointSize, error);
    if (font) fonts_[font.value] = {path, pointSize};
    return font;
  }
  engine::PixelSize MeasureText(engine::FontId font, std::string_view text) override {
    return game_.MeasureText(font, text);
  }
  engine::FontMetrics Metrics(engine::FontId font) const override { return game_.Metrics(font); }
  engine::TextureId CreateTexture(const engine::RgbaImage& image, std::string& error) override {
    engine::TextureId texture = game_.CreateTexture(image, error);
    if (!texture) return texture;
    ++texturesMade_;
    SDL_Texture* copy = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!copy || SDL_UpdateTexture(copy, nullptr, image.rgba.data(), image.width * 4) != 0)
      Fail(std::string("the bare copy of a texture cannot be made: ") + SDL_GetError());
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    ForgetBare(texture);
    bare_[texture.value] = copy;
    return texture;
  }
  engine::PixelSize TextureSize(engine::TextureId texture) const override {
    return game_.TextureSize(texture);
  }
  void DestroyTexture(engine::TextureId texture) override {
    game_.DestroyTexture(texture);
    ForgetBare(texture);
  }
  void Execute(const engine::DrawList& list) override {
    game_.Execute(list);
    if (!keepNext_) return;
    keepNext_ = false;
    kept_.assign(list.commands().begin(), list.commands().end());
    keptText_.clear();
    for (const engine::DrawCommand& command : kept_) keptText_.emplace_back(list.text(command));
    std::string error;
    if (!game_.ReadPixels(keptPixels_, error)) keptPixels_ = {};
  }
  bool ReadPixels(engine::RgbaImage& image, std::string& error) override {
    return game_.ReadPixels(image, error);
  }
  void Present() override { game_.Present(); }

  SDL_Renderer* renderer() const { return game_.renderer(); }
  // What the game has made so far: textures (each SVG sprite at each size once) and glyphs.
  size_t liveTextures() const { return bare_.size(); }
  size_t texturesMade() const { return texturesMade_; }
  size_t glyphsMade() const { return game_.cachedGlyphs(); }
  void KeepNextList() { keepNext_ = true; }
  const std::vector<engine::DrawCommand>& kept() const { return kept_; }
  const std::string& keptText(size_t command) const { return keptText_[command]; }
  // The pixels of the kept list as the game drew them.
  const engine::RgbaImage& keptPixels() const { return keptPixels_; }
  SDL_Texture* Bare(engine::TextureId texture) const {
    auto found = bare_.find(texture.value);
    return found == bare_.end() ? nullptr : found->second;
  }
  const FontFile* Font(engine::FontId font) const {
    auto found = fonts_.find(font.value);
    return found == fonts_.end() ? nullptr : &found->second;
  }

 private:
  void ForgetBare(engine::TextureId texture) {
    if (auto found = bare_.find(texture.value); found != bare_.end()) {
      SDL_DestroyTexture(found->second);
      bare_.erase(found);
    }
  }

  engine::SdlDrawBackend& game_;
  std::unordered_map<int, SDL_Texture*> bare_;
  std::unordered_map<int, FontFile> fonts_;
  size_t texturesMade_ = 0;
  bool keepNext_ = false;
  std::vector<engine::DrawCommand> kept_;
  std::vector<std::string> keptText_;
  engine::RgbaImage keptPixels_;
};

// One call of a bare loop: a copy of (part of) a texture, a rectangle, a clear or a clip.
struct BareDraw {
  enum class Kind { Clear, Copy, Fill, Outline, Clip };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  bool wholeTexture = true;
  SDL_Rect source{};
  SDL_FRect target{};
  double rotation = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{};
  bool clipOff = false;
  SDL_Rect clip{};
};

// A run of the geometry loop: triangles of one texture (or none, for filled rectangles), or one
// of the other draws as it is.
struct GeometryRun {
  const BareDraw* other = nullptr;
  SDL_Texture* texture = nullptr;
  int firstVertex = 0;
  int vertices = 0;
  int firstIndex = 0;
  int indices = 0;
};

// The frame's draws as a bare program would hold them, made from the kept list: each sprite from
// its texture's copy; each nine-slice as its nine parts, at the pixels the game's backend puts
// them; each label as one texture that SDL_ttf renders once (one copy per label where the game
// copies each glyph, so the bare side does fewer copies).
class BareFrame {
 public:
  BareFrame() = default;
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;
  ~BareFrame() { Release(); }

  void Build(const MirroringBackend& mirror) {
    Release();
    const auto& commands = mirror.kept();
    for (size_t i = 0; i < commands.size(); ++i) {
      const engine::DrawCommand& command = commands[i];
      BareDraw draw;
      draw.color = {command.color.r, command.color.g, command.color.b, command.color.a};
      draw.target = {command.rect.x, command.rect.y, command.rect.w, command.rect.h};
      switch (command.kind) {
        case engine::DrawKind::Clear:
          draw.kind = BareDraw::Kind::Clear;
          draws_.push_back(draw);
          break;
        case engine::DrawKind::FillRect:
          draw.kind = BareDraw::Kind::Fill;
          draws_.push_back(draw);
          break;
        case engine::DrawKind::OutlineRect:
          draw.kind = BareDraw::Kind::Outline;
          draws_.push_back(draw);
          break;
        case engine::DrawKind::Clip:
          draw.kind = BareDraw::Kind::Clip;
          draw.clipOff = command.rect.w < 0;
          draw.clip = WholePixels(command.rect);
          draws_.push_back(draw);
          break;
        case engine::DrawKind::Sprite:
          AddSprite(mirror, command, draw);
          break;
        case engine::DrawKind::Text:
          AddText(mirror, command, mirror.keptText(i), draw);
          break;
      }
    }
    BuildGeometry();
  }

  size_t copies() const {
    size_t count = 0;
    for (const BareDraw& draw : draws_) count += draw.kind == BareDraw::Kind::Copy;
    return count;
  }
  size_t geometryCalls() const { return runs_.size(); }

  // Presents the frame unless asked to leave it for reading.
  void DrawWithCopies(SDL_Renderer* renderer, bool present = true) const {
    for (const BareDraw& draw : draws_) {
      if (draw.kind == BareDraw::Kind::Copy) {
        SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
        SDL_RenderCopyExF(renderer, draw.texture, draw.wholeTexture ? nullptr : &draw.source,
                          &draw.target, draw.rotation, nullptr, draw.flip);
      } else {
        DrawOther(renderer, draw);
      }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (present) SDL_RenderPresent(renderer);
  }

  void DrawWithGeometry(SDL_Renderer* renderer) const {
    for (const GeometryRun& run : runs_) {
      if (run.other) {
        DrawOther(renderer, *run.other);
        continue;
      }
      SDL_RenderGeometry(renderer, run.texture, vertices_.data() + run.firstVertex, run.vertices,
                         indices_.data() + run.firstIndex, run.indices);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderPresent(renderer);
  }

 private:
  static SDL_Rect WholePixels(const engine::Rect& rect) {
    SDL_Rect pixels{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), 0,
                    0};
    pixels.w = std::max(0, static_cast<int>(std::lround(rect.x + rect.w)) - pixels.x);
    pixels.h = std::max(0, static_cast<int>(std::lround(rect.y + rect.h)) - pixels.y);
    return pixels;
  }

  static void DrawOther(SDL_Renderer* renderer, const BareDraw& draw) {
    switch (draw.kind) {
      case BareDraw::Kind::Clear:
        SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SDL_RenderClear(renderer);
        break;
      case BareDraw::Kind::Fill:
        SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SDL_RenderFillRectF(renderer, &draw.target);
        break;
      case BareDraw::Kind::Outline:
        SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        SDL_RenderDrawRectF(renderer, &draw.target);
        break;
      case BareDraw::Kind::Clip:
        SDL_RenderSetClipRect(renderer, draw.clipOff ? nullptr : &draw.clip);
        break;
      case BareDraw::Kind::Copy:
        break;
    }
  }

  void AddSprite(const MirroringBackend& mirror, const engine::DrawCommand& command,
                 BareDraw draw) {
    draw.texture = mirror.Bare(command.texture);
    if (!draw.texture) return;  // the game draws nothing for it either
    draw.kind = BareDraw::Kind::Copy;
    if (command.slice.empty()) {
      draw.rotation = command.rotation;
      draw.flip = command.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
      draws_.push_back(draw);
      return;
    }
    // The nine parts where the game's backend puts them: whole-pixel edges shared by neighbours.
    int width = 0, height = 0;
    SDL_QueryTexture(draw.texture, nullptr, nullptr, &width, &height);
    const engine::Insets& s = command.slice;
    auto inset = [](float value, int limit) {
      return std::clamp(static_cast<int>(std::lround(value)), 0, limit);
    };
    int left = inset(s.left, width), top = inset(s.top, height);
    int right = inset(s.right, width - left), bottom = inset(s.bottom, height - top);
    const int sourceX[4] = {0, left, width - right, width};
    const int sourceY[4] = {0, top, height - bottom, height};
    const engine::Rect& r = command.rect;
    float scale = command.sliceScale;
    float borderLeft = left * scale, borderRight = right * scale;
    float borderTop = top * scale, borderBottom = bottom * scale;
    auto fit = [](float& first, float& second, float available) {
      float total = first + second;
      if (total <= available || total <= 0) return;
      first *= available / total;
      second *= available / total;
    };
    fit(borderLeft, borderRight, r.w);
    fit(borderTop, borderBottom, r.h);
    auto pixel = [](float edge) { return static_cast<float>(std::lround(edge)); };
    const float targetX[4] = {pixel(r.x), pixel(r.x + borderLeft), pixel(r.x + r.w - borderRight),
                              pixel(r.x + r.w)};
    const float targetY[4] = {pixel(r.y), pixel(r.y + borderTop), pixel(r.y + r.h - borderBottom),
                              pixel(r.y + r.h)};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        BareDraw part = draw;
        part.wholeTexture = false;
        part.source = {sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                       sourceY[row + 1] - sourceY[row]};
        part.target = {targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                       targetY[row + 1] - targetY[row]};
        if (part.source.w <= 0 || part.source.h <= 0 || part.target.w <= 0 || part.target.h <= 0)
          continue;
        draws_.push_back(part);
      }
    }
  }

  void AddText(const MirroringBackend& mirror, const engine::DrawCommand& command,
               const std::string& text, BareDraw draw) {
    const MirroringBackend::FontFile* file = mirror.Font(command.font);
    if (!file || text.empty()) return;
    TTF_Font*& font = fonts_[{file->path, file->size}];
    if (!font) font = TTF_OpenFont(file->path.c_str(), file->size);
    if (!font) Fail("the bare loop cannot open the font " + file->path);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (!surface) return;
    draw.texture = SDL_CreateTextureFromSurface(mirror.renderer(), surface);
    float width = static_cast<float>(surface->w), height = static_cast<float>(surface->h);
    SDL_FreeSurface(surface);
    if (!draw.texture) Fail(std::string("a label's texture cannot be made: ") + SDL_GetError());
    SDL_SetTextureBlendMode(draw.texture, SDL_BLENDMODE_BLEND);
    labels_.push_back(draw.texture);
    float left = command.rect.x;
    if (command.align == engine::TextAlign::Center) left -= width / 2;
    if (command.align == engine::TextAlign::Right) left -= width;
    draw.kind = BareDraw::Kind::Copy;
    draw.target = {std::round(left), std::round(command.rect.y), width, height};
    draws_.push_back(draw);
  }

  // Runs of copies of one texture become one call each; rotation and flips are in the vertices.
  void BuildGeometry() {
    for (const BareDraw& draw : draws_) {
      bool batched = draw.kind == BareDraw::Kind::Copy || draw.kind == BareDraw::Kind::Fill;
      if (!batched) {
        runs_.push_back({&draw});
        continue;
      }
      SDL_Texture* texture = draw.kind == BareDraw::Kind::Copy ? draw.texture : nullptr;
      if (runs_.empty() || runs_.back().other || runs_.back().texture != texture)
        runs_.push_back({nullptr, texture, static_cast<int>(vertices_.size()), 0,
                         static_cast<int>(indices_.size()), 0});
      GeometryRun& run = runs_.back();
      AddQuad(draw, run);
    }
  }

  void AddQuad(const BareDraw& draw, GeometryRun& run) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (draw.kind == BareDraw::Kind::Copy && !draw.wholeTexture) {
      int width = 1, height = 1;
      SDL_QueryTexture(draw.texture, nullptr, nullptr, &width, &height);
      u0 = static_cast<float>(draw.source.x) / static_cast<float>(width);
      v0 = static_cast<float>(draw.source.y) / static_cast<float>(height);
      u1 = static_cast<float>(draw.source.x + draw.source.w) / static_cast<float>(width);
      v1 = static_cast<float>(draw.source.y + draw.source.h) / static_cast<float>(height);
    }
    if (draw.flip == SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    const SDL_FRect& t = draw.target;
    float cx = t.x + t.w / 2, cy = t.y + t.h / 2;
    // Clockwise on screen (y down), as SDL_RenderCopyEx turns.
    double radians = draw.rotation * M_PI / 180;
    auto c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    const float corners[4][2] = {
        {-t.w / 2, -t.h / 2}, {t.w / 2, -t.h / 2}, {t.w / 2, t.h / 2}, {-t.w / 2, t.h / 2}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    int first = static_cast<int>(vertices_.size()) - run.firstVertex;
    for (int i = 0; i < 4; ++i) {
      SDL_Vertex vertex;
      vertex.position = {cx + corners[i][0] * c - corners[i][1] * s,
                         cy + corners[i][0] * s + corners[i][1] * c};
      vertex.color = draw.color;
      vertex.tex_coord = {uv[i][0], uv[i][1]};
      vertices_.push_back(vertex);
    }
    for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + index);
    run.vertices += 4;
    run.indices += 6;
  }

  void Release() {
    for (SDL_Texture* label : labels_) SDL_DestroyTexture(label);
    for (auto& [file, font] : fonts_) TTF_CloseFont(font);
    labels_.clear();
    fonts_.clear();
    draws_.clear();
    runs_.clear();
    vertices_.clear();
    indices_.clear();
  }

  std::vector<BareDraw> draws_;
  std::vector<GeometryRun> runs_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Texture*> labels_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

// The game as the headless program runs it, drawing into a hidden window, with its first stage
// begun and as many enemies as asked standing along the board's paths.
class DrawnBattle {
 public:
  DrawnBattle() {
    // As the headless program: offscreen video, no audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      Fail(std::string("SDL cannot start: ") + SDL_GetError());
    if (TTF_Init() != 0) Fail(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    std::string error;
    window_ = engine::Window::Open({.title = app::kProductName,
                                    .width = kOutput.width,
                                    .height = kOutput.height,
                                    .hidden = true},
                                   error);
    if (!window_) Fail("the window cannot be opened: " + error);
    auto* sdl = dynamic_cast<engine::SdlDrawBackend*>(&window_->backend());
    if (!sdl) Fail("the window draws without an SDL renderer");
    mirror_ = std::make_unique<MirroringBackend>(*sdl);
    Assemble();
  }

  ~DrawnBattle() {
    bare_.reset();
    presenter_.reset();  // it leaves the world first
    world_.reset();
    mirror_.reset();
    window_.reset();
    TTF_Quit();
    SDL_Quit();
  }

  // Adds enemies up to `count` (never removes any), lets them settle and pauses the battle; the
  // bare frames are made from the next frame the game draws.
  void Prepare(int count) {
    if (count != enemies_) {
      battle().Pause(false);
      AddEnemies(count - enemies_);
      enemies_ = count;
      Frames(kSettleFrames);
      battle().Pause(true);
      Frames(2);
    }
    mirror_->KeepNextList();
    Frames(1);
    bare_ = std::make_unique<BareFrame>();
    bare_->Build(*mirror_);
    if (const char* folder = std::getenv("TW_RENDER_FRAME_SHOTS")) WriteShots(folder, count);
  }

  // The game's frame and the bare loop's, to look at side by side.
  void WriteShots(const std::filesystem::path& folder, int count) {
    std::string error;
    std::string name = std::to_string(count) + ".png";
    if (!engine::SavePng(mirror_->keptPixels(), folder / ("game_" + name), error))
      Fail("the game's frame cannot be written: " + error);
    bare_->DrawWithCopies(renderer(), false);
    engine::RgbaImage bare;
    if (!mirror_->ReadPixels(bare, error) ||
        !engine::SavePng(bare, folder / ("bare_" + name), error))
      Fail("the bare frame cannot be written: " + error);
    SDL_RenderPresent(renderer());
  }

  // One whole frame; returns the seconds spent drawing it. Out of line, so that a profiler can
  // collect the timed frames alone (valgrind --toggle-collect='*DrawnBattle::DrawFrame*').
  [[gnu::noinline]] double DrawFrame() {
    world_->Step();
    return std::chrono::duration<double>(drawEnd_ - drawStart_).count();
  }

  const BareFrame& bare() const { return *bare_; }
  SDL_Renderer* renderer() const { return mirror_->renderer(); }
  size_t gameCommands() const { return mirror_->kept().size(); }
  const MirroringBackend& mirror() const { return *mirror_; }
  int enemiesOnBoard() { return battle().stageProgress().enemiesOnBoard; }

 private:
  game::Game& battle() {
    game::Game* game = host_->GetExtension<game::Game>();
    if (!game) Fail("the application has no battle");
    return *game;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_->Step();
  }

  void Assemble() {
    world_ = std::make_unique<engine::World>();
    app::ApplyProductSettings();
    engine::Application::SetHeadless(true);
    engine::Application::SetPersistentDataPath(data_.path());
    world_->time().SetFixedFrameTime(kFrameSeconds);
    world_->random().InitState(1);
    // First of the Render phase's hooks, before the program's clear and every drawer.
    world_->AddPhaseHook(engine::FramePhase::Render, [this] { drawStart_ = Clock::now(); });
    world_->AddPhaseHook(engine::FramePhase::Input,
                         [&pump = platform::ServicePump::Of(*world_)] { pump.Poll(); });
    presenter_ = std::make_unique<engine::FramePresenter>(*world_, *mirror_);
    // Last of the Present phase's hooks, after the presenter's.
    world_->AddPhaseHook(engine::FramePhase::Present, [this] { drawEnd_ = Clock::now(); });
    world_->AddPhaseHook(engine::FramePhase::Render,
                         [this] { presenter_->list().Clear(app::UiColors::kBackground); });
    host_ =
        &app::AssembleApplication(*world_, platform::ServiceSettings::Defaults(build::kContentDir));
    for (int frame = 0; frame < kStartUpFrames && !host_->IsInitialized(); ++frame) Frames(1);
    if (!host_->IsInitialized()) Fail("the application did not start");
    if (auto* ui = host_->GetExtension<common::UIManager>(); ui && ui->loading())
      ui->loading()->object().SetActive(false);
    Frames(2);
    if (!app::PressStartButton(*host_)) Fail("there is no start popup to begin the stage with");
    Frames(kStageFrames);
  }

  // Enemies of every kind the content maps, on tiles of the board drawn at random among those
  // with a path, slow and too strong to fall while the heroes fire at them.
  void AddEnemies(int count) {
    game::Game& game = battle();
    game::GameBoard* board = game.board.get();
    if (!board || !game.enemyFactory || game.enemyFactory->mappings.empty())
      Fail("the battle has no board or no enemies to make");
    std::vector<game::GameTile*> tiles;
    for (int32_t x = 0; x < board->size().x; ++x)
      for (int32_t y = 0; y < board->size().y; ++y)
        if (game::GameTile* tile = board->GetTile(engine::Vec3Int{x, y, 0});
            tile && tile->HasPath() && tile->NextTileOnPath())
          tiles.push_back(tile);
    if (tiles.empty()) Fail("the board has no tile with a path");
    engine::Random random(7);
    const auto& mappings = game.enemyFactory->mappings;
    for (int i = 0; i < count; ++i) {
      game::EnemyDefinition definition;
      definition.def_id =
          static_cast<int32_t>(mappings[static_cast<size_t>(i) % mappings.size()].type);
      definition.speed = 0.02f;
      definition.hp_base = 1e9f;
      game::Enemy* enemy = game.enemyFactory->Get(definition);
      if (!enemy) Fail("the enemy factory made no enemy");
      enemy->SpawnOn(*tiles[static_cast<size_t>(random.Range(0, static_cast<int>(tiles.size())))]);
      game.enemies().Add(*enemy);
    }
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<MirroringBackend> mirror_;
  platform::testing::ScratchDir data_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FramePresenter> presenter_;
  common::AppController* host_ = nullptr;
  std::unique_ptr<BareFrame> bare_;
  int enemies_ = 0;
  Clock::time_point drawStart_{};
  Clock::time_point drawEnd_{};
};

DrawnBattle& Battle() {
  static DrawnBattle battle;
  return battle;
}

void Describe(benchmark::State& state, DrawnBattle& battle) {
  state.counters["enemies"] = battle.enemiesOnBoard();
  state.counters["game_commands"] = static_cast<double>(battle.gameCommands());
  state.counters["bare_copies"] = static_cast<double>(battle.bare().copies());
  state.counters["geometry_calls"] = static_cast<double>(battle.bare().geometryCalls());
}

// Besides the time: the textures the game holds (one per sprite and size, however many enemies
// show it), and the textures and glyphs it had to make while timed (none in a steady frame).
void RenderFrame(benchmark::State& state, int enemies) {
  DrawnBattle& battle = Battle();
  battle.Prepare(enemies);
  size_t textures = battle.mirror().texturesMade(), glyphs = battle.mirror().glyphsMade();
  for (auto _ : state) state.SetIterationTime(battle.DrawFrame());
  Describe(state, battle);
  state.counters["textures"] = static_cast<double>(battle.mirror().liveTextures());
  state.counters["new_textures"] = static_cast<double>(battle.mirror().texturesMade() - textures);
  state.counters["new_glyphs"] = static_cast<double>(battle.mirror().glyphsMade() - glyphs);
}

void BareCopyEx(benchmark::State& state, int enemies) {
  DrawnBattle& battle = Battle();
  battle.Prepare(enemies);
  for (auto _ : state) battle.bare().DrawWithCopies(battle.renderer());
  Describe(state, battle);
}

void BareGeometry(benchmark::State& state, int enemies) {
  DrawnBattle& battle = Battle();
  battle.Prepare(enemies);
  for (auto _ : state) battle.bare().DrawWithGeometry(battle.renderer());
  Describe(state, battle);
}

constexpr int kSizes[] = {1000, 10000};

}  // namespace

int main(int argc, char** argv) {
  // By size, so that the battle grows once: the enemies of the smaller size stay in the larger.
  // The game's side times itself (its drawing within the frame), hence its "/manual_time".
  std::vector<tw::bench::RatioGoal> goals;
  for (int size : kSizes) {
    std::string suffix = "/" + std::to_string(size);
    benchmark::RegisterBenchmark(("RenderFrame" + suffix).c_str(), RenderFrame, size)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BareCopyEx" + suffix).c_str(), BareCopyEx, size)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BareGeometry" + suffix).c_str(), BareGeometry, size)
        ->Unit(benchmark::kMicrosecond);
    std::string game = "RenderFrame" + suffix + "/manual_time";
    goals.push_back({"render_frame_" + std::to_string(size), game, "BareCopyEx" + suffix, 1.2});
    // Batching is what SDL offers beyond one call per copy; the software renderer still fills
    // every pixel, so the game keeps to a looser bound there.
    goals.push_back(
        {"render_frame_geometry_" + std::to_string(size), game, "BareGeometry" + suffix, 1.5});
  }
  return tw::bench::RunBenchmarks(argc, argv, goals);
}
