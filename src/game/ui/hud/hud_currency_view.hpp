// The HUD's counters: gold in short form, gems in full, and the gold bonus of earlier runs.
#pragma once

#include <string>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"
#include "game/ui/hud/popup_by_name.hpp"

namespace tw::game {

class HudCurrencyView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(HudCurrencyView, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Label> goldAmountValue;
  engine::Ref<engine::ui::Label> goldIncreseLabel;
  engine::Ref<engine::ui::Label> gemAmountValue;
  engine::Ref<engine::ui::Button> shopButton;
  std::string shopViewName = kShopViewName;  // the popup class the shop button opens

  // Opens the shop, when this build has one.
  void OnshopButtonClick();
  // Reads the model again; nothing without one. The bonus label is written only while there is
  // a bonus, so at 0 it keeps what it showed.
  void Refresh();

 protected:
  void Awake() override;
  // Subscribed to the model's currency changes exactly while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::HandlerId currencyHandler_ = 0;
};

}  // namespace tw::game
