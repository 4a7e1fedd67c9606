// The stage label, kept in step with the model without an event of its own.
#include "game/ui/hud/stage_number_view.hpp"

#include <fmt/format.h>

#include "game/model/game_model.hpp"

namespace tw::game {

void StageNumberView::Update() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!model || !stageValue) return;
  std::string text = fmt::format("{}", model->CurrentStageIndex());
  if (text != stageValue->text()) stageValue->SetText(std::move(text));
}

}  // namespace tw::game
