// The cards below the board: their records, their look and animation, the handler they share and
// the effect played where one is placed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/world.hpp"

namespace tw::engine {
class Object;
}
namespace tw::game {
class CardData;
class Game;
}  // namespace tw::game

namespace tw::app {

inline constexpr const char* kCardDropEffectTemplate = "CardDropEffect";

// The cards of the game, in the order of the row. The definitions hold no cards: a card's
// record is set on the card itself.
std::vector<std::shared_ptr<game::CardData>> ShippedCards();

// The caption shown beside a card: what its drop does, and that it restarts the stage; empty for
// a card whose effect has none.
std::string CardCaption(const game::CardData& card);

void RegisterCardTemplates(engine::World& world);

// Fills `row` (a band of the battle screen's canvas) with one card per record, centred, and the
// handler that drops them on the battle's board.
void BuildCards(engine::Object& row, game::Game& battle,
                const std::vector<std::shared_ptr<game::CardData>>& cards = ShippedCards());

}  // namespace tw::app
