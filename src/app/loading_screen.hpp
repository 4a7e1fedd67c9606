// The start-up screen: a progress bar fed by the host's start-up progress.
#pragma once

#include <memory>
#include <string>

#include "engine/render/font.hpp"
#include "engine/render/window.hpp"

namespace tw::app {

class LoadingScreen {
 public:
  explicit LoadingScreen(engine::Window& window);
  void SetProgress(float progress) { progress_ = progress; }
  void SetStatus(std::string status) { status_ = std::move(status); }
  void Draw();

 private:
  engine::Window& window_;
  std::unique_ptr<engine::Font> title_;
  std::unique_ptr<engine::Font> body_;
  float progress_ = 0;
  std::string status_ = "Loading";
};

}  // namespace tw::app
