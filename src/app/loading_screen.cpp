// Drawing of the start-up screen, scaled to the output.
#include "app/loading_screen.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/world.hpp"

namespace tw::app {

LoadingScreen::LoadingScreen(engine::World& world, engine::FramePresenter& presenter,
                             std::string title)
    : world_(world), presenter_(presenter), title_(std::move(title)) {
  engine::DrawBackend& backend = presenter_.backend();
  // Integer division gives whole steps: a height of 1920 gives 2, 1080 gives 1, and 600 gives 0,
  // which is raised to 1.
  int scale = std::max(1, backend.outputSize().height / 960);
  std::string error;
  titleFont_ = backend.LoadFont(engine::kDefaultFontPath, 44 * scale, error);
  // Skipped when the title font failed, so the warning below reports that first error. A failure
  // does not stop the screen from being hooked up.
  if (titleFont_) bodyFont_ = backend.LoadFont(engine::kDefaultFontPath, 20 * scale, error);
  if (!titleFont_ || !bodyFont_) engine::log::Warning("No font for the loading screen: {}", error);
  hookId_ = world_.AddPhaseHook(engine::FramePhase::Render, [this] { Draw(presenter_.list()); });
}

// The hook captures this object, so it must go first, and the world has to outlive the screen.
LoadingScreen::~LoadingScreen() { world_.RemovePhaseHook(hookId_); }

void LoadingScreen::Draw(engine::DrawList& list) const {
  // Read on every draw, so the layout follows a resize, while the fonts keep the scale chosen in
  // the constructor.
  engine::PixelSize size = presenter_.backend().outputSize();
  auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  list.Clear(kBackground);
  float barWidth = w * 0.7f, barHeight = std::max(12.0f, h * 0.02f);
  engine::Rect frame{(w - barWidth) / 2, h * 0.6f, barWidth, barHeight};
  list.FillRect(frame, kBar);
  engine::Rect fill = frame;
  // Progress outside 0 to 1 cannot draw past the frame; 1.2 fills it exactly.
  fill.w = barWidth * std::clamp(progress_, 0.0f, 1.0f);
  list.FillRect(fill, kBarFill);
  list.OutlineRect(frame, kBarOutline);
  list.Text(titleFont_, title_, {w / 2, h * 0.35f}, kTitleText, engine::TextAlign::Center);
  list.Text(bodyFont_, status_, {w / 2, frame.y + barHeight * 2}, kStatusText,
            engine::TextAlign::Center);
}

}  // namespace tw::app
