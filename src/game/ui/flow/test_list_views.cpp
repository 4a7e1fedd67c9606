// The test list screens' selection.
#include "game/ui/flow/test_list_views.hpp"

#include <fmt/format.h>

#include "engine/animation/easing.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"

namespace tw::game {

// Passes a tap on a numbered cell to a callback, and lets each list screen react to a selection in
// its own way through SelectCell.
void TestListCell::InitializeCell() {
  if (auto* button = object().GetComponent<engine::ui::Button>())
    button->onClick().Add([this] {
      // The index is read at the tap, so a cell that has since been given another item reports the
      // current one.
      if (selected) selected(index());
    });
}

void TestListCell::UpdateContent(int index) {
  if (label) label->SetText(fmt::format("Item {0}", index));
}

void TestListView::SelectCell(int index) {
  // Stored before the reaction runs, so OnCellSelected already sees the new selectedIndex().
  selectedIndex_ = index;
  OnCellSelected(index);
}

void HeroTestView::Start() {
  SelectCell(kFirstSelected);
  // SelectCell has already asked for a 0.3-second scroll to item 5; the jump goes there without
  // one.
  if (list) list->JumpTo(kFirstSelected, 0.5f);
}

void HeroTestView::OnCellSelected(int index) {
  if (list) list->ScrollTo(index, kScrollSeconds, engine::Ease::InOutQuint, 0.5f);
}

void TestCardsView::Start() { SelectCell(0); }

void TestCardsView::OnCellSelected(int index) {
  engine::log::Info("Selected item info: index {0}", index);
}

}  // namespace tw::game
