// The counters follow every currency change of the model while they are shown.
#include "game/ui/hud/hud_currency_view.hpp"

#include <fmt/format.h>

#include "game/model/game_model.hpp"
#include "game/ui/hud/popup_by_name.hpp"
#include "game/ui/ui_utils.hpp"

namespace tw::game {

// Keeps the gold, gem and bonus labels in step with the model. Awake wires the shop button. Each
// enable subscribes Refresh to the currency event and refreshes at once, as changes made while
// disabled were not heard; disabling drops the subscription.
void HudCurrencyView::Awake() {
  if (shopButton) shopButton->onClick().Add([this] { OnshopButtonClick(); });
}

void HudCurrencyView::OnEnable() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (model) currencyHandler_ = model->CurrencyChanged.Add([this] { Refresh(); });
  Refresh();
}

void HudCurrencyView::OnDisable() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  // The id is still 0 when enabling found no model, so there is nothing to remove.
  if (model && currencyHandler_ != 0) model->CurrencyChanged.Remove(currencyHandler_);
  currencyHandler_ = 0;
}

void HudCurrencyView::OnshopButtonClick() { OpenPopupByName(world(), shopViewName); }

void HudCurrencyView::Refresh() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!model) return;
  // Gold is passed on as its decimal digits, not narrowed to a built-in integer.
  if (goldAmountValue)
    goldAmountValue->SetText(UIUtils::FormatNumberString(model->GoldAmount().get_str()));
  if (gemAmountValue) gemAmountValue->SetText(fmt::format("{}", model->GemsAmount()));
  // A sum of 12 reads "increase +12%".
  if (goldIncreseLabel && model->SumOfMaxStagesReached() > 0)
    goldIncreseLabel->SetText(fmt::format("increase +{0}%", model->SumOfMaxStagesReached()));
}

}  // namespace tw::game
