// The victory banner's texts and its time on screen.
#include "game/ui/hud/victory_banner.hpp"

#include <fmt/format.h>

#include "engine/world.hpp"
#include "game/data/stage_definition.hpp"

namespace tw::game {

void VictoryBanner::Start() {
  SetPanelShown(false);
  _battle = common::ExtensionOf<Game>(app());
  if (_battle)
    _stageEnded = _battle->StageEnded.Add([this](const StageOutcome& outcome) {
      if (outcome.victory) Show(outcome);
    });
}

void VictoryBanner::OnDestroy() {
  if (_battle) _battle->StageEnded.Remove(_stageEnded);
  _battle = nullptr;
}

void VictoryBanner::Show(const StageOutcome& outcome) {
  auto stage = _battle ? _battle->GetDefinition<StageDefinition>(outcome.stageDefId) : nullptr;
  if (titleLabel) titleLabel->SetText(fmt::format("Stage {} cleared", outcome.stageIndex));
  if (rewardLabel) rewardLabel->SetText(fmt::format("+{}", stage ? stage->gem_reward : 0));
  _shownLeft = showSeconds;
  SetPanelShown(true);
}

void VictoryBanner::Update() {
  if (_shownLeft <= 0) return;
  _shownLeft -= world().time().unscaledDeltaTime();
  if (_shownLeft <= 0) SetPanelShown(false);
}

void VictoryBanner::SetPanelShown(bool shown) {
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace tw::game
