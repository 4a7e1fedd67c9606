// Opening screens that may not be part of this build: a popup type named by its full name is
// opened only when the popup container has an instance or a template of it.
#pragma once

#include <string_view>

namespace tw::common {
class PopupBehaviour;
}
namespace tw::engine {
class World;
}

namespace tw::game {

// The screens the HUD opens, by class name. A screen missing from this build hides its buttons
// instead of failing.
inline constexpr const char* kShopViewName = "tw::game::ShopView";
inline constexpr const char* kResetConfirmViewName = "tw::game::ResetConfirmView";
inline constexpr const char* kHeroItemsViewName = "tw::game::HeroItemsView";

// Whether the active popup container could open the popup class of that full name (for
// example "tw::game::ShopView"); false without a container or when the class is not a popup.
// Never creates an instance.
bool CanOpenPopup(engine::World& world, std::string_view typeName);

// Opens it with no arguments when CanOpenPopup and returns it, for the caller's own set-up
// call; otherwise logs a warning and returns null.
common::PopupBehaviour* OpenPopupByName(engine::World& world, std::string_view typeName);

}  // namespace tw::game
