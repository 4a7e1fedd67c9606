// The ad SDK installed in a world, kept among the world's services.
#include "platform/ads/ad_sdk.hpp"

#include <utility>

#include "engine/world.hpp"

namespace tw::platform {
namespace {

// The world's services are kept by exact type; the slot lets any SDK class fill it.
struct InstalledAdSdkSlot {
  std::unique_ptr<AdSdk> sdk;
};

}  // namespace

AdSdk* AdSdk::Of(engine::World& world) {
  auto* slot = world.services().Find<InstalledAdSdkSlot>();
  return slot ? slot->sdk.get() : nullptr;
}

AdSdk& AdSdk::Install(engine::World& world, std::unique_ptr<AdSdk> sdk) {
  auto& slot = world.services().Get<InstalledAdSdkSlot>();
  slot.sdk = std::move(sdk);
  return *slot.sdk;
}

}  // namespace tw::platform
