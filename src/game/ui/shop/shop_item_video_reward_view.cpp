// The free-gems offer: its video, its reward and its cool-down.
#include "game/ui/shop/shop_item_video_reward_view.hpp"

#include <algorithm>
#include <cmath>

#include "common/ads/abstract_ads_manager.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/data/catalog_definitions.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/label_text.hpp"
#include "game/ui/shop/duration_text.hpp"
#include "game/ui/shop/shop_result_popups.hpp"

namespace tw::game {

// The offer is either ready or cooling down, and RefreshButton works out which from the play times
// kept in GameModel. Update calls it about once a second. A click asks the ad service for a video,
// whose callbacks lead to OnRewarded or OnFailed. OnRewarded credits the gems and writes new play
// times, which ElapsedSinceReward then reads, so the model and not the view holds the cool-down.
void ShopItemVideoRewardView::Awake() {
  if (engine::ui::Button* button = buyButton.get())
    button->onClick().Add([this] { OnbuyButtonClick(); });
}

void ShopItemVideoRewardView::Start() {
  SetLabelText(ribbonText, title);
  auto item = ShopItem();
  if (!item) {
    engine::log::Error("The shop's video offer names shop item {}, which does not exist",
                       shopItemDefId);
    // The cool-down keeps the value it had before Start, and OnRewarded credits nothing while the
    // same lookup finds no item.
    return;
  }
  cooldownFromDefinition = item->cooldown;
}

std::shared_ptr<ShopItemDefinition> ShopItemVideoRewardView::ShopItem() const {
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  return definitions ? definitions->GetDefinition<ShopItemDefinition>(shopItemDefId) : nullptr;
}

void ShopItemVideoRewardView::Update() {
  // Real seconds: the play speed scales the battle's time, not the clock the label counts.
  secondCooldown += world().time().unscaledDeltaTime();
  if (secondCooldown < 1) return;
  RefreshButton();
  // The excess over one second is dropped, which only delays a refresh: the label is computed from
  // the clocks, so no error builds up.
  secondCooldown = 0;
}

double ShopItemVideoRewardView::ElapsedSinceReward() const {
  const GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!model) return 0;
  double wall = static_cast<double>(clock.utcTicks() - model->GetAdPlayed(shopItemDefId)) /
                static_cast<double>(kTicksPerSecond);
  // A wall clock set back to before the reward gives a negative span, which counts as 0.
  double elapsed = std::max(0.0, wall);
  // The larger span wins. If the clock is set back an hour right after a reward, ten seconds later
  // the wall span is -3590, raised to 0, while the steady span is 10, so 10 is returned. Without a
  // steady time the wall clock decides alone.
  if (auto steady = model->GetAdPlayedSteady(shopItemDefId))
    elapsed = std::max(elapsed, std::chrono::duration<double>(clock.steady() - *steady).count());
  return elapsed;
}

void ShopItemVideoRewardView::RefreshButton() {
  const GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!model) return;
  double elapsed = ElapsedSinceReward();
  double cooldown = cooldownFromDefinition;
  engine::ui::Button* button = buyButton.get();
  // The comparison is strict: at exactly the cool-down the offer still waits and the label reads
  // "00:00:00".
  if (elapsed > cooldown) {
    auto* ads = app()->GetExtension<common::AbstractAdsManager>();
    if (button) button->SetInteractable(ads && ads->IsRewardedVideoAvailable());
    SetLabelText(timeValue, "");
    return;
  }
  if (button) button->SetInteractable(false);
  double remaining = std::max(0.0, cooldown - elapsed);
  // Part seconds are cut, so 59.9 seconds remaining read "00:00:59".
  SetLabelText(timeValue, DurationText(static_cast<int64_t>(std::floor(remaining))));
}

void ShopItemVideoRewardView::OnbuyButtonClick() {
  auto* ads = common::ExtensionOf<common::AbstractAdsManager>(app());
  if (!ads) {
    OnFailed("This build has no ad service");
    return;
  }
  // The callbacks hold a Ref and test it before use, because the view may be gone by the time the
  // video ends.
  engine::Ref<ShopItemVideoRewardView> self(this);
  ads->ShowRewardedVideo(
      kPlacement,
      [self] {
        if (self) self->OnRewarded();
      },
      [self](const std::string& reason) {
        if (self) self->OnFailed(reason);
      });
}

void ShopItemVideoRewardView::OnRewarded() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  auto item = ShopItem();
  if (!model || !item) {
    engine::log::Error("A rewarded video of shop item {} could not be credited", shopItemDefId);
    return;
  }
  model->AddGems(item->reward_amount);
  model->AdPlayedAt(shopItemDefId, clock.utcTicks());
  model->AdPlayedAtSteady(shopItemDefId, clock.steady());
  // Saving comes after the credit and the play times, so that the gems are not saved ahead of the
  // cool-down they start. The refresh below then shows the countdown without waiting for the next
  // Update.
  model->Save();
  RefreshButton();
}

void ShopItemVideoRewardView::OnFailed(const std::string& reason) {
  common::PopupManager* popups = common::PopupManagerProvider::ActiveManager(world());
  if (!popups) {
    engine::log::Error("Video reward failed: {}", reason);
    return;
  }
  auto& view = popups->Open<VideoAdFailedView>();
  SetLabelText(view.reasonText, reason);
}

}  // namespace tw::game
