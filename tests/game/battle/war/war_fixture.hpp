// Heroes, shells, shadows and explosions among enemies on a small board: test templates of
// every hero kind with a minimal animator, the war factory's templates, and enemies that the
// tests hold still wherever they like in any of their life states.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/battle/enemies/enemy_fixture.hpp"
#include "game/battle/heroes/hero_attack.hpp"
#include "game/battle/heroes/laser_hero.hpp"
#include "game/battle/heroes/mele_hero.hpp"
#include "game/battle/heroes/mortar_hero.hpp"
#include "game/battle/heroes/thunder_hero.hpp"
#include "game/battle/war/explosion.hpp"
#include "game/battle/war/shell.hpp"
#include "game/battle/war/shell_shadow.hpp"
#include "game/battle/war/war_factory.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::game::testing {

// Idle and attack states switched by "attack": a bool for continuous heroes, a trigger for
// fixed-rate ones. No clips: the tests read the parameter.
inline std::shared_ptr<const engine::AnimatorController> TestHeroController(bool trigger) {
  const std::string attack(kAttackParameter);
  const auto type =
      trigger ? engine::AnimatorParameterType::Trigger : engine::AnimatorParameterType::Bool;
  return engine::AnimatorController::Build(
      {.parameters = {{.name = attack, .type = type}},
       .layers = {{.name = "Base",
                   .states = {{.name = "Idle"}, {.name = "Attack"}},
                   .transitions = {{.from = "Idle",
                                    .to = "Attack",
                                    .conditions = {{.parameter = attack, .value = true}}}}}}});
}

// Hits for exactly 1 at its own rate, like the stand-alone test hero.
inline std::shared_ptr<DummyHeroDefinition> TestHeroDefinition(int32_t range,
                                                               float attacksPerSecond) {
  auto definition = std::make_shared<DummyHeroDefinition>();
  definition->attack_range = range;
  definition->attacks_per_second = attacksPerSecond;
  return definition;
}

class WarTest : public EnemyTest {
 protected:
  static constexpr const char* kLatecomerTemplate = "Latecomer";
  static constexpr float kLongClip = 100;

  // Enemies that, once dying or leaving, stay so for the whole test; Eyes stay in their intro.
  WarTest() : EnemyTest({.intro = 0, .outro = kLongClip, .dying = kLongClip}) {
    RegisterTestEnemy(world, kLatecomerTemplate,
                      TestAnimationConfig({kLongClip, kLongClip, kLongClip}));
    enemyFactory->mappings.push_back({EnemyType::Eye, kLatecomerTemplate, FloatRange(0)});
    enemyFactory->mappings.push_back({EnemyType::Ghost, kEnemyTemplate, FloatRange(0)});
    RegisterWarTemplates();
    RegisterHeroTemplates();
    warFactory = std::make_shared<WarFactory>(world, "War");
    warFactory->shellTemplate = "Shell";
    warFactory->shellShadowTemplate = "Shadow";
    warFactory->explosionTemplate = "Explosion";
    game->warFactory = warFactory;
  }

  // A road from S to D: Skulls stand still walking at S, Ghosts run into D and leave slowly,
  // Eyes never end their intro. Each has 10 hit points.
  bool BuildRoad() {
    return BuildWithEnemies({"SD"},
                            {TestEnemy(EnemyType::Skull, 10, 0), TestEnemy(EnemyType::Eye, 10, 0),
                             TestEnemy(EnemyType::Ghost, 10, 8)});
  }

  // Runs the battle until the spawned enemies are in their states, then stops it: from then on
  // only what the test calls moves.
  void Settle() {
    Frames(4);
    game->Pause(true);
  }

  // Puts the enemy's target point, a point-sized circle, at `position` for the queries.
  void Place(Enemy& enemy, engine::Vec3 position) {
    enemy.transform().SetPosition(position);
    enemy.object()
        .FindChild("TargetPoint")
        ->GetComponent<engine::CircleCollider2D>()
        ->SetRadius(0.001f);
    engine::Physics2D::Of(world).SyncTransforms();
  }

  // A hero of a test template, initialised at the origin as the content factory does, then
  // moved to `position`.
  template <typename THero>
  THero& MakeHero(const char* templateName, std::shared_ptr<HeroDefinition> definition,
                  engine::Vec3 position = {}) {
    engine::Object* object = world.templates().Instantiate(templateName);
    auto* hero = object->GetComponent<THero>();
    hero->Initialize(definition);
    object->transform().SetPosition(position);
    return *hero;
  }

  // The living entities of type T among the battle's other entities.
  template <typename T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (const auto& behavior : game->nonEnemies().behaviors)
      if (auto* entity = dynamic_cast<T*>(behavior.get()); entity && !entity->isDestroyed())
        found.push_back(entity);
    return found;
  }

  // One frame of a stopped battle in which only its other entities move, as the battle
  // controller's last step would move them.
  void OthersFrame() {
    Frames(1);
    game->nonEnemies().GameUpdate();
  }

  std::shared_ptr<WarFactory> warFactory;
  float barrelHeight = 0;  // of the test mortar's barrel, read when its template is built

 private:
  void RegisterWarTemplates() {
    world.templates().Register<Shell>("Shell",
                                      [](engine::Object& root) { root.AddComponent<Shell>(); });
    world.templates().Register<ShellShadow>(
        "Shadow", [](engine::Object& root) { root.AddComponent<ShellShadow>(); });
    world.templates().Register<Explosion>("Explosion", [](engine::Object& root) {
      auto& explosion = root.AddComponent<Explosion>();
      explosion.opacityCurve.keys = {{0, 1}, {1, 0}};
      explosion.scaleCurve.keys = {{0, 0.5f}, {1, 1}};
      root.AddComponent<engine::SpriteRenderer>();
    });
  }

  void RegisterHeroTemplates() {
    static const auto continuous = TestHeroController(false);
    static const auto fixedRate = TestHeroController(true);
    world.templates().Register<LaserHero>("Laser", [](engine::Object& root) {
      auto& hero = root.AddComponent<LaserHero>();
      hero.turret = &root.CreateChild("Turret").transform();
      hero.laserBeam = &root.CreateChild("LaserBeam").transform();
      hero.laserBeam->SetLocalScale({0.2f, 1, 1});
      root.AddComponent<engine::Animator>().SetController(continuous);
    });
    world.templates().Register<MeleHero>("Mele", [](engine::Object& root) {
      auto& hero = root.AddComponent<MeleHero>();
      hero.body = &root.CreateChild("Body").transform();
      root.AddComponent<engine::Animator>().SetController(continuous);
    });
    world.templates().Register<MortarHero>("Mortar", [this](engine::Object& root) {
      auto& hero = root.AddComponent<MortarHero>();
      hero.mortar = &root.CreateChild("Barrel").transform();
      hero.mortar->SetLocalPosition({0, barrelHeight, 0});
      root.AddComponent<engine::Animator>().SetController(fixedRate);
    });
    world.templates().Register<ThunderHero>("Thunder", [](engine::Object& root) {
      auto& hero = root.AddComponent<ThunderHero>();
      hero.body = &root.CreateChild("Body").transform();
      root.AddComponent<engine::Animator>().SetController(fixedRate);
    });
  }
};

}  // namespace tw::game::testing
