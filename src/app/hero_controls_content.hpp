// The hero controls popup as an editor would hold it: a small panel with the hero's name, its
// level, the two level-up buttons with their prices and a close button.
#pragma once

#include "engine/math.hpp"

namespace tw::engine {
class Object;
}

namespace tw::app {

// The panel's size in canvas units (1080 × 1920 reference); its pivot is the middle of its
// bottom edge, so the panel opens just above the finger.
inline constexpr engine::Vec2 kHeroControlsSize{560, 600};

// Builds the popup on `root` (the template's recipe).
void BuildHeroControlsView(engine::Object& root);

}  // namespace tw::app
