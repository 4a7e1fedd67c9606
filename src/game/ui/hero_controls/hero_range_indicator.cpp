// The range area follows the hero controls' visibility.
#include "game/ui/hero_controls/hero_range_indicator.hpp"

#include <algorithm>

#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/transform.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::game {

void HeroRangeIndicator::Awake() { Hide(); }

void HeroRangeIndicator::Show(engine::Vec3 centre, float range) {
  if (!area) return;
  engine::Vec2 low{centre.x - range, centre.y - range};
  engine::Vec2 high{centre.x + range, centre.y + range};
  // Cutting needs a board with positive width and height, which also keeps the clamp bounds in
  // order. With centre 1, range 3 and a board from 0 to 8, the span -2 to 4 becomes 0 to 4.
  if (boardMin.x < boardMax.x && boardMin.y < boardMax.y) {
    low = {std::clamp(low.x, boardMin.x, boardMax.x), std::clamp(low.y, boardMin.y, boardMax.y)};
    high = {std::clamp(high.x, boardMin.x, boardMax.x), std::clamp(high.y, boardMin.y, boardMax.y)};
  }
  // The middle of the cut area, which near an edge is not the hero's own position.
  area->transform().SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, centre.z});
  area->SetSize(high - low);
  area->SetEnabled(true);
}

void HeroRangeIndicator::Hide() {
  if (area) area->SetEnabled(false);
}

// Visibility is polled each frame, so the controls must already count as visible when this next
// runs after Show. A missing popup manager hides the area too.
void HeroRangeIndicator::LateUpdate() {
  if (!shown()) return;
  common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world());
  if (!popups || !popups->IsVisible<HeroControlsView>()) Hide();
}

}  // namespace tw::game
