// Makes the gold and gem items from their templates, in the active scene.
#pragma once

#include <string>

namespace tw::engine {
class World;
}

namespace tw::game {

class DropItem;
class GameEffectEntity;

// A plain object owned by the content; unlike the object factories it keeps no scene of its own.
class GameEffectEntityFactory {
 public:
  explicit GameEffectEntityFactory(engine::World& world) : world_(world) {}

  // Set with the content: templates whose roots are drop items.
  std::string goldItemTemplate;
  std::string gemItemTemplate;

  // A fresh item; null with a logged error when its template is missing or not a drop item.
  DropItem* GoldItem() { return Create(goldItemTemplate); }
  DropItem* GemItem() { return Create(gemItemTemplate); }
  // Destroys the entity's object; nothing is pooled.
  void Reclaim(GameEffectEntity& entity);

 private:
  DropItem* Create(const std::string& templateName);

  engine::World& world_;
};

}  // namespace tw::game
