// The start-up screen's progress bar and status line.
#include "game/ui/game_loading_screen.hpp"

#include <algorithm>

#include "common/app/markers.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tw::game {

void GameLoadingScreen::Awake() {
  common::BindUIElement{.customName = kFillName}.Bind(fill_, object(), "fill");
  common::BindUIElement{.customName = kStatusName}.Bind(status_, object(), "status");
}

void GameLoadingScreen::SetLoadingLabel(const std::string& text) {
  if (engine::ui::Label* status = status_.get()) status->SetText(text);
}

void GameLoadingScreen::StartLoading() {
  object().SetActive(true);
  UpdateLoading(0);
  SetLoadingLabel("Loading");
}

void GameLoadingScreen::UpdateLoading(float progress) {
  progress_ = std::clamp(progress, 0.0f, 1.0f);
  // The fill stretches from the bar's left edge to the share that has loaded.
  if (engine::ui::RectTransform* fill = fill_.get()) fill->SetAnchors({0, 0}, {progress_, 1});
}

}  // namespace tw::game
