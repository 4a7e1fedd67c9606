// The card's pointer events, forwarded with its own record.
#include "game/ui/cards/cell_static.hpp"

#include "engine/log.hpp"

namespace tw::game {

// Passes each drag event to the shared handler together with this card and its record, and mirrors
// the drag in the animator. A card without a handler still animates, and one without an animator
// still drags.
void CellStatic::Start() { SetAnimatorBool(focusParam, true); }

void CellStatic::OnBeginDrag(const engine::ui::PointerEventData& data) {
  if (dragDropHandler) dragDropHandler->StartDrag(*this, cardData, data.position);
  SetAnimatorBool(selectedParam, true);
  // The focus hint is raised in Start and dropped by the first drag; OnEndDrag does not bring it
  // back.
  SetAnimatorBool(focusParam, false);
}

void CellStatic::OnDrag(const engine::ui::PointerEventData& data) {
  // Drag events come only while the pointer drags.
  constexpr bool dragging = true;
  engine::log::Info("On drag position=({:.1f}, {:.1f}), {}", data.position.x, data.position.y,
                    dragging);
  if (dragDropHandler) dragDropHandler->Dragging(*this, cardData, data.position);
}

void CellStatic::OnEndDrag(const engine::ui::PointerEventData& data) {
  engine::log::Info("On end drag");
  if (dragDropHandler) dragDropHandler->EndDrag(*this, cardData, data.position);
  SetAnimatorBool(selectedParam, false);
}

void CellStatic::SetAnimatorBool(const char* parameter, bool value) {
  if (animator) animator->SetBool(parameter, value);
}

}  // namespace tw::game
