// The hit point bar's colour and length by the health fraction.
#include "game/battle/enemies/enemy_hp_bar.hpp"

#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace tw::game {
namespace {

// Drives the hit point bar by itself, with no enemy or battle around it: each case sets one health
// fraction, then reads the fill's colour and scale.
constexpr engine::Color kOk{0, 200, 0, 255};
constexpr engine::Color kCritical{200, 0, 0, 255};

struct BarCase {
  float value;
  bool critical;
};

class EnemyHpBarTest : public ::testing::TestWithParam<BarCase> {
 protected:
  EnemyHpBarTest() {
    engine::World::BuildScope scope(world);
    engine::Object& object = world.CreateObject("HpBar");
    bar = &object.AddComponent<EnemyHpBar>();
    engine::Object& fill = object.CreateChild("Fill");
    // The uneven starting scale shows that the value multiplies the fill's own width and leaves
    // the other two axes alone.
    fill.transform().SetLocalScale({2, 0.5f, 1});
    bar->sprite = &fill.AddComponent<engine::SpriteRenderer>();
    bar->progressBar = &fill;
    bar->okColor = kOk;
    bar->criticalColor = kCritical;
    bar->criticalValue = 0.25f;
  }
  engine::World world;
  EnemyHpBar* bar = nullptr;
};

TEST_P(EnemyHpBarTest, TheBarShortensAndTurnsCriticalAtTheCriticalValue) {
  bar->SetValue(GetParam().value);
  EXPECT_EQ(bar->sprite->color(), GetParam().critical ? kCritical : kOk);
  engine::Vec3 scale = bar->progressBar->transform().localScale();
  EXPECT_FLOAT_EQ(scale.x, 2 * GetParam().value);
  EXPECT_EQ(scale.y, 0.5f);
  EXPECT_EQ(scale.z, 1);
  // SetValue leaves the starting scale as it was; a width worked out from an already shortened
  // fill would shrink again at each call.
  EXPECT_EQ(bar->originalScale(), (engine::Vec3{2, 0.5f, 1}));
}

// 0.25 equals the critical value and is already critical, while 0.26 is not. The fraction is not
// clamped: -0.5 gives an x scale of 2 * -0.5 = -1.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyHpBarTest,
                         ::testing::Values(BarCase{1, false}, BarCase{0.26f, false},
                                           BarCase{0.25f, true}, BarCase{0, true},
                                           BarCase{-0.5f, true}));

}  // namespace
}  // namespace tw::game
