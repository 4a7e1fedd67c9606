// The debug GUI over ImGui's SDL2 and SDL_Renderer backends, each world with an ImGui context of
// its own.
#include "engine/render/debug_gui.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <optional>

#include "engine/render/sdl_draw_backend.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Makes `context` ImGui's current one for a scope, and puts the previous one back.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

// ImGui's renderer backend changes the viewport, clipping and blending; the frame's reader and
// the next frame's drawing expect them as they were.
class RendererStateScope {
 public:
  explicit RendererStateScope(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RenderGetViewport(renderer_, &viewport_);
    clipping_ = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip_);
    SDL_GetRenderDrawBlendMode(renderer_, &blend_);
  }
  ~RendererStateScope() {
    SDL_RenderSetViewport(renderer_, &viewport_);
    SDL_RenderSetClipRect(renderer_, clipping_ ? &clip_ : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
  }
  RendererStateScope(const RendererStateScope&) = delete;
  RendererStateScope& operator=(const RendererStateScope&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Rect viewport_{};
  SDL_Rect clip_{};
  SDL_bool clipping_ = SDL_FALSE;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

}  // namespace

struct DebugGui::Context {
  explicit Context(SdlDrawBackend& sdlBackend)
      : backend(sdlBackend), imgui(ImGui::CreateContext()) {
    ContextScope scope(imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window positions are not kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(SDL_RenderGetWindow(backend.renderer()));
    ImGui_ImplSDLRenderer_Init(backend.renderer());
  }
  ~Context() {
    backend.SetOverlay(nullptr);
    {
      ContextScope scope(imgui);
      ImGui_ImplSDLRenderer_Shutdown();
      ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(imgui);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  SdlDrawBackend& backend;
  ImGuiContext* imgui;
  std::optional<ImVec2> pointer;  // where the last mouse event was
};

DebugGui& DebugGui::Of(World& world) {
  return world.services().Get<DebugGui>([&world] { return std::make_unique<DebugGui>(world); });
}

DebugGui::DebugGui(World& world) : world_(world) {
  AddWindow("Debug", [this] { DrawStatistics(); });
}

DebugGui::~DebugGui() = default;

bool DebugGui::Enable(DrawBackend& backend, std::string& error) {
  auto* sdlBackend = dynamic_cast<SdlDrawBackend*>(&backend);
  if (!sdlBackend) {
    error = "the debug GUI draws with an SDL renderer, and this backend has none";
    return false;
  }
  if (context_ && &context_->backend == sdlBackend) return true;
  context_.reset();
  context_ = std::make_unique<Context>(*sdlBackend);
  sdlBackend->SetOverlay([this] { DrawFrame(); });
  return true;
}

void DebugGui::Disable() { context_.reset(); }

int DebugGui::AddWindow(std::string title, std::function<void()> draw) {
  int id = ++lastId_;
  bool titleBar = !title.empty();
  windows_.push_back({id, title + "##" + std::to_string(id), titleBar, std::move(draw)});
  return id;
}

void DebugGui::RemoveWindow(int id) {
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [id](const Window& window) { return window.id == id; });
  if (found == windows_.end()) return;
  // While drawing, the loop over the windows must not see the list move under it.
  if (drawing_)
    found->id = 0;
  else
    windows_.erase(found);
}

size_t DebugGui::windowCount() const {
  return static_cast<size_t>(std::count_if(windows_.begin(), windows_.end(),
                                           [](const Window& window) { return window.id != 0; }));
}

void DebugGui::ProcessEvent(const void* sdlEvent) {
  if (!context_ || !sdlEvent) return;
  ContextScope scope(context_->imgui);
  const auto* event = static_cast<const SDL_Event*>(sdlEvent);
  ImGui_ImplSDL2_ProcessEvent(event);
  // The SDL backend reads the pointer from SDL's own mouse state, which events pushed into the
  // queue (a replayed input script) do not move, and not at all without a focused window; the
  // events' own positions say where the pointer is.
  if (event->type == SDL_MOUSEMOTION)
    context_->pointer =
        ImVec2(static_cast<float>(event->motion.x), static_cast<float>(event->motion.y));
  if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP)
    context_->pointer =
        ImVec2(static_cast<float>(event->button.x), static_cast<float>(event->button.y));
}

bool DebugGui::wantsPointer() const {
  if (!context_) return false;
  ContextScope scope(context_->imgui);
  return ImGui::GetIO().WantCaptureMouse;
}

void DebugGui::DrawFrame() {
  ContextScope scope(context_->imgui);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  if (context_->pointer) ImGui::GetIO().MousePos = *context_->pointer;
  // The world's frame time, so that headless runs draw the same windows every time.
  ImGuiIO& io = ImGui::GetIO();
  float frameTime = world_.time().unscaledDeltaTime();
  io.DeltaTime = frameTime > 0 ? frameTime : Time::kDefaultFixedFrameTime;
  ImGui::NewFrame();
  drawing_ = true;
  // Windows added by a draw are drawn from the next frame on.
  for (size_t i = 0, count = windows_.size(); i < count; ++i) {
    if (windows_[i].id == 0) continue;
    // Cascaded right of the top-left corner, which the game's own debug window takes.
    ImGui::SetNextWindowPos(ImVec2(140, 10 + 30 * static_cast<float>(i)), ImGuiCond_FirstUseEver);
    ImGui::Begin(windows_[i].label.c_str(), nullptr,
                 windows_[i].titleBar ? ImGuiWindowFlags_None : ImGuiWindowFlags_NoTitleBar);
    // A copy: the draw may add windows, which moves the list.
    std::function<void()> draw = windows_[i].draw;
    if (draw) draw();
    ImGui::End();
  }
  drawing_ = false;
  std::erase_if(windows_, [](const Window& window) { return window.id == 0; });
  ImGui::Render();
  RendererStateScope state(context_->backend.renderer());
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void DebugGui::DrawStatistics() {
  const Time& time = world_.time();
  ImGui::Text("Frame %lld", static_cast<long long>(time.frameCount()));
  ImGui::Text("Frame time %.2f ms", static_cast<double>(time.unscaledDeltaTime()) * 1000.0);
  ImGui::Text("Time scale %.2f", static_cast<double>(time.timeScale()));
  ImGui::Text("%.1f frames per second", static_cast<double>(ImGui::GetIO().Framerate));
}

}  // namespace tw::engine
