// Shells and their shadows in flight: the explosion window, a flight that skips it, a flight
// that is not finite, and the end of a shadow.
#include "game/battle/war/shell.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/battle/war/shell_shadow.hpp"
#include "game/battle/war/war_fixture.hpp"
#include "support/vec_expect.hpp"

namespace tw::game::testing {
namespace {

class ShellTest : public WarTest {
 protected:
  ShellTest() { world.time().SetFixedFrameTime(1.0f / 60); }
};

// The shell of a mortar of range 2 with its barrel at 0, fired 3 units along x.
TEST_F(ShellTest, AShellExplodesInTheFirstFrameWithinAQuarterOfItsTargetOnBothAxes) {
  const engine::Vec3 launch{1, 2, 0};
  const engine::Vec3 target{4, 2, 0};
  const MortarHero::Aim aim = MortarHero::AimAt(launch, target, MortarHero::LaunchSpeed(2, 0));
  Shell* shell = game->SpawnShell();
  ASSERT_NE(shell, nullptr);
  shell->Initialize(launch, aim.targetPoint, aim.launchVelocity, 1, 0);

  float age = 0;
  int frames = 0;
  for (; frames < 200 && Live<Explosion>().empty(); ++frames) {
    world.Step();
    age += 1.0f / 60;
    engine::Vec3 p = launch + aim.launchVelocity * age;
    p.y -= 4.905f * age * age;
    bool inWindow = std::abs(p.x - target.x) <= 0.25f && std::abs(p.y - target.y) <= 0.25f;
    EXPECT_EQ(Live<Explosion>().size(), inWindow ? 1u : 0u) << "frame " << frames;
  }
  ASSERT_EQ(Live<Explosion>().size(), 1u);
  EXPECT_TRUE(Live<Shell>().empty());
  // Just before the flight of about 1.217 s ends.
  EXPECT_NEAR(age, 1.217f, 0.1f);
  ::tw::testing::ExpectNear(Live<Explosion>()[0]->transform().position(), target, 1e-4f);
}

TEST_F(ShellTest, AShellThatPassesItsWindowBetweenTwoFramesFliesOn) {
  world.time().SetFixedFrameTime(0.5f);
  Shell* shell = game->SpawnShell();
  ASSERT_NE(shell, nullptr);
  // Straight down the x axis at 4 units a second with just the lift to come back to y 0 at
  // 1 s: the frames find it at x 2 and x 4, never within a quarter of x 3.
  shell->Initialize({0, 0, 0}, {3, 0, 0}, {4, 4.905f, 0}, 1, 5);
  Frames(6);
  EXPECT_TRUE(Live<Explosion>().empty());
  EXPECT_EQ(Live<Shell>().size(), 1u);
}

TEST_F(ShellTest, AFlightThatIsNotANumberNeverReachesTheTransform) {
  Shell* shell = game->SpawnShell();
  ASSERT_NE(shell, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  shell->transform().SetPosition({1, 1, 0});
  shell->Initialize({1, 1, 0}, {3, 1, 0}, {nan, nan, 0}, 1, 5);
  Frames(10);
  ::tw::testing::ExpectNear(shell->transform().position(), {1, 1, 0});
  EXPECT_EQ(Live<Shell>().size(), 1u);
  EXPECT_TRUE(Live<Explosion>().empty());
}

// One unit a second toward a target one unit away, in frames of 1/8 s.
TEST_F(WarTest, AShadowEndsInTheFrameThatBringsItWithinAnEighthOfItsTarget) {
  ShellShadow* shadow = game->SpawnShellShadow();
  ASSERT_NE(shadow, nullptr);
  shadow->Initialize({0, 0, 0}, {0, 1, 0}, {0, 1, 0});
  Frames(6);
  ASSERT_EQ(Live<ShellShadow>().size(), 1u);
  ::tw::testing::ExpectNear(shadow->transform().position(), {0, 0.75f, 0});
  Frames(1);  // 0.125 away
  EXPECT_TRUE(Live<ShellShadow>().empty());
}

}  // namespace
}  // namespace tw::game::testing
