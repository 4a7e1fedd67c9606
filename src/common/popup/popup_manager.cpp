// The popup manager's operations, answered from the active container and the popups themselves.
#include "common/popup/popup_manager.hpp"

#include <algorithm>

#include "common/popup/popup_errors.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "engine/object.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {
namespace {

// Answers every lookup from the attached container and leaves the opening and closing itself to
// the popup's OnOpenPopup and OnClosePopup. Calls by name are first resolved to a type and then
// take the same path as calls by type. Which popup counts as on top is decided by sibling index,
// where the highest wins, read afresh from the popup's object on each call.
int SiblingIndex(const PopupBehaviour& popup) { return popup.object().GetSiblingIndex(); }

// Compares the dynamic type, so a popup of a subclass of `type` does not match.
bool IsExactly(const PopupBehaviour& popup, std::type_index type) {
  return std::type_index(typeid(popup)) == type;
}

}  // namespace

PopupManager::PopupManager(engine::World& world) {
  // In the body: registering may adopt a container, which needs every member in place.
  registry_ = PopupManagerProvider::RegisterPopupManager(*this, world);
}

PopupManager::PopupManager() : PopupManager(engine::World::Current()) {}

PopupManager::~PopupManager() { PopupManagerProvider::Unregister(*this, registry_); }

PopupParentBehaviour& PopupManager::Container() const {
  PopupParentBehaviour* container = container_.get();
  if (!container) throw NoActivePopupContainer();
  return *container;
}

std::type_index PopupManager::ResolvePopupType(std::string_view typeName) {
  const auto& registry = engine::TypeRegistry::Instance();
  const engine::TypeInfo* info = registry.FindByName(typeName);
  // A name of no class, or of a class that is not a popup, names no popup type.
  if (!info || !registry.IsAssignable(info->type, typeid(PopupBehaviour)))
    throw PopupTypeNotFound("");
  return info->type;
}

PopupBehaviour& PopupManager::Get(std::type_index type) { return Container().GetPopupOfType(type); }

PopupBehaviour& PopupManager::Get(std::string_view typeName) {
  // Called only for its throw: without a container the caller gets NoActivePopupContainer, even
  // when the name is unknown too.
  Container();
  return Get(ResolvePopupType(typeName));
}

PopupBehaviour& PopupManager::Open(std::type_index type, PopupArgs args) {
  PopupBehaviour& popup = Get(type);
  popup.OnOpenPopup(args);
  return popup;
}

PopupBehaviour& PopupManager::Open(std::string_view typeName, PopupArgs args) {
  // As in Get by name, a missing container is reported before a bad name.
  Container();
  return Open(ResolvePopupType(typeName), args);
}

PopupBehaviour& PopupManager::Close(std::type_index type) {
  PopupBehaviour& popup = Get(type);
  popup.OnClosePopup();
  return popup;
}

void PopupManager::CloseUntil(std::type_index type) {
  // A separate vector, so changes to the container's list while popups close do not disturb the
  // loop. Its pointers own nothing, so each popup must live until its turn.
  std::vector<PopupBehaviour*> topDown = GetVisibleInstances();
  // Stable, so popups with equal indices keep list order, the same tie rule as in
  // GetActualInstance. With A at 2, B at 5 and C at 3, closing until A closes B, then C, and
  // stops.
  std::stable_sort(topDown.begin(), topDown.end(),
                   [](const PopupBehaviour* a, const PopupBehaviour* b) {
                     return SiblingIndex(*a) > SiblingIndex(*b);
                   });
  for (PopupBehaviour* popup : topDown) {
    // With several visible popups of this type, the topmost one ends the loop and stays open.
    if (IsExactly(*popup, type)) return;
    popup->OnClosePopup();
  }
}

void PopupManager::CloseAll() {
  for (PopupBehaviour* popup : GetVisibleInstances()) popup->OnClosePopup();
}

bool PopupManager::CloseActual() {
  PopupBehaviour* actual = GetActualInstance();
  if (!actual) return false;
  actual->OnClosePopup();
  return true;
}

bool PopupManager::CloseActualByBackKey() {
  PopupBehaviour* actual = GetActualInstance();
  // A popup can still be visible while it is closing. A second back key press then returns false
  // and neither closes it twice nor reaches the popup below.
  if (!actual || !actual->closedByBackKey || actual->IsClosing()) return false;
  actual->OnClosePopup();
  return true;
}

PopupBehaviour* PopupManager::GetActualInstance() const {
  PopupBehaviour* top = nullptr;
  // The strict comparison keeps the first popup found when indices are equal.
  for (PopupBehaviour* popup : GetVisibleInstances())
    if (!top || SiblingIndex(*popup) > SiblingIndex(*top)) top = popup;
  return top;
}

std::vector<PopupBehaviour*> PopupManager::GetVisibleInstances() const {
  std::vector<PopupBehaviour*> visible;
  // An entry of the list may be an empty reference, so each is tested before use.
  for (const auto& popup : Container().PopupControllers)
    if (popup && popup->IsVisible()) visible.push_back(popup.get());
  return visible;
}

bool PopupManager::IsVisible(std::type_index type) { return Get(type).IsVisible(); }

bool PopupManager::IsAnyVisibleInstance() const {
  const auto& popups = Container().PopupControllers;
  return std::any_of(popups.begin(), popups.end(),
                     [](const auto& popup) { return popup && popup->IsVisible(); });
}

}  // namespace tw::common
