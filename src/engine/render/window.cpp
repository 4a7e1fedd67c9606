// Window and renderer creation over SDL; hidden windows use the software renderer.
#include "engine/render/window.hpp"

#include <SDL.h>

#include "engine/render/sdl_draw_backend.hpp"

namespace tw::engine {

// Destroyed in reverse: the backend's textures before the renderer, the renderer before the
// window, and SDL's video last.
struct Window::Parts {
  struct Video {
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  } video;
  struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<SdlDrawBackend> backend;
};

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  // SDL counts the users of a subsystem; this window is one of video's.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  // Headless, the software renderer draws into a plain surface; otherwise SDL backs the window's
  // surface with a GPU texture, loading a GL driver only to copy pixels into memory.
  if (settings.hidden) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  parts->window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                       flags));
  if (!parts->window) {
    error = SDL_GetError();
    return nullptr;
  }
  Uint32 rendererFlags = settings.hidden ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
  parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1, rendererFlags));
  if (!parts->renderer && !settings.hidden)
    parts->renderer.reset(SDL_CreateRenderer(parts->window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!parts->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  parts->backend = std::make_unique<SdlDrawBackend>(parts->renderer.get());
  return std::unique_ptr<Window>(new Window(std::move(parts)));
}

Window::Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Window::~Window() = default;

DrawBackend& Window::backend() { return *parts_->backend; }

uint32_t Window::id() const { return SDL_GetWindowID(parts_->window.get()); }

}  // namespace tw::engine
