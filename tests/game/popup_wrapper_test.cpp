// Game popups reach the host through app(), and are found by their own type only.
#include "game/popup_wrapper.hpp"

#include <gtest/gtest.h>

#include "common/app/app_controller.hpp"
#include "common/popup/popup_errors.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/type_module.hpp"

namespace tw::game {
namespace {

// A minimal popup registered under its own type name is placed below a popup container, and the
// test then looks it up through the world's active popup manager. The same object must come back
// by type and by name, and its app() must be the host created beforehand.
class ShopLikePopup final : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(ShopLikePopup, PopupWrapper<common::AppController>)
};

TEST(PopupWrapper, ReachesTheHostAndIsNotFoundThroughItsBase) {
  engine::World world;
  auto& host = world.CreateObject("App").AddComponent<common::AppController>();
  ShopLikePopup* popup;
  {
    engine::World::BuildScope scope(world);
    auto& container = world.CreateObject("Popups").AddComponent<common::PopupParentBehaviour>();
    popup = &container.object().CreateChild("Shop").AddComponent<ShopLikePopup>();
  }
  EXPECT_EQ(popup->app(), &host);
  auto& manager = *common::PopupManagerProvider::ActiveManager(world);
  EXPECT_EQ(&manager.Get<ShopLikePopup>(), popup);
  EXPECT_EQ(&manager.Get(engine::TypeName<ShopLikePopup>()), popup) << "found by its name";
  // The popup does derive from this base, but the lookup matches the registered type itself, so
  // asking for the base throws.
  EXPECT_THROW(manager.Get<PopupWrapper<common::AppController>>(), common::PopupTypeNotFound);
}

}  // namespace
}  // namespace tw::game
