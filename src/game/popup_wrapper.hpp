// The base of every game popup: a popup that reaches the single host through app().
#pragma once

#include "common/popup/popup_behaviour.hpp"
#include "engine/type_registry.hpp"
#include "game/type_module.hpp"

namespace tw::game {

template <typename T>
class PopupWrapper : public common::PopupBehaviour {
 public:
  // The current single instance of T (the host, for T = AppController), or null.
  T* app() const { return T::instance(); }

 protected:
  // Naming the registration here makes every wrapper that is constructed register, so a game
  // popup's registered bases lead the type registry on to PopupBehaviour.
  PopupWrapper() { (void)registered_; }

 private:
  static inline const engine::TypeInfo& registered_ =
      engine::RegisterType<PopupWrapper, common::PopupBehaviour>(kTypeModule);
};

}  // namespace tw::game
