// The store installed in a world, kept among the world's services.
#include "platform/store/in_app_store.hpp"

#include <utility>

#include "engine/world.hpp"

namespace tw::platform {
namespace {

// The world's services are kept by exact type; the slot lets any store class fill it.
struct InstalledInAppStoreSlot {
  std::unique_ptr<InAppStore> store;
};

}  // namespace

InAppStore* InAppStore::Of(engine::World& world) {
  auto* slot = world.services().Find<InstalledInAppStoreSlot>();
  return slot ? slot->store.get() : nullptr;
}

InAppStore& InAppStore::Install(engine::World& world, std::unique_ptr<InAppStore> store) {
  auto& slot = world.services().Get<InstalledInAppStoreSlot>();
  slot.store = std::move(store);
  return *slot.store;
}

}  // namespace tw::platform
