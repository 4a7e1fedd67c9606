// Popup discovery, exact-type lookup and instances made from templates.
#include "common/popup/popup_parent_behaviour.hpp"

#include <optional>
#include <typeinfo>

#include "common/popup/popup_errors.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/type_name.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

// The layout a template gives its root, kept from the moment the recipe has built it.
struct TemplateLayout {
  engine::Vec3 anchoredPosition;
  engine::Vec2 sizeDelta;
  engine::Vec3 localScale;
};

}  // namespace

void PopupParentBehaviour::Awake() {
  PopupControllers.clear();
  for (PopupBehaviour* popup : object().GetComponentsInChildren<PopupBehaviour>(true))
    PopupControllers.emplace_back(popup);
  // Registering hands this container to a manager, which answers from PopupControllers, so the
  // list is filled first.
  PopupManagerProvider::RegisterBehaviour(*this);
  if (PopupControllers.empty() && _popupTemplates.empty())
    engine::log::Error(
        "The PopupParentController object does not have pupup controller childs\n"
        "                nor prefabs assigned in the inspector");
}

// Existing popups are searched before templates, so a popup made by an earlier call is found again
// instead of being made twice. Both searches want the exact type: asking for a base class does not
// return a popup derived from it. Among several templates with the same root type, the first in
// _popupTemplates is used.
PopupBehaviour& PopupParentBehaviour::GetPopupOfType(std::type_index type) {
  for (const auto& popup : PopupControllers) {
    // An entry whose reference is empty is passed over, so a template of that type can supply a
    // new popup.
    if (!popup) continue;
    PopupBehaviour& behaviour = *popup;
    if (std::type_index(typeid(behaviour)) == type) return behaviour;
  }
  const engine::Templates& templates = world().templates();
  for (const auto& name : _popupTemplates) {
    const engine::Template* recipe = templates.Find(name);
    // Names without a template are skipped. An empty rootType never equals the requested type, so
    // InstantiateFromTemplate can dereference it.
    if (recipe && recipe->rootType == type) return InstantiateFromTemplate(*recipe);
  }
  throw PopupTypeNotFound(engine::TypeName(type));
}

PopupBehaviour& PopupParentBehaviour::InstantiateFromTemplate(const engine::Template& recipe) {
  // Name and type are copied before instantiation, so the later steps do not depend on the recipe
  // reference, which points into the world's templates.
  const std::string templateName = recipe.name;
  const std::type_index rootType = *recipe.rootType;
  engine::Object* instance = nullptr;
  std::optional<TemplateLayout> layout;
  {
    // Awake waits for the end of this scope, so the layout read here is the template's own.
    engine::World::BuildScope scope(world());
    instance = &world().templates().Instantiate(recipe, &object());
    if (auto* rect = instance->GetComponent<engine::ui::RectTransform>())
      layout = TemplateLayout{rect->anchoredPosition3D(), rect->sizeDelta(),
                              instance->transform().localScale()};
  }
  PopupBehaviour* popup = nullptr;
  // Only components on the root object itself are examined. The static_cast relies on the
  // requested type being a popup class, which the callers of GetPopupOfType must ensure, since
  // matching the type does not check it.
  for (const auto& component : instance->components()) {
    const engine::Component& candidate = *component;
    if (std::type_index(typeid(candidate)) == rootType)
      popup = static_cast<PopupBehaviour*>(component.get());
  }
  if (!popup) throw PopupTypeNotFound(engine::TypeName(rootType));
  PopupControllers.emplace_back(popup);
  if (!layout) {
    engine::log::Error("The popup template {} has no RectTransform; its layout is not copied",
                       templateName);
  } else {
    // Awake has run by now, since the build scope has ended, and may have changed the name or
    // layout; the template's own values are written back over whatever it left.
    instance->SetName(templateName);
    auto* rect = instance->GetComponent<engine::ui::RectTransform>();
    rect->SetAnchoredPosition3D(layout->anchoredPosition);
    rect->SetSizeDelta(layout->sizeDelta);
    instance->transform().SetLocalScale(layout->localScale);
  }
  // Looking a popup up must not show it, so a new one is left inactive until OnOpenPopup activates
  // it. Its Awake has already run, so its close buttons are wired before the first opening.
  instance->SetActive(false);
  return *popup;
}

}  // namespace tw::common
