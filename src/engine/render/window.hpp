// The game's window and what draws into it: a real window, or a hidden one rendering offscreen
// for headless runs and screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_backend.hpp"

namespace tw::engine {

struct WindowSettings {
  std::string title;
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool hidden = false;  // headless: nothing is shown, rendering still works
};

class Window {
 public:
  // Opens the window with a hardware renderer, or the software one when there is none or the
  // window is hidden; null (with the reason in `error`) when SDL cannot.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  DrawBackend& backend();
  // SDL's id of the window, as its mouse events carry it.
  uint32_t id() const;

 private:
  struct Parts;
  explicit Window(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace tw::engine
