// The Present phase: execute, keep the pixels if asked, show, start an empty list.
#include "engine/render/frame_presenter.hpp"

#include "engine/render/render_context.hpp"
#include "engine/world.hpp"

namespace tw::engine {

FramePresenter::FramePresenter(World& world, DrawBackend& backend)
    : world_(world), backend_(backend) {
  hookId_ = world_.AddPhaseHook(FramePhase::Present, [this] { Present(); });
  RenderContext::Of(world_).SetPresenter(this);
}

FramePresenter::~FramePresenter() {
  world_.RemovePhaseHook(hookId_);
  RenderContext::Of(world_).SetPresenter(nullptr);
}

void FramePresenter::Present() {
  backend_.Execute(list_);
  if (keepLastFrame_ && !backend_.ReadPixels(lastFrame_, lastFrameError_)) lastFrame_.width = 0;
  backend_.Present();
  list_.Reset();
}

}  // namespace tw::engine
