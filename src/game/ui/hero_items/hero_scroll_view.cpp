// Entries, selection and cell making of the hero list.
#include "game/ui/hero_items/hero_scroll_view.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "game/ui/hero_items/cell_hero.hpp"

namespace tw::game {

// Owns the hero entries and the selection, while the base list does the scrolling and asks
// MakeCell for cards. Cards read back through their list pointer: ItemAt for the entry, context()
// for the selected index and the tap callback. Awake must have set the factory before cards can be
// made.
void HeroScrollView::Awake() {
  SetAxis(engine::ui::ScrollAxis::Horizontal);
  SetCellFactory(
      [this](engine::Object& parent) -> engine::ui::ScrollListCell& { return MakeCell(parent); });
}

engine::ui::ScrollListCell& HeroScrollView::MakeCell(engine::Object& parent) {
  engine::Object* root = world().templates().Instantiate(cellTemplate, &parent);
  CellHero* cell = root ? root->GetComponent<CellHero>() : nullptr;
  if (cell == nullptr) {
    // A content mistake; an empty card keeps the list usable.
    engine::log::Error("The hero card template '{}' has no CellHero.", cellTemplate);
    // Whatever the template produced is reused; a new child is created only when nothing was
    // instantiated.
    engine::Object& fallback = root ? *root : parent.CreateChild("HeroCell");
    if (!fallback.GetComponent<engine::ui::RectTransform>())
      fallback.AddComponent<engine::ui::RectTransform>();
    cell = &fallback.AddComponent<CellHero>();
  }
  // Set before the card is returned, because without it UpdateContent finds no entry and taps are
  // ignored.
  cell->list = this;
  return *cell;
}

void HeroScrollView::UpdateData(std::vector<HeroItemListData> items) {
  // The entries are replaced before the count is announced, since DataCount and the cards' ItemAt
  // both read them.
  items_ = std::move(items);
  SetCellSize(cellSize);
  SetItemCount(DataCount());
}

const HeroItemListData* HeroScrollView::ItemAt(int32_t index) const {
  if (index < 0 || index >= DataCount()) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

void HeroScrollView::OnCellClicked(std::function<void(int32_t, int32_t)> callback) {
  context_.OnCellClicked = std::move(callback);
}

void HeroScrollView::UpdateSelection(int32_t index) {
  if (index == context_.SelectedIndex) return;
  // Stored before Refresh, because cards compare their index with it to show the frame.
  context_.SelectedIndex = index;
  Refresh();
}

void HeroScrollView::ScrollTo(int32_t index, float duration, engine::Ease ease,
                              Alignment alignment) {
  UpdateSelection(index);
  ScrollList::ScrollTo(index, duration, ease, ToScrollAlignment(alignment));
}

void HeroScrollView::JumpTo(int32_t index, Alignment alignment) {
  UpdateSelection(index);
  ScrollList::JumpTo(index, ToScrollAlignment(alignment));
}

}  // namespace tw::game
