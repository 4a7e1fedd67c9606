// The start popup.
#include "game/battle/popups/start_game_view.hpp"

#include <fmt/format.h>

#include "game/battle/game.hpp"
#include "game/battle/stages/stage_preview.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/stage_definition.hpp"
#include "game/model/game_model.hpp"

namespace tw::game {

void StartGameView::Initialize() {
  Game* battle = game();
  // A board error takes precedence over a stage error, and only one of them is shown. A missing
  // battle leaves the reason empty, so an empty reason alone does not mean that the battle can
  // start.
  std::string reason = !battle                         ? std::string()
                       : !battle->boardError().empty() ? battle->boardError()
                                                       : battle->stageError();
  bool canStart = battle != nullptr && reason.empty();
  if (startButton) startButton->SetInteractable(canStart);
  // When the battle can start, the label keeps the text it already has. Without a reason, the
  // general sentence stands alone, with no trailing line break.
  if (!canStart && messageLabel)
    messageLabel->SetText(reason.empty() ? std::string(kCannotPrepare)
                                         : fmt::format("{}\n{}", kCannotPrepare, reason));
  if (previewLabel) previewLabel->SetText(canStart ? StagePreviewText() : std::string());
}

std::string StartGameView::StagePreviewText() const {
  Game* battle = game();
  const GameModel* model = common::ExtensionOf<GameModel>(app());
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  if (!battle || !model || !definitions) return {};
  // The stage is looked up by the model's id, while the text below shows the model's index; an
  // unknown id gives an empty preview.
  auto stage = battle->GetDefinition<StageDefinition>(model->CurrentStageId());
  if (!stage) return {};
  std::string enemies = DescribeStageEnemies(CountStageEnemies(*stage, *definitions));
  return fmt::format("<color=#d68c14>Stage {}: {}</color>\nComing: {}", model->CurrentStageIndex(),
                     stage->stage_name, enemies);
}

void StartGameView::OnstartButtonClick() {
  if (Game* battle = game()) battle->BeginNewGame();
  OnClosePopup();
}

}  // namespace tw::game
