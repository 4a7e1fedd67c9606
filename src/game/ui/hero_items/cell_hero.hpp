// One card of the hero list: the hero's portrait and name, a frame while it is the selected one,
// and a button that tells the list's listener which hero was tapped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_list.hpp"
#include "game/type_module.hpp"
#include "game/ui/hero_items/hero_item_list_data.hpp"

namespace tw::game {

class HeroScrollView;

class CellHero : public engine::ui::ScrollListCell {
  TW_REGISTER_CLASS(CellHero, engine::ui::ScrollListCell)

 public:
  // Set with the content.
  engine::Ref<engine::ui::Label> message;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Button> button;
  // Shown only on the selected card; optional.
  engine::Ref<engine::ui::Image> selectedFrame;
  std::vector<std::string> heroImages;

  // The entry shown, once the list has given the card one.
  std::optional<HeroItemListData> heroData;
  // The list that made the card.
  HeroScrollView* list = nullptr;

  void InitializeCell() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float normalizedPosition, engine::Vec2 localPosition) override;

 private:
  void OnButtonClick();
};

}  // namespace tw::game
