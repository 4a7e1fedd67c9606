// The continuous heroes: the damage rate rolled once per engagement, the laser's turret and
// beam, and the melee hero's strikes.
#include "game/battle/heroes/continuous_hero.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/heroes/laser_hero.hpp"
#include "game/battle/heroes/mele_hero.hpp"
#include "game/battle/war/war_fixture.hpp"
#include "support/vec_expect.hpp"

namespace tw::game::testing {
namespace {

// Each roll hits harder than the one before (1, 2, 3 …), so a test sees every new roll.
class RollCountingDefinition : public DummyHeroDefinition {
 public:
  // The pre-increment makes the first call return 1 and the second 2; the argument is ignored, so
  // an expected rate depends only on how many rolls were made.
  float CalculateCritDamage(float) const override { return static_cast<float>(++rolls); }
  // Mutable because the overridden method is const yet has to count its calls.
  mutable int rolls = 0;
};

class ContinuousHeroTest : public WarTest {
 protected:
  // With 4 attacks a second the damage rate is 4 × the roll, so the first roll takes 0.5 health in
  // a frame of 0.125 s.
  ContinuousHeroTest() {
    EXPECT_TRUE(BuildRoad());
    definition->attack_range = 2;
    definition->attacks_per_second = 4;
  }

  // A frame in which only the hero moves.
  void HeroFrame(Hero& hero) {
    Frames(1);
    hero.GameUpdate();
  }

  std::shared_ptr<RollCountingDefinition> definition = std::make_shared<RollCountingDefinition>();
  const engine::Vec3 hero{5, 5, 0};
  // 45 units off on each axis, well outside both ranges used here, 2 and 4.
  const engine::Vec3 away{50, 50, 0};
};

TEST_F(ContinuousHeroTest, ASwitchInTheSameFrameKeepsTheRateAndAFrameWithoutTargetRollsAnew) {
  Enemy* first = Spawn(EnemyType::Skull);
  Enemy* second = Spawn(EnemyType::Skull);
  Settle();
  Place(*first, hero + engine::Vec3{1, 0, 0});
  Place(*second, away);
  auto& laser = MakeHero<LaserHero>("Laser", definition, hero);
  EXPECT_FLOAT_EQ(laser.damagePerSecond, 0);

  HeroFrame(laser);
  EXPECT_EQ(laser.target.get(),
            first->object().FindChild("TargetPoint")->GetComponent<TargetPoint>());
  EXPECT_FLOAT_EQ(laser.damagePerSecond, 4);  // 4 a second × the first roll
  EXPECT_TRUE(laser.animator->GetBool(kAttackParameter));

  // Both enemies move between two hero updates, so the hero never has an update without a target.
  // That is why the rate stays 4 and no second roll is made.
  Place(*first, away);
  Place(*second, hero + engine::Vec3{0, -1, 0});
  HeroFrame(laser);
  EXPECT_EQ(laser.target.get(),
            second->object().FindChild("TargetPoint")->GetComponent<TargetPoint>());
  EXPECT_FLOAT_EQ(laser.damagePerSecond, 4);
  EXPECT_EQ(definition->rolls, 1);

  Place(*second, away);
  HeroFrame(laser);
  EXPECT_FALSE(laser.animator->GetBool(kAttackParameter));
  // The empty frame only raises this flag. The roll waits for the next target, otherwise the rate
  // of 8 below would come from a later roll.
  EXPECT_TRUE(laser.recalculateDamage);

  Place(*first, hero + engine::Vec3{1, 1, 0});
  HeroFrame(laser);
  EXPECT_FLOAT_EQ(laser.damagePerSecond, 8);  // the second roll
  EXPECT_TRUE(laser.animator->GetBool(kAttackParameter));
}

// Turret at the hero, target at (+3, +4): 5 away, at 53.13 degrees.
TEST_F(ContinuousHeroTest, TheLaserTurnsItsTurretAndStretchesItsBeamToTheTarget) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  // A circle of radius 4 would miss a target 5 away; the square of half-width 4 just includes the
  // offset (3, 4).
  definition->attack_range = 4;
  auto& laser = MakeHero<LaserHero>("Laser", definition, hero);
  EXPECT_FLOAT_EQ(laser.laserBeamScale.x, 0.2f);
  ::tw::testing::ExpectNear(laser.laserBeam->localScale(), {0, 0, 0});  // no target yet
  Place(*enemy, hero + engine::Vec3{3, 4, 0});

  HeroFrame(laser);
  // The 90 is taken off because rotation 0 points up, not right: atan2(4, 3) gives 53.13, so the
  // turret turns to -36.87.
  const float angle = 53.130102f - 90;
  EXPECT_NEAR(laser.turret->localRotation(), angle, 1e-3f);
  EXPECT_NEAR(laser.laserBeam->localRotation(), angle, 1e-3f);
  ::tw::testing::ExpectNear(laser.laserBeam->localScale(), {0.2f, 5, 1});
  ::tw::testing::ExpectNear(laser.laserBeam->localPosition(), {1.5f, 2, 0});
  // Damage falls in the same frame in which the target is found: 10 - 0.5 = 9.5.
  EXPECT_FLOAT_EQ(enemy->health(), 10 - 4 * 0.125f);

  Place(*enemy, away);
  HeroFrame(laser);
  ::tw::testing::ExpectNear(laser.laserBeam->localScale(), {0, 0, 0});
}

TEST_F(ContinuousHeroTest, TheMeleeHeroStrikesItsTargetAtItsRate) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, hero + engine::Vec3{0, 1, 0});
  auto& melee = MakeHero<MeleHero>("Mele", definition, hero);
  for (int frame = 0; frame < 4; ++frame) HeroFrame(melee);
  EXPECT_FLOAT_EQ(enemy->health(), 10 - 4 * 0.125f * 4);
  // A fresh roll each frame would take 0.5 × (1 + 2 + 3 + 4) = 5 health instead of 2.
  EXPECT_EQ(definition->rolls, 1);
}

TEST_F(ContinuousHeroTest, AHeroWithoutDefinitionDealsNoDamage) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, hero);
  auto& melee = MakeHero<MeleHero>("Mele", nullptr, hero);
  HeroFrame(melee);
  EXPECT_FLOAT_EQ(enemy->health(), 10);
}

}  // namespace
}  // namespace tw::game::testing
