// The HUD's visibility switch and button handlers.
#include "game/ui/hud/hud_controller.hpp"

#include <type_traits>

#include "game/ui/hero_items/hero_items_view.hpp"

namespace tw::game {
namespace {

// Polls the application and the popup container in Update and turns the answers into the active
// state of the HUD's objects, while clicks wired in Awake open popups by name. Visibility and
// opening both rest on CanOpenPopup, so a button appears only while its popup could open. Both
// SetShown overloads end in this one, which accepts null and skips SetActive when the state
// already matches.
void SetShown(engine::Object* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

template <typename T>
void SetShown(const engine::Ref<T>& target, bool shown) {
  // An Object is switched directly; a component such as a button is switched through the object it
  // sits on.
  if constexpr (std::is_same_v<T, engine::Object>)
    SetShown(target.get(), shown);
  else
    SetShown(target ? &target->object() : nullptr, shown);
}

}  // namespace

void HudController::Awake() {
  if (shopButton) shopButton->onClick().Add([this] { OnshopButtonClick(); });
  if (resetButton) resetButton->onClick().Add([this] { OnresetButtonClick(); });
  if (heroesButton) heroesButton->onClick().Add([this] { OnheroesButtonClick(); });
}

void HudController::Update() {
  bool ready = app() && app()->IsInitialized();
  SetShown(loadingBar, !ready);
  SetShown(currencyView, ready);
  SetShown(stageNumberView, ready);
  for (const auto& control : battleControls) SetShown(control, ready);
  bool shop = ready && CanOpenPopup(world(), shopViewName);
  SetShown(shopButton, shop);
  if (currencyView) SetShown(currencyView->shopButton, shop);
  SetShown(resetButton, ready && CanOpenPopup(world(), resetConfirmViewName));
  SetShown(heroesButton, ready && CanOpenPopup(world(), heroItemsViewName));
}

void HudController::OnshopButtonClick() { OpenPopupByName(world(), shopViewName); }

void HudController::OnresetButtonClick() { OpenPopupByName(world(), resetConfirmViewName); }

void HudController::OnheroesButtonClick() {
  // The cast gives null both when nothing opened and when heroItemsViewName names another popup
  // class, so Initialize runs only on a HeroItemsView.
  if (auto* view = dynamic_cast<HeroItemsView*>(OpenPopupByName(world(), heroItemsViewName)))
    view->Initialize();
}

}  // namespace tw::game
