// The free-gems offer of the shop: a rewarded video grants the offer's gems, then the offer
// waits out its cool-down, counted down on its button's time label once a second.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"
#include "game/ui/shop/shop_clock.hpp"

namespace tw::game {

class ShopItemDefinition;

class ShopItemVideoRewardView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(ShopItemVideoRewardView, common::InjectableBehaviour<common::AppController>)

 public:
  // The placement the offer's videos are shown for.
  static constexpr const char* kPlacement = "rewarded_1";

  engine::Ref<engine::ui::Button> buyButton;
  engine::Ref<engine::ui::Label> timeValue;   // the remaining cool-down, or empty
  engine::Ref<engine::ui::Label> gemValue;    // set with the content, not written
  engine::Ref<engine::ui::Image> icon;        // set with the content, not written
  engine::Ref<engine::ui::Label> ribbonText;  // shows `title`
  int32_t shopItemDefId = 0;
  std::string title;
  int32_t cooldownFromDefinition = 0;  // seconds, from the shop item's cooldown
  float secondCooldown = 0;            // seconds since the last refresh
  ShopClock clock = ShopClock::System();

  // Shows a rewarded video; its reward credits the offer's gems.
  void OnbuyButtonClick();
  // The button and the time label from the cool-down and the video's availability.
  void RefreshButton();

 protected:
  void Awake() override;
  void Start() override;
  // Refreshes once a second of frame time.
  void Update() override;

 private:
  // The offer's shop item, or null when the definitions have none of that id.
  std::shared_ptr<ShopItemDefinition> ShopItem() const;
  // Seconds since the offer's last reward: the wall clock's, never below 0, and at least what
  // the steady clock has counted since, so a clock set back holds the offer no longer.
  double ElapsedSinceReward() const;
  void OnRewarded();
  void OnFailed(const std::string& reason);
};

}  // namespace tw::game
