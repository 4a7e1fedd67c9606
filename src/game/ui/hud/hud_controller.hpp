// The HUD strip of the battle screen: a loading bar until the application has started, then the
// counters, the stage number and the buttons that open the shop, the reset confirmation and the
// hero items screen.
#pragma once

#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/type_module.hpp"
#include "game/ui/hud/hud_currency_view.hpp"
#include "game/ui/hud/popup_by_name.hpp"
#include "game/ui/hud/stage_number_view.hpp"

namespace tw::game {

class HudController : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(HudController, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::ui::Button> resetButton;
  engine::Ref<engine::ui::Button> heroesButton;
  engine::Ref<engine::ui::RectTransform> loadingBar;
  engine::Ref<HudCurrencyView> currencyView;
  engine::Ref<StageNumberView> stageNumberView;
  // Further controls shown with the counters once started (the speed and sound buttons).
  std::vector<engine::Ref<engine::Object>> battleControls;
  // The popup classes the buttons open, by full name.
  std::string shopViewName = kShopViewName;
  std::string resetConfirmViewName = kResetConfirmViewName;
  std::string heroItemsViewName = kHeroItemsViewName;

  void OnshopButtonClick();
  void OnresetButtonClick();
  // Opens the hero items screen. Its Initialize() is to be called on the popup returned by
  // OpenPopupByName once that screen is part of the build.
  void OnheroesButtonClick();

 protected:
  void Awake() override;
  // The loading bar exactly while the host is starting; everything else exactly after.
  void Update() override;
};

}  // namespace tw::game
