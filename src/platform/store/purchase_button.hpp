// The store's ready-made purchase button: carries a store product id and starts its purchase when
// clicked. A button on the same object clicks it; code may click it too.
#pragma once

#include <string>

#include "engine/component.hpp"

namespace tw::platform {

class PurchaseButton : public engine::Component {
 public:
  std::string productId;

  // Starts the purchase of `productId` through the world's store; the outcome reaches the
  // store's listeners. Without a store it logs why nothing happens.
  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace tw::platform
