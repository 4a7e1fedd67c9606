// The stage progress label, kept in step with the battle without an event of its own.
#include "game/ui/hud/stage_progress_view.hpp"

#include <fmt/format.h>

namespace tw::game {

std::string StageProgressView::ProgressText(const StageProgress& progress) {
  if (!progress.running) return "";
  return fmt::format("Wave {}/{} \u00b7 {} to come", progress.wave, progress.waves,
                     progress.enemiesToCome);
}

void StageProgressView::Update() {
  Game* game = common::ExtensionOf<Game>(app());
  if (!progressValue) return;
  std::string text = game ? ProgressText(game->stageProgress()) : std::string();
  if (text != progressValue->text()) progressValue->SetText(std::move(text));
}

}  // namespace tw::game
