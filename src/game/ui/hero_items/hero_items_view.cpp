// The hero items screen: selection, stat lines and the item row, kept current while it is open.
#include "game/ui/hero_items/hero_items_view.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/animation/easing.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_items/hero_item_view.hpp"
#include "game/ui/hero_items/sprite_lookup.hpp"
#include "game/ui/label_text.hpp"
#include "game/ui/number_text.hpp"

namespace tw::game {
namespace {

// The hero the screen opens on.
constexpr int32_t kFirstHeroDefId = 1;

// Gives null when there is no definitions manager, so callers check the pointer before they use
// the list. The list is not copied.
template <typename T>
const std::vector<std::shared_ptr<T>>* DefinitionsOf(const common::AppController* host) {
  const DefinitionsManager* definitions = DefinitionsManager::Of(host);
  return definitions ? definitions->GetDefinitions<T>() : nullptr;
}

}  // namespace

const std::vector<std::shared_ptr<HeroDefinition>>* HeroItemsView::heroes() const {
  return DefinitionsOf<HeroDefinition>(app());
}

GameModel* HeroItemsView::model() const { return common::ExtensionOf<GameModel>(app()); }

HeroItemView* HeroItemsView::itemRow() const { return itemRow_.get(); }

// The cells come first, because SelectCell only records its arguments while the list has no
// entries.
void HeroItemsView::Initialize() {
  GenerateCells();
  int32_t firstHero = kFirstHeroDefId;
  if (const auto* list = heroes(); list && !list->empty()) {
    bool hasFirst = std::any_of(list->begin(), list->end(),
                                [](const auto& hero) { return hero->def_id == kFirstHeroDefId; });
    // Without the preferred hero the first one defined is used: with ids 3 and 5 the screen opens
    // on 3.
    if (!hasFirst) firstHero = list->front()->def_id;
  }
  SelectCell(0, firstHero);
  if (heroList)
    heroList->OnCellClicked([this](int32_t index, int32_t defId) { OnCellClicked(index, defId); });
}

// The battle pauses and the HeroChanged subscription starts here; OnClosePopup undoes both, so the
// two must stay paired.
void HeroItemsView::OnOpenPopup(common::PopupArgs args) {
  PopupWrapper::OnOpenPopup(args);
  if (Game* battle = common::ExtensionOf<Game>(app())) battle->Pause(true);
  Subscribe(true);
}

void HeroItemsView::OnClosePopup() {
  PopupWrapper::OnClosePopup();
  if (Game* battle = common::ExtensionOf<Game>(app())) battle->Pause(false);
  Subscribe(false);
}

// Covers a screen destroyed without being closed: the handler captures this and must not stay in
// the model's event.
void HeroItemsView::OnDestroy() { Subscribe(false); }

// A handler id of 0 means not subscribed. That makes a second subscribe harmless, where a
// duplicate handler would redraw the screen twice for each change. Without a model nothing
// changes, the id included.
void HeroItemsView::Subscribe(bool subscribe) {
  GameModel* progress = model();
  if (progress == nullptr) return;
  if (subscribe && heroChangedHandler_ == 0) {
    heroChangedHandler_ =
        progress->HeroChanged.Add([this](int32_t heroDefId) { OnUpdateStats(heroDefId); });
  } else if (!subscribe) {
    // The exchange resets the id as it is handed over, so the next opening can subscribe again.
    progress->HeroChanged.Remove(std::exchange(heroChangedHandler_, 0));
  }
}

// Each entry shares ownership of its definition. When no definitions are available the list is
// given an empty set, which clears it.
void HeroItemsView::GenerateCells() {
  std::vector<HeroItemListData> items;
  if (const auto* list = heroes())
    for (const auto& hero : *list) items.emplace_back(hero);
  if (heroList) heroList->UpdateData(std::move(items));
}

// The selection is stored before the early return, so a later HeroChanged redraws this hero even
// if the list had no cards at the time.
void HeroItemsView::SelectCell(int32_t index, int32_t defId) {
  _lastSelectedIndex = index;
  _lastSelectedHeroDefId = defId;
  if (!heroList || heroList->DataCount() == 0) return;
  // The list selects the card before it scrolls to it.
  heroList->ScrollTo(index, kScrollSeconds, engine::Ease::InOutQuint, Alignment::Middle);
  UpdateContent();
}

void HeroItemsView::OnCellClicked(int32_t index, int32_t defId) { SelectCell(index, defId); }

// The id of the changed hero is ignored: whichever hero changed, the selected one is redrawn.
void HeroItemsView::OnUpdateStats(int32_t) { UpdateContent(); }

// Looks the selected hero up by id on every redraw. If the definitions or the hero cannot be
// found, it returns before touching anything and the screen keeps its last content. The item may
// be null, which UpdateIncrements and ReplaceItemRow both accept.
void HeroItemsView::UpdateContent() {
  const auto* list = heroes();
  if (list == nullptr) return;
  auto hero = std::find_if(list->begin(), list->end(), [this](const auto& candidate) {
    return candidate->def_id == _lastSelectedHeroDefId;
  });
  if (hero == list->end()) return;
  std::shared_ptr<const HeroItemDefinition> item = ItemOf(**hero);
  UpdateIncrements(**hero, item.get());
  SetLabelText(statsDescription, (*hero)->basic_attack_desc);
  if (characterImage) {
    std::string sprite = FindSpriteNamed(heroImages, (*hero)->asset_name);
    characterImage->SetSprite(sprite);
    // With no matching sprite the image is switched off, so neither the previous hero's portrait
    // nor an empty picture shows.
    characterImage->SetEnabled(!sprite.empty());
  }
  UpdateBaseStats(**hero);
  ReplaceItemRow(**hero, item);
}

// Items are tied to heroes by name, not by id: hero_name must equal the hero's name exactly, and
// the first match wins. Renaming a hero in one set of definitions alone leaves it without an item.
std::shared_ptr<const HeroItemDefinition> HeroItemsView::ItemOf(const HeroDefinition& hero) const {
  const auto* items = DefinitionsOf<HeroItemDefinition>(app());
  if (items == nullptr) return nullptr;
  auto found = std::find_if(items->begin(), items->end(), [&](const auto& candidate) {
    return candidate->hero_name == hero.name;
  });
  return found == items->end() ? nullptr : *found;
}

// Shows what the owned item levels add in total, next to the base stats. The level is 0 when the
// item or the model is missing, so the early return also protects the item accesses below it.
void HeroItemsView::UpdateIncrements(const HeroDefinition& hero, const HeroItemDefinition* item) {
  const GameModel* progress = model();
  int32_t level = item && progress ? progress->GetHeroItemLevel(hero.def_id, item->def_id) : 0;
  if (level < 1) {
    for (const auto* label :
         {&damageIncValue, &critChanceIncValue, &critDamageIncValue, &attacksIncValue})
      SetLabelText(*label, "");
    return;
  }
  float times = static_cast<float>(level);
  // The damage bonus is a share of the hero's damage at its level: damage 50, 0.1 per item level
  // and 3 levels add 15. The two critical bonuses are fractions shown as percent, so 0.05 at 3
  // levels reads as 15%, and the attack bonus is a plain sum.
  SetLabelText(damageIncValue,
               fmt::format("(+{})", FixedTwoDecimalsText(hero.DamageByHeroLevel() *
                                                         (item->damage_base_incr * times))));
  SetLabelText(critChanceIncValue,
               fmt::format("(+{}%)", GeneralNumberText(item->critical_chance_incr * times * 100)));
  SetLabelText(critDamageIncValue,
               fmt::format("(+{}%)", GeneralNumberText(item->critical_damage_incr * times * 100)));
  SetLabelText(attacksIncValue,
               fmt::format("(+{})", GeneralNumberText(item->attacks_per_second_incr * times)));
}

// These values leave out the item's share, which UpdateIncrements writes to its own labels.
// Critical chance and damage are stored as fractions, so 0.25 shows as 25%. Without a model the
// level reads 0.
void HeroItemsView::UpdateBaseStats(const HeroDefinition& hero) {
  SetLabelText(damageValue, FixedTwoDecimalsText(hero.DamageByHeroLevel()));
  SetLabelText(critChanceValue, fmt::format("{}%", GeneralNumberText(hero.critical_chance * 100)));
  SetLabelText(critDamageValue, fmt::format("{}%", GeneralNumberText(hero.critical_damage * 100)));
  SetLabelText(rangeValue, fmt::format("{}", hero.attack_range));
  SetLabelText(attacksValue, GeneralNumberText(hero.attacks_per_second));
  const GameModel* progress = model();
  SetLabelText(characterLevel,
               fmt::format("Level: {}", progress ? progress->GetHeroLevel(hero.def_id) : 0));
}

// Builds a fresh row on each redraw. A purchase can lead here through HeroChanged while the old
// row's click handler is still running, which works because destroyed objects live until the end
// of the frame.
void HeroItemsView::ReplaceItemRow(const HeroDefinition& hero,
                                   std::shared_ptr<const HeroItemDefinition> item) {
  itemRow_ = nullptr;
  if (!itemsGroup) return;
  engine::Object& group = itemsGroup->object();
  // Rows destroyed earlier in the same frame can still be among the children, so a second redraw
  // has to skip them.
  for (const auto& child : group.children())
    if (!child->isDestroyed()) world().Destroy(*child);
  // A hero without an item leaves the group empty.
  if (item == nullptr) return;
  engine::Object* root = world().templates().Instantiate(heroItemTemplate, &group);
  HeroItemView* row = root ? root->GetComponent<HeroItemView>() : nullptr;
  if (row == nullptr) {
    engine::log::Error("The hero item template '{}' has no HeroItemView.", heroItemTemplate);
    // An instance without the expected component is removed again, so it does not stay in the
    // group as a dead row.
    if (root) world().Destroy(*root);
    return;
  }
  row->Initialize(hero.def_id, std::move(item));
  itemRow_ = engine::Ref<HeroItemView>(row);
}

}  // namespace tw::game
