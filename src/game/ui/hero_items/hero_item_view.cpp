// The item row: its texts, the affordability of the next level and the purchase.
#include "game/ui/hero_items/hero_item_view.hpp"

#include <fmt/format.h>

#include "common/sounds/sounds_manager.hpp"
#include "engine/log.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/hero_items/sprite_lookup.hpp"
#include "game/ui/label_text.hpp"
#include "game/ui/number_text.hpp"

namespace tw::game {
namespace {

// The description names its hero with "{0}"; a text that is not a valid format stays as it is.
std::string DescribeItem(const HeroItemDefinition& item) {
  try {
    return fmt::format(fmt::runtime(item.item_description), item.hero_name);
  } catch (const fmt::format_error&) {
    return item.item_description;
  }
}

}  // namespace

void HeroItemView::Awake() {
  if (buyButton) buyButton->onClick().Add([this] { OnbuyButtonClick(); });
}

GameModel* HeroItemView::model() const { return common::ExtensionOf<GameModel>(app()); }

bool HeroItemView::CanBuy() const {
  const GameModel* progress = model();
  return progress && _heroItemDefinition &&
         int64_t{progress->GemsAmount()} - _heroItemDefinition->levelup_gem_price >= 0;
}

void HeroItemView::Initialize(int32_t heroDefId,
                              std::shared_ptr<const HeroItemDefinition> heroItemDef) {
  _heroDefId = heroDefId;
  _heroItemDefinition = std::move(heroItemDef);
  UpdateContent();
}

void HeroItemView::UpdateContent() {
  if (!_heroItemDefinition) return;
  const HeroItemDefinition& item = *_heroItemDefinition;
  SetLabelText(Text, DescribeItem(item));
  if (Icon) {
    std::string sprite = FindSpriteNamed(itemImages, item.asset_name);
    Icon->SetSprite(sprite);
    Icon->SetEnabled(!sprite.empty());
  }
  SetLabelText(damageValue, fmt::format("+{}%", GeneralNumberText(item.damage_base_incr * 100)));
  SetLabelText(critChanceValue,
               fmt::format("+{}%", GeneralNumberText(item.critical_chance_incr * 100)));
  SetLabelText(critDamageValue,
               fmt::format("+{}%", GeneralNumberText(item.critical_damage_incr * 100)));
  SetLabelText(attacksValue, fmt::format("+{}", GeneralNumberText(item.attacks_per_second_incr)));
  SetLabelText(gemValue, fmt::format("{}", item.levelup_gem_price));
  SetLabelText(levelValue, "");
  if (GameModel* progress = model())
    SetLabelText(itemLevelValue,
                 fmt::format("Item level {}", progress->GetHeroItemLevel(_heroDefId, item.def_id)));
  bool interactable = CanBuy();
  if (buyButton) buyButton->SetInteractable(interactable);
  engine::log::Info("Button updated? interactable={}", interactable ? "True" : "False");
}

void HeroItemView::OnbuyButtonClick() {
  GameModel* progress = model();
  if (progress && CanBuy()) {
    const HeroItemDefinition& item = *_heroItemDefinition;
    progress->AddGems(-item.levelup_gem_price);
    progress->SetHeroItemLevel(_heroDefId, item.def_id,
                               progress->GetHeroItemLevel(_heroDefId, item.def_id) + 1);
    progress->SaveSoon();
    if (auto* sounds = common::ExtensionOf<common::SoundsManager>(app()))
      sounds->PlaySound("hero_level_up");
  }
  // The purchase may have replaced this row already (the screen redraws on HeroChanged); the
  // row is still alive until the end of the frame.
  UpdateContent();
}

}  // namespace tw::game
