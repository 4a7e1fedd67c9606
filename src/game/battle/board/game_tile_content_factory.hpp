// Makes the contents of board tiles from their templates: the four plain kinds and the heroes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/board/game_tile_content.hpp"
#include "game/battle/board/hero_type.hpp"
#include "game/battle/board/object_factory.hpp"

namespace tw::game {

class Hero;
class HeroDefinition;

// Which hero template a hero type uses.
struct HeroTemplateMapping {
  HeroType type = HeroType::Warrior_1;
  std::string templateName;  // a template whose root is a Hero
};

class GameTileContentFactory : public ObjectFactory {
 public:
  using ObjectFactory::ObjectFactory;

  std::string destinationTemplate;
  std::string emptyTemplate;
  std::string wallTemplate;
  std::string spawnPointTemplate;
  std::vector<HeroTemplateMapping> heroes;

  // A new content of an Empty, Destination, Wall or SpawnPoint type; null for Hero or any other
  // value, and when the template is missing (logged).
  GameTileContent* Get(GameTileContentType type);
  // A new hero from the first `heroes` row whose type is the definition's def_id, initialised
  // with the definition; null (logged) without such a row or template.
  Hero* Get(const std::shared_ptr<HeroDefinition>& heroDefinition);
  // The table's row for a hero definition id, or null.
  const HeroTemplateMapping* FindHeroMapping(int32_t heroDefId) const;
};

}  // namespace tw::game
