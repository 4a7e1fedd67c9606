// The horizontal list of hero cards on the hero items screen, over the engine's virtualised
// scroll list: it owns the entries and the state its cards share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/scroll_list.hpp"
#include "game/type_module.hpp"
#include "game/ui/hero_items/alignment.hpp"
#include "game/ui/hero_items/context.hpp"
#include "game/ui/hero_items/hero_item_list_data.hpp"

namespace tw::game {

class HeroScrollView : public engine::ui::ScrollList {
  TW_REGISTER_CLASS(HeroScrollView, engine::ui::ScrollList)

 public:
  // Set with the content: the card's width along the list and the template each card is
  // built from (its root holds a CellHero).
  float cellSize = 100;
  std::string cellTemplate;

  float CellSize() const { return cellSize; }
  const std::string& CellTemplate() const { return cellTemplate; }
  int32_t DataCount() const { return static_cast<int32_t>(items_.size()); }
  // Setting it (SetSpacing) re-lays out the list.
  float Spacing() const { return spacing(); }

  // New entries; the list rebuilds its cells.
  void UpdateData(std::vector<HeroItemListData> items);
  const HeroItemListData* ItemAt(int32_t index) const;
  const Context& context() const { return context_; }

  void OnCellClicked(std::function<void(int32_t index, int32_t heroDefId)> callback);
  // A new selection redraws the visible cells; the same one does nothing.
  void UpdateSelection(int32_t index);

  // Both select `index` first; they stand in for the list's own, so that no scroll of the
  // hero list leaves the selection behind.
  void ScrollTo(int32_t index, float duration, engine::Ease ease, Alignment alignment);
  void JumpTo(int32_t index, Alignment alignment);

 protected:
  void Awake() override;

 private:
  engine::ui::ScrollListCell& MakeCell(engine::Object& parent);

  std::vector<HeroItemListData> items_;
  Context context_;
};

}  // namespace tw::game
