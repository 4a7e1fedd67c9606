// The per-world registration of the active popup manager and container.
#include "common/popup/popup_manager_provider.hpp"

#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_parent_behaviour.hpp"

namespace tw::common {

// A manager and a container can appear in a world in either order, and whichever comes second is
// joined to the first through this registry. A container that finds no manager has one made, and
// that manager's constructor calls back into RegisterPopupManager to adopt it. A manager that
// comes first is handed the container when it registers. The world's service owns the registry,
// and managers hold it weakly.
struct PopupManagerProvider::Registry {
  // Not owned: the manager's destructor clears it through Unregister, so it does not outlast the
  // manager.
  PopupManager* activeManager = nullptr;
  engine::Ref<PopupParentBehaviour> activeBehaviour;
  // The manager made when a container was set up before any manager existed.
  std::unique_ptr<PopupManager> madeForContainer;
};

namespace {
struct RegistryService {
  std::shared_ptr<PopupManagerProvider::Registry> registry =
      std::make_shared<PopupManagerProvider::Registry>();
};
}  // namespace

std::shared_ptr<PopupManagerProvider::Registry> PopupManagerProvider::SharedRegistryOf(
    engine::World& world) {
  return world.services().Get<RegistryService>().registry;
}

PopupManagerProvider::Registry& PopupManagerProvider::RegistryOf(engine::World& world) {
  return *world.services().Get<RegistryService>().registry;
}

PopupManager* PopupManagerProvider::ActiveManager(engine::World& world) {
  const auto* service = world.services().Find<RegistryService>();
  return service ? service->registry->activeManager : nullptr;
}

void PopupManagerProvider::RegisterBehaviour(PopupParentBehaviour& container) {
  Registry& registry = RegistryOf(container.world());
  // Must be set before a manager is made below, because that manager's constructor reads it to
  // adopt the container.
  registry.activeBehaviour = &container;
  if (registry.activeManager)
    registry.activeManager->RegisterBehaviour(&container);
  else
    registry.madeForContainer = std::make_unique<PopupManager>(container.world());
}

std::weak_ptr<PopupManagerProvider::Registry> PopupManagerProvider::RegisterPopupManager(
    PopupManager& manager, engine::World& world) {
  auto registry = SharedRegistryOf(world);
  // The latest manager wins. One made for a container stays owned by the registry even after
  // another has replaced it as the active one.
  registry->activeManager = &manager;
  if (registry->activeBehaviour) manager.RegisterBehaviour(registry->activeBehaviour.get());
  return registry;
}

void PopupManagerProvider::Unregister(PopupManager& manager,
                                      const std::weak_ptr<Registry>& registry) {
  auto live = registry.lock();
  // If manager B has replaced A, A's destruction must leave B in place, hence the comparison. When
  // the registry itself is being destroyed along with madeForContainer, lock already returns null
  // and nothing is touched.
  if (live && live->activeManager == &manager) live->activeManager = nullptr;
}

}  // namespace tw::common
