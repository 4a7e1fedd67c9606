// The start-up screen: a progress bar fed by the host's start-up progress, drawn in each frame's
// Render phase.
#pragma once

#include <string>

#include "engine/render/draw_types.hpp"
#include "engine/render/frame_presenter.hpp"

namespace tw::engine {
class World;
}

namespace tw::app {

class LoadingScreen {
 public:
  // Draws into `presenter`'s list from `world`'s Render phase until destroyed.
  LoadingScreen(engine::World& world, engine::FramePresenter& presenter, std::string title);
  ~LoadingScreen();
  LoadingScreen(const LoadingScreen&) = delete;
  LoadingScreen& operator=(const LoadingScreen&) = delete;

  static constexpr engine::Color kBackground{24, 32, 44, 255};
  static constexpr engine::Color kBar{48, 60, 78, 255};
  static constexpr engine::Color kBarFill{246, 190, 60, 255};
  static constexpr engine::Color kBarOutline{210, 220, 235, 255};
  static constexpr engine::Color kTitleText{240, 240, 240, 255};
  static constexpr engine::Color kStatusText{200, 210, 225, 255};

  void SetProgress(float progress) { progress_ = progress; }
  void SetStatus(std::string status) { status_ = std::move(status); }

 private:
  void Draw(engine::DrawList& list) const;

  engine::World& world_;
  engine::FramePresenter& presenter_;
  std::string title_;
  engine::FontId titleFont_;
  engine::FontId bodyFont_;
  int hookId_ = 0;
  float progress_ = 0;
  std::string status_ = "Loading";
};

}  // namespace tw::app
