// The stand-alone test hero: its controller initialises the hero beside it and drives it.
#include "game/battle/heroes/dummy_hero_controller.hpp"

#include <gtest/gtest.h>

#include "game/battle/war/war_fixture.hpp"

namespace tw::game::testing {
namespace {

TEST_F(WarTest, TheDummyControllerDrivesItsHeroWithItsOwnRangeAndRate) {
  ASSERT_TRUE(BuildRoad());
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, {5, 6, 0});
  engine::Object* object = world.templates().Instantiate("Thunder");
  object->transform().SetPosition({5, 5, 0});
  auto& controller = object->AddComponent<DummyHeroController>();
  controller.attack_range = 1;
  controller.attacks_per_second = 2;
  auto* thunder = object->GetComponent<ThunderHero>();
  EXPECT_EQ(controller.hero.get(), thunder);

  Frames(4);  // half a second at two shots a second: one shot of exactly 1
  EXPECT_FLOAT_EQ(thunder->targetingRange, 1);
  EXPECT_FLOAT_EQ(thunder->shotsPerSecond, 2);
  EXPECT_FLOAT_EQ(enemy->health(), 9);
}

}  // namespace
}  // namespace tw::game::testing
