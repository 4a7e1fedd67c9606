// The gem balance label.
#include "game/ui/hero_items/gem_balance_view.hpp"

#include <fmt/format.h>

#include "game/model/game_model.hpp"

namespace tw::game {

void GemBalanceView::Update() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!model || !gemsValue) return;
  std::string text = fmt::format("{}", model->GemsAmount());
  // Comparing first means the label is written only when the shown number differs, though the
  // balance is read every frame.
  if (text != gemsValue->text()) gemsValue->SetText(std::move(text));
}

}  // namespace tw::game
