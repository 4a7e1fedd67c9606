// Where game code finds the popup manager: one active manager and one active container per
// world (kept in the world's services, so that two worlds never see each other's popups).
#pragma once

#include <memory>

#include "engine/world.hpp"

namespace tw::common {

class PopupManager;
class PopupParentBehaviour;

class PopupManagerProvider {
 public:
  // The active manager and container of one world; managers keep it weakly, so one that
  // outlives its world, or goes with it, touches nothing.
  struct Registry;

  // The active manager of `world`, or null before any container or manager was made there.
  static PopupManager* ActiveManager(engine::World& world = engine::World::Current());

  // The container becomes the active one of its world; the active manager follows it, or, when
  // there is none yet, a manager is made (and kept by the world) that adopts it.
  static void RegisterBehaviour(PopupParentBehaviour& container);
  // The manager becomes the active one and adopts the active container, if any.
  static std::weak_ptr<Registry> RegisterPopupManager(PopupManager& manager, engine::World& world);
  // A manager that goes stops being the active one.
  static void Unregister(PopupManager& manager, const std::weak_ptr<Registry>& registry);

 private:
  static Registry& RegistryOf(engine::World& world);
  static std::shared_ptr<Registry> SharedRegistryOf(engine::World& world);
};

}  // namespace tw::common
