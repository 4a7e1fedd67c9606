// Placed cards are looked up by their def_id in the model's record of placed cards.
#include "game/ui/cards/cards_row_view.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/model/game_model.hpp"

namespace tw::game {

void CardsRowView::Update() {
  if (!filtered_ && app() && app()->IsInitialized()) filtered_ = RemovePlacedCards();
}

bool CardsRowView::RemovePlacedCards() {
  GameModel* model = common::ExtensionOf<GameModel>(app());
  if (!model) return false;
  for (const auto& card : cards)
    if (card && card->cardData && model->cards().Contains(card->cardData->def_id))
      world().Destroy(card->object());
  return true;
}

}  // namespace tw::game
