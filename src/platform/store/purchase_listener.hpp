// The store's listener component, placed in a scene: re-raises the world store's purchase events
// for the components that subscribe to it.
#pragma once

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "platform/store/in_app_store.hpp"

namespace tw::platform {

class PurchaseListener : public engine::Component {
 public:
  engine::Event<const StoreProduct&> onPurchaseComplete;
  engine::Event<const StoreProduct&, PurchaseFailureReason> onPurchaseFailed;

 protected:
  // Subscribed to the world's store from Awake to OnDestroy; nothing without a store.
  void Awake() override;
  void OnDestroy() override;

 private:
  InAppStore* store_ = nullptr;
  engine::HandlerId completed_ = 0, failed_ = 0;
};

}  // namespace tw::platform
