// A gem pack of the shop: its offer name, gem amount and store price, and the buy button that
// starts the purchase through the store's purchase button.
#pragma once

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/type_module.hpp"
#include "platform/store/purchase_button.hpp"

namespace tw::game {

class ShopItemView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(ShopItemView, common::InjectableBehaviour<common::AppController>)

 public:
  engine::Ref<engine::ui::Button> buyButton;
  engine::Ref<engine::ui::Label> priceValue;
  engine::Ref<engine::ui::Label> gemValue;
  engine::Ref<engine::ui::Label> ribbonText;
  engine::Ref<engine::ui::Image> icon;  // set with the content, not written
  engine::Ref<platform::PurchaseButton> purchaseButton;

  // Starts the purchase of the pack's product; the purchases extension hears the outcome.
  void OnbuyButtonClick();

 protected:
  void Awake() override;
  // Fills the labels once from the store's product and the pack's shop item.
  void Start() override;
};

}  // namespace tw::game
