// The game's window and renderer: a real window, or a hidden one rendering offscreen for
// headless runs and screenshots.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tw::engine {

struct WindowSettings {
  std::string title = "Tilewarden";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // headless: nothing is shown, rendering still works
};

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Window {
 public:
  // Opens the window; returns null (with the reason in `error`) when SDL cannot.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* sdlWindow() const { return window_; }
  // Size of the drawable area in pixels.
  int width() const;
  int height() const;

  void Clear(Color color);
  void FillRect(const SDL_FRect& rect, Color color);
  void DrawRect(const SDL_FRect& rect, Color color);
  void Present();

  // Writes what was last drawn as a PNG; false with the reason in `error` on failure.
  bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

}  // namespace tw::engine
