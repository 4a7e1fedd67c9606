// Interaction gating through the groups above an element.
#include "engine/ui/canvas_group.hpp"

#include "engine/object.hpp"

namespace tw::engine::ui {

bool CanvasGroup::AllowsInteraction(const Object& object) {
  for (const Object* at = &object; at; at = at->parent()) {
    const auto* group = at->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable()) return false;
  }
  return true;
}

}  // namespace tw::engine::ui
