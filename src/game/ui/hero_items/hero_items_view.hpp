// The hero items screen: a full popup with the list of heroes at the top and, for the selected
// hero, its portrait, level, attack, stats with what its item adds, and the item row that buys
// the item's next level for gems. The battle is paused while it is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "engine/event.hpp"
#include "engine/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"
#include "game/ui/hero_items/hero_scroll_view.hpp"

namespace tw::game {

class GameModel;
class HeroDefinition;
class HeroItemDefinition;
class HeroItemView;

class HeroItemsView : public PopupWrapper<common::AppController> {
  TW_REGISTER_CLASS(HeroItemsView, PopupWrapper<common::AppController>)

 public:
  // How long a tapped card takes to scroll to the middle.
  static constexpr float kScrollSeconds = 0.3f;

  // Set with the content; `statsIcon` and `statsName` are not written.
  engine::Ref<engine::ui::Image> characterImage;
  engine::Ref<engine::ui::Label> characterLevel;
  engine::Ref<HeroScrollView> heroList;
  engine::Ref<engine::ui::Image> statsIcon;
  engine::Ref<engine::ui::Label> statsName;
  engine::Ref<engine::ui::Label> statsDescription;
  engine::Ref<engine::ui::Label> damageValue;
  engine::Ref<engine::ui::Label> damageIncValue;
  engine::Ref<engine::ui::Label> critChanceValue;
  engine::Ref<engine::ui::Label> critChanceIncValue;
  engine::Ref<engine::ui::Label> critDamageValue;
  engine::Ref<engine::ui::Label> critDamageIncValue;
  engine::Ref<engine::ui::Label> rangeValue;
  engine::Ref<engine::ui::Label> attacksValue;
  engine::Ref<engine::ui::Label> attacksIncValue;
  // The item rows are made from `heroItemTemplate` (its root holds a HeroItemView) under it.
  engine::Ref<engine::ui::RectTransform> itemsGroup;
  std::string heroItemTemplate;
  std::vector<std::string> heroImages;

  // Right after opening: rebuilds the list and selects its first card. The first card is hero
  // 1; when no hero has id 1, the first hero in the list is shown instead.
  void Initialize();
  void OnOpenPopup(common::PopupArgs args) override;
  void OnClosePopup() override;

  int32_t lastSelectedIndex() const { return _lastSelectedIndex; }
  int32_t lastSelectedHeroDefId() const { return _lastSelectedHeroDefId; }
  // The current item row, or null (a hero without an item has none).
  HeroItemView* itemRow() const;

 protected:
  void OnDestroy() override;

 private:
  void GenerateCells();
  void SelectCell(int32_t index, int32_t defId);
  void OnCellClicked(int32_t index, int32_t defId);
  void OnUpdateStats(int32_t heroDefId);
  void UpdateContent();
  void UpdateIncrements(const HeroDefinition& hero, const HeroItemDefinition* item);
  void UpdateBaseStats(const HeroDefinition& hero);
  void ReplaceItemRow(const HeroDefinition& hero, std::shared_ptr<const HeroItemDefinition> item);
  // The hero's item: the first hero item, in definition order, that names the hero.
  std::shared_ptr<const HeroItemDefinition> ItemOf(const HeroDefinition& hero) const;

  const std::vector<std::shared_ptr<HeroDefinition>>* heroes() const;
  GameModel* model() const;
  void Subscribe(bool subscribe);

  int32_t _lastSelectedIndex = 0;
  int32_t _lastSelectedHeroDefId = 0;
  engine::HandlerId heroChangedHandler_ = 0;
  engine::Ref<HeroItemView> itemRow_;
};

}  // namespace tw::game
