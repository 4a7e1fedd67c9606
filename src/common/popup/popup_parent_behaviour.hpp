// The popup container: knows every popup beneath it and the popup templates, and finds a popup
// by its exact type, making it from its template the first time.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "common/popup/popup_behaviour.hpp"
#include "engine/templates.hpp"

namespace tw::common {

class PopupParentBehaviour : public engine::Component {
  TW_REGISTER_CLASS(PopupParentBehaviour)

 public:
  // The popups found beneath the container when it was set up (inactive ones too, in hierarchy
  // order), then those made from templates, in the order they were made.
  std::vector<engine::Ref<PopupBehaviour>> PopupControllers;

  // Names of the world's templates whose root component is a popup; each is made into an
  // instance the first time its popup type is asked for, and never again.
  void SetPopupTemplates(std::vector<std::string> templateNames) {
    _popupTemplates = std::move(templateNames);
  }
  const std::vector<std::string>& popupTemplates() const { return _popupTemplates; }

  // The popup whose own type is exactly `type` (a base type does not find a subclass); a new
  // instance starts hidden. Throws PopupTypeNotFound when there is neither instance nor template.
  PopupBehaviour& GetPopupOfType(std::type_index type);
  template <typename T>
  T& GetPopupOfType() {
    return static_cast<T&>(GetPopupOfType(typeid(T)));
  }

 protected:
  // Set-up when the container is first activated: discovers the popups and registers itself
  // as the active container.
  void Awake() override;

 private:
  PopupBehaviour& InstantiateFromTemplate(const engine::Template& recipe);

  std::vector<std::string> _popupTemplates;
};

}  // namespace tw::common
