// The mortar: its launch speed and steep arc, a target beyond its reach or right under it, and
// its shells and shadows.
#include "game/battle/heroes/mortar_hero.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/battle/war/war_fixture.hpp"
#include "support/vec_expect.hpp"

namespace tw::game::testing {
namespace {

bool Finite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float FlightTime(const MortarHero::Aim& aim, engine::Vec3 launch) {
  return (aim.targetPoint - launch).Length() / aim.groundVelocity.Length();
}

TEST(MortarAimTest, RangeTwoWithTheBarrelAtZeroReachesJustBeyondTheCorners) {
  const float speed = MortarHero::LaunchSpeed(2, 0);
  EXPECT_NEAR(speed, 6.457f, 0.001f);
  EXPECT_NEAR(speed * speed / 9.81f, 4.25001f, 1e-4f);
  EXPECT_GT(speed * speed / 9.81f, 2 * std::sqrt(2.0f) * 1.5f);  // the 4 × 4 square's corners
}

TEST(MortarAimTest, ABarrelAboveTheHeroLowersTheSpeed) {
  const float d = 2 * 2 + 0.25001f;
  EXPECT_NEAR(MortarHero::LaunchSpeed(2, 0.5f),
              std::sqrt(9.81f * (std::sqrt(d * d + 0.25f) - 0.5f)), 1e-5f);
  EXPECT_LT(MortarHero::LaunchSpeed(2, 0.5f), MortarHero::LaunchSpeed(2, 0));
}

TEST(MortarAimTest, ABarrelHeightThatIsNotANumberGivesNoSpeed) {
  EXPECT_EQ(MortarHero::LaunchSpeed(2, std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(MortarHero::LaunchSpeed(2, std::numeric_limits<float>::infinity()), 0);
}

TEST(MortarAimTest, ATargetThreeUnitsAwayTakesTheSteepArc) {
  const engine::Vec3 launch{1, 1, 0};
  const auto aim = MortarHero::AimAt(launch, {1, 4, 0}, MortarHero::LaunchSpeed(2, 0));
  EXPECT_NEAR(aim.tanTheta, 2.420f, 0.001f);
  EXPECT_NEAR(FlightTime(aim, launch), 1.217f, 0.001f);
  ::tw::testing::ExpectNear(aim.targetPoint, {1, 4, 0});
  // The ground velocity points along the line; the arc's rise is added on y.
  EXPECT_NEAR(aim.groundVelocity.x, 0, 1e-6f);
  EXPECT_NEAR(aim.launchVelocity.y - aim.groundVelocity.y,
              aim.groundVelocity.Length() * aim.tanTheta, 1e-4f);
}

// Without a guard the root of the steep angle would be of a negative number.
TEST(MortarAimTest, ATargetBeyondReachIsAimedAtTheNearestPointItCanReach) {
  const float speed = MortarHero::LaunchSpeed(2, 0);
  const float reach = speed * speed / 9.81f;
  const engine::Vec3 launch{0, 0, 0};
  const auto aim = MortarHero::AimAt(launch, {6, 8, 0}, speed);  // 10 away
  EXPECT_TRUE(Finite(aim.launchVelocity));
  EXPECT_TRUE(Finite(aim.groundVelocity));
  ::tw::testing::ExpectNear(aim.targetPoint, {0.6f * reach, 0.8f * reach, 0});
  EXPECT_NEAR(aim.tanTheta, 1, 1e-4f);  // the farthest shot is at 45 degrees
}

TEST(MortarAimTest, ATargetUnderTheBarrelGetsAShotStraightUp) {
  const auto aim = MortarHero::AimAt({2, 3, 0}, {2, 3, 0}, 6);
  ::tw::testing::ExpectNear(aim.targetPoint, {2, 3, 0});
  ::tw::testing::ExpectNear(aim.groundVelocity, {0, 0, 0});
  ::tw::testing::ExpectNear(aim.launchVelocity, {0, 6, 0});
}

class MortarHeroTest : public WarTest {
 protected:
  MortarHeroTest() { EXPECT_TRUE(BuildRoad()); }
};

TEST_F(MortarHeroTest, TheLaunchSpeedComesFromTheBarrelInTheTemplate) {
  barrelHeight = 0.5f;
  auto& mortar = MakeHero<MortarHero>("Mortar", TestHeroDefinition(2, 1), {5, 9, 0});
  EXPECT_FLOAT_EQ(mortar.launchSpeed, MortarHero::LaunchSpeed(2, 0.5f));
  EXPECT_FLOAT_EQ(mortar.targetingRange, 2);
  EXPECT_FLOAT_EQ(mortar.shotsPerSecond, 1);
}

TEST_F(MortarHeroTest, AShotLaunchesAShellAndItsShadowOnTheArc) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, {5, 7, 0});
  auto& mortar = MakeHero<MortarHero>("Mortar", TestHeroDefinition(3, 1), {5, 4, 0});
  mortar.shellBlastRadius = 0.75f;
  mortar.launchProgress = 0.999f;
  mortar.GameUpdate();

  ASSERT_EQ(Live<Shell>().size(), 1u);
  ASSERT_EQ(Live<ShellShadow>().size(), 1u);
  const Shell& shell = *Live<Shell>()[0];
  const ShellShadow& shadow = *Live<ShellShadow>()[0];
  const auto aim = MortarHero::AimAt({5, 4, 0}, {5, 7, 0}, mortar.launchSpeed);
  ::tw::testing::ExpectNear(shell.launchPoint, {5, 4, 0});
  ::tw::testing::ExpectNear(shell.targetPoint, {5, 7, 0});
  ::tw::testing::ExpectNear(shell.launchVelocity, aim.launchVelocity);
  EXPECT_FLOAT_EQ(shell.blastRadius, 0.75f);
  EXPECT_FLOAT_EQ(shell.damage, 1);
  ::tw::testing::ExpectNear(shadow.launchVelocity, aim.groundVelocity);
  ::tw::testing::ExpectNear(shadow.targetPoint, {5, 7, 0});
  EXPECT_TRUE(mortar.animator->GetBool(kAttackParameter));
  EXPECT_NEAR(mortar.launchProgress, 0.999f - 1 + 1.0f / 8, 1e-5f);
}

// A target in the corner of a mortar whose barrel sits far above it, so that its reach falls
// short of the corner: the shell lands on the line to it, and nothing is ever not finite.
TEST_F(MortarHeroTest, AShellAtATargetOutOfReachLandsAtTheReachAndHurtsNobodyBeyondIt) {
  barrelHeight = 6;
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  auto& mortar = MakeHero<MortarHero>("Mortar", TestHeroDefinition(2, 1), {2, 2, 0});
  const float reach = mortar.launchSpeed * mortar.launchSpeed / 9.81f;
  ASSERT_LT(reach, 2.5f);
  mortar.mortar->SetLocalPosition({0, 0, 0});  // the barrel as it stands on its tile
  mortar.shellBlastRadius = 0.5f;              // lands at (2.96, 2.96), 0.94 from the enemy
  Place(*enemy, {3.9f, 3.9f, 0});
  mortar.launchProgress = 0.999f;
  world.time().SetFixedFrameTime(1.0f / 60);
  mortar.GameUpdate();
  ASSERT_EQ(Live<Shell>().size(), 1u);
  const Shell& shell = *Live<Shell>()[0];
  EXPECT_TRUE(Finite(shell.launchVelocity));
  ::tw::testing::ExpectNear(shell.targetPoint,
                            engine::Vec3{2, 2, 0} + engine::Vec3{0.7071068f, 0.7071068f, 0} * reach,
                            1e-4f);
  for (int frame = 0; frame < 300 && !Live<Shell>().empty(); ++frame) {
    OthersFrame();
    for (Shell* flying : Live<Shell>()) EXPECT_TRUE(Finite(flying->transform().position()));
  }
  EXPECT_TRUE(Live<Shell>().empty());
  EXPECT_FLOAT_EQ(enemy->health(), 10);
}

}  // namespace
}  // namespace tw::game::testing
