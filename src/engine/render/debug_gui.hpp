// Debug windows drawn with Dear ImGui over the world's frames: game code adds a window with a
// function that makes ImGui calls, and the GUI runs it every frame while it is enabled.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::engine {

class DrawBackend;
class World;

class DebugGui {
 public:
  // The GUI of `world`, made on first use (disabled, holding the built-in "Debug" window).
  static DebugGui& Of(World& world);

  explicit DebugGui(World& world);
  ~DebugGui();
  DebugGui(const DebugGui&) = delete;
  DebugGui& operator=(const DebugGui&) = delete;

  // Starts drawing the windows over every frame that `backend` executes, after the frame's own
  // drawing and before it is read or shown. Only an SDL renderer backend can carry it: false,
  // with the reason in `error`, for any other. The backend must stay alive while enabled.
  bool Enable(DrawBackend& backend, std::string& error);
  void Disable();
  bool enabled() const { return context_ != nullptr; }

  // `draw` makes the window's ImGui calls (between the window's Begin and End) each frame the
  // GUI is drawn. The id removes it again; windows may be added and removed from a draw. A window
  // with an empty title has no title bar.
  int AddWindow(std::string title, std::function<void()> draw);
  void RemoveWindow(int id);
  size_t windowCount() const;

  // Passes one SDL_Event to the GUI; `sdlEvent` points at an SDL_Event, which this header does
  // not name so that the layers above need not see SDL. Nothing happens while disabled.
  void ProcessEvent(const void* sdlEvent);
  // The pointer is over a debug window, so a click there is not meant for the game.
  bool wantsPointer() const;

 private:
  struct Context;
  struct Window {
    int id;
    std::string label;  // the title, kept apart from same-titled windows by ImGui's "##" suffix
    bool titleBar;
    std::function<void()> draw;
  };
  void DrawFrame();
  void DrawStatistics();

  World& world_;
  std::unique_ptr<Context> context_;
  std::vector<Window> windows_;
  int lastId_ = 0;
  bool drawing_ = false;
};

}  // namespace tw::engine
