// Finds a button by the text on it, the way a player reads the screen: for scripted sessions and
// tests that press "Shop" rather than a pixel position.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math.hpp"

namespace tw::engine::ui {

class Button;
class UiSystem;

// Whether a button captioned `caption` answers to `text`: the caption is `text` itself, or
// begins with `text` followed by a space ("+1" matches "+1 13" but not "+10 421").
bool CaptionMatches(std::string_view caption, std::string_view text);

struct FoundButton {
  Button* button = nullptr;
  Vec2 screenPoint;  // the centre of its rect, where a press reaches it
};

// The topmost button that a player could press now whose first active label matches `text`: its
// object active, interactable, and the element hit at its centre one of its own (not covered by
// a popup or a screen above it). Canvases are searched from the highest sorting order down, and
// within one the later siblings first, as they draw above the earlier ones. None when no button
// qualifies.
std::optional<FoundButton> FindButtonByCaption(const UiSystem& ui, std::string_view text);

}  // namespace tw::engine::ui
