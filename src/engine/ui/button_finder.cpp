// Finding the button a player would press for a caption.
#include "engine/ui/button_finder.hpp"

#include <vector>

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace tw::engine::ui {
namespace {

// Searches the canvases and their object trees from the topmost drawn element down and returns the
// first button that is usable, carries the caption and is hit by a raycast at its centre.
// Recursion carries a match straight back up, so the search ends there.
bool IsWithin(const Object* hit, const Object& root) {
  for (const Object* at = hit; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

// The button of `object` when a player could press it for `text` now.
std::optional<FoundButton> Pressable(const UiSystem& ui, Object& object, std::string_view text) {
  auto* button = object.GetComponent<Button>();
  if (!button || !button->enabled() || !button->IsInteractable()) return std::nullopt;
  auto* label = object.GetComponentInChildren<Label>();
  auto* rect = object.GetComponent<RectTransform>();
  if (!label || !rect || !CaptionMatches(label->text(), text)) return std::nullopt;
  LocalRect screen = rect->ScreenRect();
  Vec2 centre{screen.min.x + screen.size.x / 2, screen.min.y + screen.size.y / 2};
  // The hit may be a child such as the label, so its parent chain is climbed; no hit at all also
  // rejects the button.
  if (!IsWithin(ui.Raycast(centre), object)) return std::nullopt;
  return FoundButton{button, centre};
}

// Later siblings first, each subtree before its own root: the drawing order reversed.
std::optional<FoundButton> SearchTopmostFirst(const UiSystem& ui, Object& object,
                                              std::string_view text) {
  // An inactive object rules out its whole subtree, whatever the flags of the objects beneath it.
  if (!object.activeSelf()) return std::nullopt;
  const auto& children = object.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (auto found = SearchTopmostFirst(ui, **child, text)) return found;
  return Pressable(ui, object, text);
}

}  // namespace

bool CaptionMatches(std::string_view caption, std::string_view text) {
  if (text.empty() || !caption.starts_with(text)) return false;
  // The prefix check above leaves a caption of another size longer than the text, so the index is
  // in range. "Buy" accepts "Buy 5", with a space at index 3, but not "Buyer".
  return caption.size() == text.size() || caption[text.size()] == ' ';
}

std::optional<FoundButton> FindButtonByCaption(const UiSystem& ui, std::string_view text) {
  const std::vector<Canvas*>& canvases = ui.SortedCanvases();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    if (auto found = SearchTopmostFirst(ui, (*canvas)->object(), text)) return found;
  return std::nullopt;
}

}  // namespace tw::engine::ui
