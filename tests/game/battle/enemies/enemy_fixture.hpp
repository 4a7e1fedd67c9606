// A board drawn as a picture with enemies on it: an enemy template with a target point and a
// hit point bar, clips of chosen lengths, the enemy and effect factories, and the battle
// controller as the host that updates them in its frame order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/board/board_fixture.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/effects/drop_item.hpp"
#include "game/battle/effects/game_effect_entity_factory.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/enemies/enemy_factory.hpp"
#include "game/battle/enemies/enemy_hp_bar.hpp"
#include "game/battle/game.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/level_function_definition.hpp"

namespace tw::game::testing {

// A clip of `length` seconds that moves its object's x from 0 to 1.
inline std::shared_ptr<const engine::AnimationClip> TestClip(const std::string& name, float length,
                                                             bool loop = false) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->tracks.push_back({"", engine::AnimatedProperty::PositionX, {{0, 0}, {length, 1}}});
  return clip;
}

struct EnemyClipLengths {
  float intro = 0;  // an intro of no length is done at once
  float outro = 0.25f;
  float dying = 0.25f;
};

inline std::shared_ptr<const EnemyAnimationConfig> TestAnimationConfig(EnemyClipLengths lengths) {
  auto config = std::make_shared<EnemyAnimationConfig>();
  config->move = TestClip("walk", 0.5f, true);
  config->intro = TestClip("intro", lengths.intro);
  config->outro = TestClip("outro", lengths.outro);
  config->dying = TestClip("dying", lengths.dying);
  return config;
}

// Registers an enemy template the way the content builds one: a model with an animated child,
// a target point with a circle collider on the enemy layer, a hit point bar.
inline void RegisterTestEnemy(engine::World& world, const std::string& name,
                              std::shared_ptr<const EnemyAnimationConfig> config) {
  world.templates().Register<Enemy>(name, [config](engine::Object& root) {
    auto& enemy = root.AddComponent<Enemy>();
    enemy.animationConfig = config;
    engine::Object& model = root.CreateChild("Model");
    model.CreateChild("Body");
    enemy.model = &model;
    engine::Object& highlight = root.CreateChild("Highlight");
    highlight.SetActive(false);
    enemy.selectionHighlight = &highlight;
    engine::Object& point = root.CreateChild("TargetPoint");
    point.AddComponent<engine::CircleCollider2D>().SetLayer(TargetPoint::enemyLayer);
    point.AddComponent<TargetPoint>();
    engine::Object& bar = root.CreateChild("HpBar");
    auto& hpBar = bar.AddComponent<EnemyHpBar>();
    engine::Object& fill = bar.CreateChild("Fill");
    hpBar.sprite = &fill.AddComponent<engine::SpriteRenderer>();
    hpBar.progressBar = &fill;
    enemy.hpBar = &hpBar;
  });
}

// Enemy definitions of the tests: def_id is the enemy type, hit points are hp_base.
inline Json TestEnemy(EnemyType type, float hp, float speed, int goldDrop = 0) {
  return Record<EnemyDefinition>({{"def_id", static_cast<int>(type)},
                                  {"hp_base", hp},
                                  {"speed", speed},
                                  {"gold_drop_base", goldDrop}});
}

class EnemyTest : public BoardTest {
 protected:
  static constexpr const char* kEnemyTemplate = "Walker";

  explicit EnemyTest(EnemyClipLengths lengths = {}) {
    // The tests drive the battle controller themselves; the host's start-up would look for
    // extensions this host does not have.
    host->SetEnabled(false);
    world.time().SetFixedFrameTime(0.125f);
    RegisterTestEnemy(world, kEnemyTemplate, TestAnimationConfig(lengths));
    world.templates().Register<DropItem>(
        "Gold", [](engine::Object& root) { root.AddComponent<DropItem>(); });
    enemyFactory = std::make_shared<EnemyFactory>(world, "Enemies");
    enemyFactory->mappings.push_back({EnemyType::Skull, kEnemyTemplate, FloatRange(0)});
    effectFactory = std::make_shared<GameEffectEntityFactory>(world);
    effectFactory->goldItemTemplate = "Gold";
    effectFactory->gemItemTemplate = "Gold";
    engine::World::BuildScope scope(world);
    game = &world.CreateObject("Battle").AddComponent<Game>();
    game->board = board;
    game->enemyFactory = enemyFactory;
    game->effectFactory = effectFactory;
  }

  // Builds the board of the picture with these enemy definitions beside it.
  bool BuildWithEnemies(const std::vector<std::string>& rows, Json enemies) {
    Json definitions = PictureDefinitions(rows);
    definitions["Enemies"] = std::move(enemies);
    definitions["Level_functions"] = {Record<LevelFunctionDefinition>({{"def_id", 1},
                                                                       {"stat", "enemy_HP"},
                                                                       {"x", "stage_index"},
                                                                       {"a", 0},
                                                                       {"b", 1},
                                                                       {"c", 0},
                                                                       {"d", 1}})};
    Install(definitions);
    return board->Initialize(*Gameplan(), *factory);
  }

  // An enemy of the factory's first mapping, spawned on the board's first spawn point and put
  // in the battle's enemy collection, as the battle controller does.
  Enemy* Spawn(EnemyType type = EnemyType::Skull) {
    auto definition = manager->GetDefinition<EnemyDefinition>(static_cast<int32_t>(type));
    if (!definition) return nullptr;
    Enemy* enemy = enemyFactory->Get(*definition);
    if (!enemy) return nullptr;
    enemy->SpawnOn(board->GetSpawnPoint(0));
    game->enemies().Add(*enemy);
    return enemy;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step();
  }

  engine::Vec3 Centre(int x, int y) { return At(x, y).LocalPosition; }

  std::shared_ptr<EnemyFactory> enemyFactory;
  std::shared_ptr<GameEffectEntityFactory> effectFactory;
  Game* game = nullptr;
};

}  // namespace tw::game::testing
