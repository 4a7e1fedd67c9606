// The purchase button's click: a purchase through the world's store.
#include "platform/store/purchase_button.hpp"

#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "platform/store/in_app_store.hpp"

namespace tw::platform {

// Connects the object's button, if it has one, to OnClick, which passes productId to the world's
// store.
void PurchaseButton::Awake() {
  if (auto* button = object().GetComponent<engine::ui::Button>())
    button->onClick().Add([this] { OnClick(); });
}

void PurchaseButton::OnClick() {
  // Looked up at every click, so a store installed after Awake is found too.
  InAppStore* store = InAppStore::Of(world());
  if (!store) {
    engine::log::Warning("Purchase of \"{}\" not started: this world has no in-app store",
                         productId);
    return;
  }
  store->Purchase(productId);
}

}  // namespace tw::platform
