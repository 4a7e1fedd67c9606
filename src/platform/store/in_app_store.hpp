// The in-app purchase service as the game sees it: a catalogue of products, purchases that end
// in exactly one completion or failure event, delivered on the main thread.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/event.hpp"
#include "platform/store/purchase_failure_reason.hpp"
#include "platform/store/store_product.hpp"

namespace tw::engine {
class World;
}

namespace tw::platform {

class InAppStore {
 public:
  virtual ~InAppStore() = default;

  // Replaces the products the store sells. A purchase of an id outside the catalogue fails with
  // ProductUnavailable; before any catalogue is set every purchase fails with
  // PurchasingUnavailable.
  virtual void SetCatalog(const std::vector<StoreProductDefinition>& products) = 0;
  // The product of that store id, or null; valid until the next SetCatalog.
  virtual const StoreProduct* FindProduct(std::string_view id) const = 0;
  // Starts a purchase and returns at once. Exactly one of the two events follows for it, on the
  // main thread, possibly before this returns.
  virtual void Purchase(std::string_view productId) = 0;

  engine::Event<const StoreProduct&> PurchaseCompleted;
  engine::Event<const StoreProduct&, PurchaseFailureReason> PurchaseFailed;

  // The store of `world`: the one installed there, or null when none is.
  static InAppStore* Of(engine::World& world);
  // Makes `store` (not null) the store of `world`, in place of any before it, for the world's life.
  // Install it before anything subscribes: subscribers keep the store they found.
  static InAppStore& Install(engine::World& world, std::unique_ptr<InAppStore> store);
};

}  // namespace tw::platform
