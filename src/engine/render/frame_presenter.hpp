// Ties a draw list and a backend to the world's frame: anything may add to the list until the
// Present phase, which executes it, keeps the frame's pixels when asked to, shows it and empties
// the list for the next frame.
#pragma once

#include <string>

#include "engine/render/draw_backend.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/rgba_image.hpp"

namespace tw::engine {

class World;

class FramePresenter {
 public:
  // Hooks into `world`'s Present phase and draws the world (RenderContext) until destroyed; both
  // must outlive the presenter.
  FramePresenter(World& world, DrawBackend& backend);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  DrawList& list() { return list_; }
  DrawBackend& backend() { return backend_; }

  // When on, each frame's pixels are read after drawing and before presenting, into storage
  // reused frame to frame, so that the last frame the player saw can be written out.
  void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
  // Empty until a frame has been kept; `error` says why a frame could not be read.
  const RgbaImage& lastFrame() const { return lastFrame_; }
  const std::string& lastFrameError() const { return lastFrameError_; }

 private:
  void Present();

  World& world_;
  DrawBackend& backend_;
  DrawList list_;
  int hookId_ = 0;
  bool keepLastFrame_ = false;
  RgbaImage lastFrame_;
  std::string lastFrameError_;
};

}  // namespace tw::engine
