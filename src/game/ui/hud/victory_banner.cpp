// The victory banner's texts and its time on screen.
#include "game/ui/hud/victory_banner.hpp"

#include <fmt/format.h>

#include "engine/world.hpp"
#include "game/data/stage_definition.hpp"

namespace tw::game {

// Listens for stage ends and puts the panel up for victories only. Show fills the labels and
// starts a countdown, which Update runs down in unscaled time until it hides the panel.
void VictoryBanner::Start() {
  SetPanelShown(false);
  battle_ = common::ExtensionOf<Game>(app());
  if (battle_)
    stageEnded_ = battle_->StageEnded.Add([this](const StageOutcome& outcome) {
      if (outcome.victory) Show(outcome);
    });
}

void VictoryBanner::OnDestroy() {
  // The handler captures this, so it must not outlive the banner.
  if (battle_) battle_->StageEnded.Remove(stageEnded_);
  battle_ = nullptr;
}

void VictoryBanner::Show(const StageOutcome& outcome) {
  // Without a battle or a definition for the stage, the reward reads "+0".
  auto stage = battle_ ? battle_->GetDefinition<StageDefinition>(outcome.stageDefId) : nullptr;
  if (titleLabel) titleLabel->SetText(fmt::format("Stage {} cleared", outcome.stageIndex));
  if (rewardLabel) rewardLabel->SetText(fmt::format("+{}", stage ? stage->gem_reward : 0));
  // Another win while the banner is up restarts the full time.
  shownLeft_ = showSeconds;
  SetPanelShown(true);
}

void VictoryBanner::Update() {
  if (shownLeft_ <= 0) return;
  shownLeft_ -= world().time().unscaledDeltaTime();
  if (shownLeft_ <= 0) SetPanelShown(false);
}

void VictoryBanner::SetPanelShown(bool shown) {
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace tw::game
