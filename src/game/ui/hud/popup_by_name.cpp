// The availability test looks at the container's instances and templates without touching them.
#include "game/ui/hud/popup_by_name.hpp"

#include <algorithm>
#include <string>

#include "common/popup/popup_behaviour.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/templates.hpp"
#include "engine/type_registry.hpp"
#include "engine/world.hpp"

namespace tw::game {
namespace {

// Resolves a class name through the type registry, then asks the active manager's container for an
// instance or a template of exactly that class. OpenPopupByName repeats the whole test before it
// opens anything, so a caller may pass a name it has not checked and must expect null.
bool HasInstance(const common::PopupParentBehaviour& container, std::type_index type) {
  return std::any_of(container.PopupControllers.begin(), container.PopupControllers.end(),
                     [type](const engine::Ref<common::PopupBehaviour>& popup) {
                       if (!popup) return false;
                       const common::PopupBehaviour& behaviour = *popup;
                       // typeid on a reference to a polymorphic object gives its run-time class,
                       // so an instance of a derived popup does not count as its base.
                       return std::type_index(typeid(behaviour)) == type;
                     });
}

bool HasTemplate(const common::PopupParentBehaviour& container, std::type_index type) {
  const engine::Templates& templates = container.world().templates();
  const auto& names = container.popupTemplates();
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    // The container lists templates by name only; a name that the world's templates do not know is
    // passed over.
    const engine::Template* recipe = templates.Find(name);
    return recipe && recipe->rootType == type;
  });
}

}  // namespace

bool CanOpenPopup(engine::World& world, std::string_view typeName) {
  const auto& registry = engine::TypeRegistry::Instance();
  const engine::TypeInfo* info = registry.FindByName(typeName);
  // Unknown names and classes that are not popups are refused before the container is consulted.
  if (!info || !registry.IsAssignable(info->type, typeid(common::PopupBehaviour))) return false;
  common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world);
  const common::PopupParentBehaviour* container = manager ? manager->container() : nullptr;
  return container && (HasInstance(*container, info->type) || HasTemplate(*container, info->type));
}

common::PopupBehaviour* OpenPopupByName(engine::World& world, std::string_view typeName) {
  if (!CanOpenPopup(world, typeName)) {
    engine::log::Warning("No popup {} in this build", typeName);
    return nullptr;
  }
  // CanOpenPopup returned true only after finding a non-null active manager, which is why the
  // pointer is dereferenced without another check.
  return &common::PopupManagerProvider::ActiveManager(world)->Open(typeName);
}

}  // namespace tw::game
