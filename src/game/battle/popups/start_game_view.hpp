// The popup over the board before a battle: its button starts the model's current stage. When
// the board could not be built it says so instead and offers no start.
#pragma once

#include <string>

#include "engine/ui/label.hpp"
#include "game/battle/popups/battle_popup.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class StartGameView : public BattlePopup {
  TW_REGISTER_CLASS(StartGameView, PopupWrapper<common::AppController>)

 public:
  // The only way into a stage from here: the back key leaves it open.
  StartGameView() { closedByBackKey = false; }

  static constexpr const char* kCannotPrepare = "The battle could not be prepared.";

  engine::Ref<engine::ui::Button> startButton;
  // Optional: the popup's text, replaced when the battle cannot start.
  engine::Ref<engine::ui::Label> messageLabel;
  // Optional: the coming stage's name and the enemies it sends; empty when it cannot start.
  engine::Ref<engine::ui::Label> previewLabel;

  // Called by the battle controller after opening.
  void Initialize();
  void OnstartButtonClick();
  // The preview of the model's current stage: its name, then "Coming: 8 Skull, 4 Eye".
  std::string StagePreviewText() const;

 protected:
  engine::Ref<engine::ui::Button> button() const override { return startButton; }
  void OnButtonClick() override { OnstartButtonClick(); }
};

}  // namespace tw::game
