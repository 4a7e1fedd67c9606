// Explosions: their one-time damage in a square, corners included and enemies that do not
// walk left out, an explosion that harms nobody, the fade and growth of their sprite, kept within
// the blast and the board.
#include "game/battle/war/explosion.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/war/war_fixture.hpp"
#include "support/vec_expect.hpp"

namespace tw::game::testing {
namespace {

struct Spot {
  engine::Vec3 offset;  // from the explosion's centre
  bool hit;
};

class ExplosionTest : public WarTest {
 protected:
  ExplosionTest() { EXPECT_TRUE(BuildRoad()); }

  Explosion& Explode(engine::Vec3 position, float radius, float damage) {
    Explosion* explosion = game->SpawnExplosion();
    EXPECT_NE(explosion, nullptr);
    explosion->Initialize(position, radius, damage);
    return *explosion;
  }
};

// Radius 1: the square from (−1, −1) to (1, 1) round the centre, corners √2 away included.
TEST_F(ExplosionTest, AnExplosionHitsEveryWalkingEnemyInItsSquareOnce) {
  const std::vector<Spot> spots{
      {{0, 0, 0}, true},           {{0.99f, 0.99f, 0}, true},  {{-0.99f, 0.99f, 0}, true},
      {{-0.99f, -0.99f, 0}, true}, {{0.99f, -0.99f, 0}, true}, {{1, 0, 0}, true},
      {{1.01f, 1.01f, 0}, false},  {{1.05f, 0, 0}, false},     {{0, -1.2f, 0}, false},
      {{-3, 0.5f, 0}, false},
  };
  std::vector<Enemy*> enemies;
  for (size_t i = 0; i < spots.size(); ++i) enemies.push_back(Spawn(EnemyType::Skull));
  Settle();
  const engine::Vec3 centre{5, 5, 0};
  for (size_t i = 0; i < spots.size(); ++i) Place(*enemies[i], centre + spots[i].offset);

  Explode(centre, 1, 3);
  for (int frame = 0; frame < 3; ++frame) OthersFrame();
  for (size_t i = 0; i < spots.size(); ++i)
    EXPECT_FLOAT_EQ(enemies[i]->health(), spots[i].hit ? 7 : 10)
        << "enemy at " << spots[i].offset.x << ", " << spots[i].offset.y;
}

TEST_F(ExplosionTest, EnemiesInTheirIntroDyingOrLeavingAreNotHit) {
  Enemy* walking = Spawn(EnemyType::Skull);
  Enemy* dying = Spawn(EnemyType::Skull);
  Enemy* arriving = Spawn(EnemyType::Eye);
  Enemy* leaving = Spawn(EnemyType::Ghost);
  dying->ApplyDamage(20);
  Settle();
  ASSERT_EQ(dying->animator().CurrentClip, EnemyAnimator::Clip::Dying);
  ASSERT_EQ(arriving->animator().CurrentClip, EnemyAnimator::Clip::Intro);
  ASSERT_EQ(leaving->animator().CurrentClip, EnemyAnimator::Clip::Outro);
  for (Enemy* enemy : {walking, dying, arriving, leaving}) Place(*enemy, {5, 5, 0});

  Explode({5, 5, 0}, 1, 3);
  EXPECT_FLOAT_EQ(walking->health(), 7);
  EXPECT_FLOAT_EQ(dying->health(), -10);
  EXPECT_FLOAT_EQ(arriving->health(), 10);
  EXPECT_FLOAT_EQ(leaving->health(), 10);
}

TEST_F(ExplosionTest, AnExplosionWithoutDamageHarmsNobodyAndStillPlaysItsDuration) {
  Enemy* enemy = Spawn(EnemyType::Skull);
  Settle();
  Place(*enemy, {5, 5, 0});
  Explosion& explosion = Explode({5, 5, 0}, 1, 0);
  explosion.duration = 0.5f;
  for (int frame = 0; frame < 3; ++frame) OthersFrame();  // frames of 1/8 s: ages to 0.375
  EXPECT_EQ(Live<Explosion>().size(), 1u);
  EXPECT_FLOAT_EQ(enemy->health(), 10);
  OthersFrame();  // age 0.5
  EXPECT_TRUE(Live<Explosion>().empty());
}

// Opacity 1 → 0 and scale 0.5 → 1 of twice the radius, over half a second.
TEST_F(ExplosionTest, TheSpriteFadesAndGrowsAlongItsCurves) {
  Explosion& explosion = Explode({2, 3, 0}, 1.5f, 1);
  explosion.duration = 0.5f;
  ::tw::testing::ExpectNear(explosion.transform().position(), {2, 3, 0});
  EXPECT_FLOAT_EQ(explosion.scale, 3);
  Frames(1);  // the battle is running: its frame updates the explosion to age 0.125
  EXPECT_FLOAT_EQ(explosion.age, 0.125f);
  EXPECT_EQ(explosion.renderer->color(), (engine::Color{0, 0, 0, 191}));
  ::tw::testing::ExpectNear(explosion.transform().localScale(), engine::Vec3::One() * 1.875f);
}

// The drawing never outgrows the square that hits, and a clip rectangle (the board) cuts it:
// cases of a blast inside, at an edge and at a corner of the rectangle from (0, 0) to (8, 12).
TEST_F(ExplosionTest, TheDrawingStaysInItsBlastAndInTheClipRectangle) {
  struct Case {
    engine::Vec3 centre;
    engine::Vec2 low, high;  // the drawn rectangle at full size
  };
  for (const Case& c : std::vector<Case>{{{4, 6, 0}, {2, 4}, {6, 8}},
                                         {{7, 6, 0}, {5, 4}, {8, 8}},
                                         {{0.5f, 11.5f, 0}, {0, 9.5f}, {2.5f, 12}}}) {
    SCOPED_TRACE(::testing::Message() << c.centre.x << ", " << c.centre.y);
    Explosion& explosion = Explode(c.centre, 2, 0);
    explosion.duration = 1;
    explosion.scaleCurve.keys = {{0, 0.5f}, {0.5f, 1.2f}, {1, 1.2f}};  // past the blast
    explosion.tint = {200, 230, 255, 255};
    explosion.clipMin = {0, 0};
    explosion.clipMax = {8, 12};
    Frames(5);  // the running battle ages it to 0.625: the curve at 1.2
    engine::Vec3 scale = explosion.transform().localScale();
    engine::Vec3 at = explosion.transform().position();
    EXPECT_NEAR(scale.x, c.high.x - c.low.x, 1e-4f);
    EXPECT_NEAR(scale.y, c.high.y - c.low.y, 1e-4f);
    EXPECT_NEAR(at.x, (c.low.x + c.high.x) / 2, 1e-4f);
    EXPECT_NEAR(at.y, (c.low.y + c.high.y) / 2, 1e-4f);
    EXPECT_EQ(explosion.renderer->color().r, 200);
    EXPECT_EQ(explosion.renderer->color().b, 255);
  }
}

}  // namespace
}  // namespace tw::game::testing
