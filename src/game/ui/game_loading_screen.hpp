// The game's start-up screen: the title, a progress bar fed by the host's start-up progress and
// a status line that wraps, so that a long start failure stays readable on a phone.
#pragma once

#include <string>

#include "common/ui/abstract_loading_screen.hpp"
#include "engine/ref.hpp"
#include "game/type_module.hpp"

namespace tw::engine::ui {
class Label;
class RectTransform;
}  // namespace tw::engine::ui

namespace tw::game {

class GameLoadingScreen : public common::AbstractLoadingScreen {
  TW_REGISTER_CLASS(GameLoadingScreen, common::AbstractLoadingScreen)

 public:
  // The children it drives, by name.
  static constexpr const char* kFillName = "ProgressFill";
  static constexpr const char* kStatusName = "Status";

  void Awake() override;
  void SetLoadingLabel(const std::string& text) override;
  void StartLoading() override;
  void UpdateLoading(float progress) override;

  float progress() const { return progress_; }

 private:
  engine::Ref<engine::ui::RectTransform> fill_;
  engine::Ref<engine::ui::Label> status_;
  float progress_ = 0;
};

}  // namespace tw::game
