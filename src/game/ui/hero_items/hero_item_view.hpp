// The item row of the hero items screen: what the hero's item adds per level, its gem price, and
// the button that buys its next level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "common/app/injectable_behaviour.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/data/hero_item_definition.hpp"
#include "game/type_module.hpp"

namespace tw::game {

class GameModel;

class HeroItemView : public common::InjectableBehaviour<common::AppController> {
  TW_REGISTER_CLASS(HeroItemView, common::InjectableBehaviour<common::AppController>)

 public:
  // Set with the content; `Name` is not written.
  engine::Ref<engine::ui::Label> Text;
  engine::Ref<engine::ui::Label> Name;
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Label> damageValue;
  engine::Ref<engine::ui::Label> critChanceValue;
  engine::Ref<engine::ui::Label> critDamageValue;
  engine::Ref<engine::ui::Label> attacksValue;
  engine::Ref<engine::ui::Label> levelValue;
  // The level of the item the player owns, "Item level 3"; may be left empty.
  engine::Ref<engine::ui::Label> itemLevelValue;
  engine::Ref<engine::ui::Label> gemValue;
  engine::Ref<engine::ui::Button> buyButton;
  std::vector<std::string> itemImages;

  void Initialize(int32_t heroDefId, std::shared_ptr<const HeroItemDefinition> heroItemDef);
  // Buys one level when the gems allow; the row is redrawn either way.
  void OnbuyButtonClick();
  // Redraws the row from the item and the gems the player has.
  void UpdateContent();

  int32_t heroDefId() const { return _heroDefId; }
  const HeroItemDefinition* heroItemDefinition() const { return _heroItemDefinition.get(); }

 protected:
  void Awake() override;

 private:
  GameModel* model() const;
  bool CanBuy() const;

  std::shared_ptr<const HeroItemDefinition> _heroItemDefinition;
  int32_t _heroDefId = 0;
};

}  // namespace tw::game
