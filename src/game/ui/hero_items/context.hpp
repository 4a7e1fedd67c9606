// The state the hero list shares with its cards: which card is selected and who hears a tap.
#pragma once

#include <cstdint>
#include <functional>

namespace tw::game {

struct Context {
  int32_t SelectedIndex = -1;
  // With the card's item index and its hero's def_id; empty until the screen sets it.
  std::function<void(int32_t index, int32_t heroDefId)> OnCellClicked;
};

}  // namespace tw::game
