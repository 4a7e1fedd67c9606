// The fixed-rate heroes: the wait just short of a shot, several shots in one long frame, and
// the thunder blast that hits every walking enemy in its square.
#include "game/battle/heroes/fixed_rate_hero.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "game/battle/heroes/thunder_hero.hpp"
#include "game/battle/war/war_fixture.hpp"

namespace tw::game::testing {
namespace {

class FixedRateHeroTest : public WarTest {
 protected:
  FixedRateHeroTest() { EXPECT_TRUE(BuildRoad()); }

  // Frames in which only the hero and the other entities move, as in the battle's order.
  void HeroFrames(Hero& hero, int count) {
    for (int i = 0; i < count; ++i) {
      Frames(1);
      hero.GameUpdate();
      game->nonEnemies().GameUpdate();
    }
  }
};

TEST_F(FixedRateHeroTest, AHeroWithoutEnemiesWaitsJustShortOfAShotAndFiresAtOnceWhenOneComes) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, {50, 50, 0});
  auto& thunder = MakeHero<ThunderHero>("Thunder", TestHeroDefinition(2, 1), {5, 5, 0});
  HeroFrames(thunder, 800);  // 100 s at one shot a second
  EXPECT_FLOAT_EQ(thunder.launchProgress, 0.999f);
  EXPECT_FLOAT_EQ(enemy->health(), 10);

  Place(*enemy, {6, 6, 0});
  HeroFrames(thunder, 1);
  EXPECT_FLOAT_EQ(enemy->health(), 9);
  EXPECT_NEAR(thunder.launchProgress, 0.999f + 0.125f - 1, 1e-5f);
  EXPECT_TRUE(thunder.animator->GetBool(kAttackParameter));
}

TEST_F(FixedRateHeroTest, ALongFrameFiresEveryShotThatIsDueEachAtAFreshTarget) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, {5, 6, 0});
  auto& mortar = MakeHero<MortarHero>("Mortar", TestHeroDefinition(2, 1), {5, 5, 0});
  world.time().SetFixedFrameTime(3.25f);
  Frames(1);
  mortar.GameUpdate();
  EXPECT_EQ(Live<Shell>().size(), 3u);
  EXPECT_EQ(Live<ShellShadow>().size(), 3u);
  EXPECT_FLOAT_EQ(mortar.launchProgress, 0.25f);
}

TEST_F(FixedRateHeroTest, ALongFrameWithoutTargetsWaitsAsOne) {
  auto& mortar = MakeHero<MortarHero>("Mortar", TestHeroDefinition(2, 1), {5, 5, 0});
  Settle();
  world.time().SetFixedFrameTime(3.25f);
  Frames(1);
  mortar.GameUpdate();
  EXPECT_TRUE(Live<Shell>().empty());
  EXPECT_FLOAT_EQ(mortar.launchProgress, 0.999f);
}

struct RateCase {
  float attacksPerSecond;
  float shotsPerSecond;
};

class FixedRateDataTest : public FixedRateHeroTest,
                          public ::testing::WithParamInterface<RateCase> {};

// A rate that is not a number, or that would have a frame fire without end, is held.
TEST_P(FixedRateDataTest, TheRateIsTheDefinitionsWithinItsBounds) {
  auto& thunder =
      MakeHero<ThunderHero>("Thunder", TestHeroDefinition(2, GetParam().attacksPerSecond));
  EXPECT_FLOAT_EQ(thunder.shotsPerSecond, GetParam().shotsPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedRateDataTest,
                         ::testing::Values(RateCase{0.45f, 0.45f}, RateCase{0, 0}, RateCase{-2, 0},
                                           RateCase{std::numeric_limits<float>::quiet_NaN(), 0},
                                           RateCase{std::numeric_limits<float>::infinity(),
                                                    FixedRateHero::kMaxShotsPerSecond}));

struct Bystander {
  EnemyType type;
  bool dying;
  engine::Vec3 offset;  // from the hero
  bool hit;
};

// Range 2: the square of half-width 2 round the hero, whatever enemy the shot was decided by.
TEST_F(FixedRateHeroTest, AThunderBlastHitsEveryWalkingEnemyInItsSquare) {
  const std::vector<Bystander> crowd{
      {EnemyType::Skull, false, {0.5f, 0, 0}, true},
      {EnemyType::Skull, false, {-1.9f, 1.9f, 0}, true},
      {EnemyType::Skull, false, {1.9f, -1.9f, 0}, true},
      {EnemyType::Skull, false, {0, 2.1f, 0}, false},
      {EnemyType::Skull, true, {0.2f, 0.2f, 0}, false},
      {EnemyType::Eye, false, {-0.2f, 0.2f, 0}, false},
      {EnemyType::Ghost, false, {0.2f, -0.2f, 0}, false},
  };
  std::vector<Enemy*> enemies;
  for (const Bystander& bystander : crowd) {
    enemies.push_back(Spawn(bystander.type));
    if (bystander.dying) enemies.back()->ApplyDamage(20);
  }
  Settle();
  const engine::Vec3 hero{5, 5, 0};
  for (size_t i = 0; i < crowd.size(); ++i) Place(*enemies[i], hero + crowd[i].offset);
  auto& thunder = MakeHero<ThunderHero>("Thunder", TestHeroDefinition(2, 1), hero);
  thunder.launchProgress = 0.999f;
  HeroFrames(thunder, 1);
  for (size_t i = 0; i < crowd.size(); ++i) {
    float before = crowd[i].dying ? -10 : 10;
    EXPECT_FLOAT_EQ(enemies[i]->health(), crowd[i].hit ? before - 1 : before) << "enemy " << i;
  }
}

}  // namespace
}  // namespace tw::game::testing
