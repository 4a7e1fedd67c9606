// The popup that offers the store page when a newer version of the game is published.
#pragma once

#include <string>

#include "game/battle/popups/battle_popup.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameUpdatedView : public BattlePopup {
  TW_REGISTER_CLASS(GameUpdatedView, PopupWrapper<common::AppController>)

 public:
  static constexpr const char* kStorePagePrefix = "market://details?id=";

  engine::Ref<engine::ui::Button> confirmButton;

  // The store page of this application.
  static std::string StorePageAddress();
  // Asks the operating system to open the store page, then closes.
  void OnconfirmButtonClick();

 protected:
  engine::Ref<engine::ui::Button> button() const override { return confirmButton; }
  void OnButtonClick() override { OnconfirmButtonClick(); }
};

}  // namespace tw::game
