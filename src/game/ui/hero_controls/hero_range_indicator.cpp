// The range area follows the hero controls' visibility.
#include "game/ui/hero_controls/hero_range_indicator.hpp"

#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/transform.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::game {

void HeroRangeIndicator::Awake() { Hide(); }

void HeroRangeIndicator::Show(engine::Vec3 centre, float range) {
  if (!area) return;
  area->transform().SetPosition(centre);
  area->SetSize({2 * range, 2 * range});
  area->SetEnabled(true);
}

void HeroRangeIndicator::Hide() {
  if (area) area->SetEnabled(false);
}

void HeroRangeIndicator::LateUpdate() {
  if (!shown()) return;
  common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world());
  if (!popups || !popups->IsVisible<HeroControlsView>()) Hide();
}

}  // namespace tw::game
