// The flow popups' content (start failure, reset confirmation, quit, test screens) and the
// loading dots, as an editor would hold them.
#pragma once

#include "engine/world.hpp"

namespace tw::engine {
class Object;
}

namespace tw::app {

inline constexpr const char* kFailedGameViewTemplate = "FailedGameView";
inline constexpr const char* kResetConfirmViewTemplate = "ResetConfirmView";
inline constexpr const char* kGameStartFailedPopupTemplate = "GameStartFailedPopup";
inline constexpr const char* kTestPopupTemplate = "TestPopup";
inline constexpr const char* kHeroTestViewTemplate = "HeroTestView";
inline constexpr const char* kTestCardsViewTemplate = "TestCardsView";

void RegisterFlowTemplates(engine::World& world);

// A row of three dots, hidden at first, switched by a loading view, in the upper half of
// `screen`.
void AddLoadingDots(engine::Object& screen);

}  // namespace tw::app
