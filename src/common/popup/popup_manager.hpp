// The front of the popup system: finds, opens and closes popups of the active container. It keeps
// no state of its own; every answer comes from the container's list and the popups' live state.
#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "common/popup/popup_behaviour.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "engine/ref.hpp"

namespace tw::common {

// Every operation but RegisterBehaviour throws NoActivePopupContainer while no container is
// attached; lookups of a type with neither instance nor template throw PopupTypeNotFound.
class PopupManager {
 public:
  // Registers itself as the active manager of `world` and adopts its active container.
  explicit PopupManager(engine::World& world);
  PopupManager();  // in the current world
  ~PopupManager();
  PopupManager(const PopupManager&) = delete;
  PopupManager& operator=(const PopupManager&) = delete;

  PopupBehaviour& Get(std::type_index type);
  template <typename T>
  T& Get() {
    return static_cast<T&>(Get(typeid(T)));
  }
  // By the full name the popup class registered with the type registry.
  PopupBehaviour& Get(std::string_view typeName);

  PopupBehaviour& Open(std::type_index type, PopupArgs args = {});
  template <typename T>
  T& Open(PopupArgs args = {}) {
    return static_cast<T&>(Open(typeid(T), args));
  }
  PopupBehaviour& Open(std::string_view typeName, PopupArgs args = {});

  PopupBehaviour& Close(std::type_index type);
  template <typename T>
  void Close() {
    Close(typeid(T));
  }

  // Closes the visible popups drawn above the popup of `type`, topmost first; when none of that
  // type is visible, closes every visible popup.
  void CloseUntil(std::type_index type);
  template <typename T>
  void CloseUntil() {
    CloseUntil(typeid(T));
  }
  void CloseAll();
  // Closes the popup drawn on top; false when none is visible.
  bool CloseActual();
  // The back key: closes the popup drawn on top unless that popup keeps itself open against the
  // back key (then nothing below it closes either); false when nothing was closed.
  bool CloseActualByBackKey();

  // The visible popup drawn on top (on equal sibling indices the earlier in the list), or null.
  PopupBehaviour* GetActualInstance() const;
  std::vector<PopupBehaviour*> GetVisibleInstances() const;
  // May make the popup from its template (it starts hidden, so the answer is then false).
  bool IsVisible(std::type_index type);
  template <typename T>
  bool IsVisible() {
    return IsVisible(typeid(T));
  }
  bool IsAnyVisibleInstance() const;

  void RegisterBehaviour(PopupParentBehaviour* container) { container_ = container; }
  PopupParentBehaviour* container() const { return container_.get(); }

 private:
  PopupParentBehaviour& Container() const;
  static std::type_index ResolvePopupType(std::string_view typeName);

  std::weak_ptr<PopupManagerProvider::Registry> registry_;
  engine::Ref<PopupParentBehaviour> container_;
};

}  // namespace tw::common
