// Drop items made in the active scene and destroyed when they arrive.
#include "game/battle/effects/game_effect_entity_factory.hpp"

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/templates.hpp"
#include "engine/world.hpp"
#include "game/battle/effects/drop_item.hpp"

namespace tw::game {

// Instantiates a template and hands out the DropItem found on it, with this factory set as its
// origin so that the item's Recycle leads back to Reclaim, which destroys the object.
DropItem* GameEffectEntityFactory::Create(const std::string& templateName) {
  engine::Object* instance = world_.templates().Instantiate(templateName);
  if (!instance) {
    engine::log::Error("The effect factory has no template named \"{}\"", templateName);
    return nullptr;
  }
  auto* item = instance->GetComponent<DropItem>();
  if (!item) {
    engine::log::Error("The root of template \"{}\" is not a drop item", templateName);
    // The instance already exists in the world, so it is destroyed rather than left behind.
    world_.Destroy(*instance);
    return nullptr;
  }
  item->originFactory = this;
  return item;
}

void GameEffectEntityFactory::Reclaim(GameEffectEntity& entity) { world_.Destroy(entity.object()); }

}  // namespace tw::game
