// The fighting content: every hero type builds as its kind with an animator that knows
// "attack", the war factory makes each of its entities, and the shipped heroes win fights.
#include "app/war_content.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tw/build_info.hpp>

#include "app/assembled_app.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/battle/heroes/hero_attack.hpp"
#include "game/battle/heroes/laser_hero.hpp"
#include "game/battle/heroes/mele_hero.hpp"
#include "game/battle/heroes/mortar_hero.hpp"
#include "game/battle/heroes/thunder_hero.hpp"
#include "game/battle/war/explosion.hpp"
#include "game/battle/war/shell.hpp"
#include "game/battle/war/shell_shadow.hpp"
#include "game/data/hero_definition.hpp"

namespace tw::app {
namespace {

using game::HeroType;

// Heroes and war entities are built from the app's own registration functions and checked for the
// parts they need, then a whole battle is played. The parameterized test pairs a hero type with a
// predicate, since a C++ type cannot be stored as a parameter value. Hero templates are registered
// in a world first, and the returned mappings then lead from a HeroType to the template to
// instantiate. The battle test instead starts the assembled app and steps its world.
struct KindCase {
  HeroType type;
  bool (*isKind)(const game::Hero&);
};

// dynamic_cast gives null for another kind, but it also accepts classes derived from TKind. Each
// instantiation is a plain function, so its address fits KindCase::isKind.
template <typename TKind>
bool Is(const game::Hero& hero) {
  return dynamic_cast<const TKind*>(&hero) != nullptr;
}

class WarContentTest : public ::testing::TestWithParam<KindCase> {
 protected:
  // Takes the first mapping of this type whose template instantiates; a null object lets the
  // search go on to the next mapping. With no match the result is null, which the test asserts on
  // before using the hero.
  game::Hero* Build(HeroType type) {
    for (const auto& mapping : mappings)
      if (mapping.type == type)
        if (engine::Object* object = world.templates().Instantiate(mapping.templateName))
          return object->GetComponent<game::Hero>();
    return nullptr;
  }

  // The world must stay declared before mappings: members are initialized in declaration order,
  // and the initializer of mappings already uses the world.
  engine::World world;
  std::vector<game::HeroTemplateMapping> mappings = RegisterHeroTemplates(world);
};

TEST_P(WarContentTest, EveryHeroTypeFightsAsItsKindAndShowsItsAttacks) {
  game::Hero* hero = Build(GetParam().type);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(GetParam().isKind(*hero));
  // This field holds the kind of tile content, not the HeroType the case was built from, so it is
  // the same for the six cases.
  EXPECT_EQ(hero->type, game::GameTileContentType::Hero);
  auto* animator = hero->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_TRUE(animator->controller()->FindParameter(game::kAttackParameter).has_value());
}

// Six hero types share four kinds: Warrior_1 and Assassin_1 are both MeleHero, Hunter_1 and
// Support_1 both LaserHero.
INSTANTIATE_TEST_SUITE_P(Types, WarContentTest,
                         ::testing::Values(KindCase{HeroType::Warrior_1, Is<game::MeleHero>},
                                           KindCase{HeroType::Assassin_1, Is<game::MeleHero>},
                                           KindCase{HeroType::Hunter_1, Is<game::LaserHero>},
                                           KindCase{HeroType::Mage_1, Is<game::MortarHero>},
                                           KindCase{HeroType::Buffer_1, Is<game::ThunderHero>},
                                           KindCase{HeroType::Support_1, Is<game::LaserHero>}));

TEST(WarContentParts, TheKindsFindTheirPartsOnTheirTemplates) {
  engine::World world;
  const auto mappings = RegisterHeroTemplates(world);
  auto instantiate = [&](HeroType type) {
    for (const auto& mapping : mappings)
      if (mapping.type == type) return world.templates().Instantiate(mapping.templateName);
    // The cast gives both return statements the same pointer type, which a lambda with a deduced
    // return type requires.
    return static_cast<engine::Object*>(nullptr);
  };
  auto* laser = instantiate(HeroType::Hunter_1)->GetComponent<game::LaserHero>();
  EXPECT_NE(laser->turret, nullptr);
  EXPECT_NE(laser->laserBeam, nullptr);
  auto* mortar = instantiate(HeroType::Mage_1)->GetComponent<game::MortarHero>();
  ASSERT_NE(mortar->mortar, nullptr);
  auto definition = std::make_shared<game::DummyHeroDefinition>();
  // The range must be set before Initialize, which is expected to derive launchSpeed from it:
  // range 3 and the height of the mortar part go into LaunchSpeed.
  definition->attack_range = 3;
  mortar->Initialize(definition);
  EXPECT_FLOAT_EQ(mortar->launchSpeed,
                  game::MortarHero::LaunchSpeed(3, mortar->mortar->position().y));
  EXPECT_NE(instantiate(HeroType::Buffer_1)->GetComponent<game::ThunderHero>()->body, nullptr);
  EXPECT_NE(instantiate(HeroType::Warrior_1)->GetComponent<game::MeleHero>()->body, nullptr);
}

TEST(WarContentParts, TheWarFactoryMakesShellsShadowsAndExplosions) {
  // Declared before the factory so that it is destroyed after it.
  engine::World world;
  auto factory = MakeWarFactory(world);
  game::Shell* shell = factory->Shell();
  game::ShellShadow* shadow = factory->ShellShadow();
  game::Explosion* explosion = factory->Explosion();
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(shadow, nullptr);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(shell->originFactory, factory.get());
  EXPECT_EQ(explosion->renderer.get(), explosion->GetComponent<engine::SpriteRenderer>());
  EXPECT_GT(explosion->duration, 0);
  // The shell has to live in the factory's own scene, not merely somewhere in the world.
  EXPECT_EQ(shell->object().scene(), &factory->scene());
}

class AssembledBattle : public testing::AssembledApp {};

// Half a minute of the first stage on the shipped board: the heroes kill enemies, and nothing
// they fire ever stands at a point that is not finite.
TEST_F(AssembledBattle, TheShippedHeroesKillEnemiesOfTheFirstStage) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ASSERT_FALSE(failure.has_value()) << *failure;
  auto& battle = *host->GetExtension<game::Game>();
  // With a fixed step of 1/60 second, the 30 * 60 = 1800 frames below are 30 seconds of game time,
  // however fast the machine is.
  world->time().SetFixedFrameTime(1.0f / 60);
  battle.BeginNewGame();
  size_t mostOthers = 0;
  int killed = 0;  // over every stage played: each new stage counts from 0
  int killedThisStage = 0;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    world->Step();
    // A count lower than in the previous frame means a new stage began, so the old stage's last
    // count is banked. Readings of 5, 12, 0, 3 bank 12 and leave 3 for the current stage, and the
    // check after the loop sees 15.
    if (battle.stats().killed < killedThisStage) killed += killedThisStage;
    killedThisStage = battle.stats().killed;
    // The peak is kept because these entities come and go, and the last frame alone might hold
    // none.
    mostOthers = std::max(mostOthers, battle.nonEnemies().Count());
    for (const auto& entity : battle.nonEnemies().behaviors) {
      // The list can hold empty entries, which have no transform to read.
      if (!entity) continue;
      engine::Vec3 p = entity->transform().position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << frame;
    }
  }
  EXPECT_GT(killed + killedThisStage, 0);
  EXPECT_GT(mostOthers, 0u);  // shells, shadows, explosions or drops flew
}

}  // namespace
}  // namespace tw::app
