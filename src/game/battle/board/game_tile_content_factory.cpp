// Content instances from templates, each marked with the factory that made it.
#include "game/battle/board/game_tile_content_factory.hpp"

#include <algorithm>

#include "game/battle/heroes/hero.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game {

// Turns a content type or a hero definition into a new template instance and marks it with this
// factory, so that its Recycle later ends in this factory's Reclaim. Plain types choose their
// template in a switch, heroes through the `heroes` table. Either way a failure comes back as
// null, which the caller must check.
GameTileContent* GameTileContentFactory::Get(GameTileContentType type) {
  const std::string* templateName = nullptr;
  switch (type) {
    case GameTileContentType::Empty:
      templateName = &emptyTemplate;
      break;
    case GameTileContentType::Destination:
      templateName = &destinationTemplate;
      break;
    case GameTileContentType::Wall:
      templateName = &wallTemplate;
      break;
    case GameTileContentType::SpawnPoint:
      templateName = &spawnPointTemplate;
      break;
    // Hero ends up here, without a log: the type alone does not say which hero, so heroes need the
    // overload that takes a definition.
    default:
      return nullptr;
  }
  GameTileContent* content = CreateObjectInstance<GameTileContent>(*templateName);
  if (content) content->originFactory = this;
  return content;
}

Hero* GameTileContentFactory::Get(const std::shared_ptr<HeroDefinition>& heroDefinition) {
  if (!heroDefinition) return nullptr;
  const HeroTemplateMapping* mapping = FindHeroMapping(heroDefinition->def_id);
  if (!mapping) {
    engine::log::Error("Factory {} has no hero template for hero {}", name(),
                       heroDefinition->def_id);
    return nullptr;
  }
  Hero* hero = CreateObjectInstance<Hero>(mapping->templateName);
  if (!hero) return nullptr;
  hero->originFactory = this;
  hero->Initialize(heroDefinition);
  return hero;
}

const HeroTemplateMapping* GameTileContentFactory::FindHeroMapping(int32_t heroDefId) const {
  auto found = std::find_if(heroes.begin(), heroes.end(), [heroDefId](const auto& row) {
    return static_cast<int32_t>(row.type) == heroDefId;
  });
  // Points into `heroes`, so it holds only until that vector is changed.
  return found == heroes.end() ? nullptr : &*found;
}

}  // namespace tw::game
