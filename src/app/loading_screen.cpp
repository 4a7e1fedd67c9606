// Drawing of the start-up screen, scaled to the window.
#include "app/loading_screen.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace tw::app {

LoadingScreen::LoadingScreen(engine::Window& window) : window_(window) {
  std::string error;
  int scale = std::max(1, window.height() / 960);
  title_ = engine::Font::Load(engine::Font::kDefaultPath, 44 * scale, error);
  body_ = engine::Font::Load(engine::Font::kDefaultPath, 20 * scale, error);
  if (!title_ || !body_) engine::log::Warning("No font for the loading screen: {}", error);
}

void LoadingScreen::Draw() {
  float w = static_cast<float>(window_.width()), h = static_cast<float>(window_.height());
  window_.Clear({24, 32, 44, 255});
  float barWidth = w * 0.7f, barHeight = std::max(12.0f, h * 0.02f);
  SDL_FRect frame{(w - barWidth) / 2, h * 0.6f, barWidth, barHeight};
  window_.FillRect(frame, {48, 60, 78, 255});
  SDL_FRect fill = frame;
  fill.w = barWidth * std::clamp(progress_, 0.0f, 1.0f);
  window_.FillRect(fill, {246, 190, 60, 255});
  window_.DrawRect(frame, {210, 220, 235, 255});
  if (title_) title_->Draw(window_.renderer(), "Tilewarden", w / 2, h * 0.35f, {240, 240, 240, 255}, engine::TextAlign::Center);
  if (body_) body_->Draw(window_.renderer(), status_, w / 2, frame.y + barHeight * 2, {200, 210, 225, 255}, engine::TextAlign::Center);
}

}  // namespace tw::app
