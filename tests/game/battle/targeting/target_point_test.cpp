// Heroes finding, keeping and losing enemies through the target points' box queries; the cell
// radius test.
#include "game/battle/targeting/target_point.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/log.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "game/battle/enemies/enemy_fixture.hpp"
#include "game/battle/heroes/hero.hpp"
#include "game/battle/targeting/box_overlap_test_out.hpp"
#include "game/battle/targeting/tilemap_utils.hpp"

namespace tw::game::testing {
namespace {

// Puts enemies at chosen offsets from one hero and checks which target points the box query finds
// and which the hero holds on to. A target is picked from an axis-aligned square of half-side
// targetingRange but kept only inside a slightly wider circle, so the two tests disagree near the
// corners. Query results land in a static buffer on TargetPoint, which the battle shares and which
// the last tests read back directly. Enemies must be placed after the last frame has run, since a
// frame moves walking ones back to their road. The closing cases check a separate cell test that
// works on whole tile coordinates.
constexpr float kRange = 1.5f;
const engine::Vec3 kHeroPosition{20, 20, 0};

class TargetingTest : public EnemyTest {
 protected:
  TargetingTest() {
    engine::World::BuildScope scope(world);
    hero = &world.CreateObject("Hero").AddComponent<Hero>();
    hero->transform().SetPosition(kHeroPosition);
    hero->targetingRange = kRange;
  }

  // `count` enemies on a road, walking after one frame unless `walking` is false.
  std::vector<Enemy*> SpawnEnemies(int count, bool walking = true) {
    // An empty list is the sign that the battle could not be built, which is why the tests assert
    // the size before indexing into it.
    std::vector<Enemy*> enemies;
    if (!BuildWithEnemies({"S.........D"}, {TestEnemy(EnemyType::Skull, 1, 0.5f)})) return {};
    for (int i = 0; i < count; ++i) enemies.push_back(Spawn());
    // One frame is enough to take the enemies out of their intro; without it they exist but do not
    // count as targets.
    if (walking) Frames(1);
    return enemies;
  }
  // Moves the enemy to `offset` from the hero, as the physics sees it.
  void Place(Enemy& enemy, engine::Vec2 offset) {
    enemy.transform().SetPosition(kHeroPosition + engine::Vec3(offset));
    // SetPosition alone changes only the transform. The sync hands the new position to the physics
    // at once, so that a query in the same frame finds the enemy there.
    engine::Physics2D::Of(world).SyncTransforms();
  }
  static TargetPoint* PointOf(Enemy& enemy) {
    return enemy.object().FindChild("TargetPoint")->GetComponent<TargetPoint>();
  }

  Hero* hero = nullptr;
};

TEST_F(TargetingTest, ATargetPointKnowsItsEnemy) {
  std::vector<Enemy*> enemies = SpawnEnemies(1, false);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(PointOf(*enemies[0])->Enemy(), enemies[0]);
}

TEST_F(TargetingTest, WithoutAWalkingEnemyInTheSquareNothingIsAcquiredAndTheTargetCleared) {
  std::vector<Enemy*> enemies = SpawnEnemies(1, false);
  ASSERT_EQ(enemies.size(), 1u);
  Place(*enemies[0], {0.5f, 0});  // still in its intro
  // The reference starts out filled, so the test can tell a cleared target from one that was never
  // set.
  engine::Ref<TargetPoint> target = PointOf(*enemies[0]);
  EXPECT_FALSE(hero->AcquireTarget(target));
  EXPECT_FALSE(target);
}

TEST_F(TargetingTest, ATargetInTheSquaresCornerIsAcquiredAndThenDropped) {
  std::vector<Enemy*> enemies = SpawnEnemies(1);
  ASSERT_EQ(enemies.size(), 1u);
  // Both coordinates are below 1.5, so the square holds the point, but its distance is about 1.98,
  // beyond the 1.625 at which tracking gives up. Failing the distance test also empties the
  // reference.
  Place(*enemies[0], {1.4f, -1.4f});
  engine::Ref<TargetPoint> target;
  ASSERT_TRUE(hero->AcquireTarget(target));
  EXPECT_EQ(target.get(), PointOf(*enemies[0]));
  EXPECT_FALSE(hero->TrackTarget(target));
  EXPECT_FALSE(target);
}

struct TrackCase {
  engine::Vec2 offset;
  bool kept;
};

class TrackingTest : public TargetingTest, public ::testing::WithParamInterface<TrackCase> {};

// The circle kept is targetingRange + 0.125 (enemies from definitions have Scale 1).
TEST_P(TrackingTest, ATargetIsKeptWithinTheRangeAndAnEighth) {
  std::vector<Enemy*> enemies = SpawnEnemies(1);
  ASSERT_EQ(enemies.size(), 1u);
  Place(*enemies[0], GetParam().offset);
  // The target is set by hand because AcquireTarget would not find an enemy at 1.625: that lies
  // outside the square of 1.5 though still inside the circle kept.
  engine::Ref<TargetPoint> target = PointOf(*enemies[0]);
  EXPECT_EQ(hero->TrackTarget(target), GetParam().kept);
  EXPECT_EQ(static_cast<bool>(target), GetParam().kept);
}

// With a range of 1.5 the limit is 1.625, itself included. The diagonal cases show a circle rather
// than a square: (1.1, 1.1) is about 1.56 away and kept, (1.2, 1.2) is about 1.70 away and
// dropped, though neither coordinate exceeds the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackingTest,
    ::testing::Values(TrackCase{{1.625f, 0}, true}, TrackCase{{0, -1.625f}, true},
                      TrackCase{{1.6251f, 0}, false}, TrackCase{{-1.63f, 0}, false},
                      TrackCase{{1.1f, 1.1f}, true}, TrackCase{{1.2f, 1.2f}, false}));

TEST_F(TargetingTest, ADyingTargetIsNotTrackedButStaysInTheReference) {
  std::vector<Enemy*> enemies = SpawnEnemies(1);
  ASSERT_EQ(enemies.size(), 1u);
  Place(*enemies[0], {0.5f, 0});
  engine::Ref<TargetPoint> target;
  ASSERT_TRUE(hero->AcquireTarget(target));
  enemies[0]->ApplyDamage(1);
  Frames(1);
  // Unlike a target out of range, a dying one leaves the reference filled, so a false result does
  // not by itself mean that the reference is empty.
  EXPECT_FALSE(hero->TrackTarget(target));
  EXPECT_EQ(target.get(), PointOf(*enemies[0]));
  // Once the dying clip has played, the enemy is recycled and the reference reads as none.
  Frames(4);
  EXPECT_TRUE(game->enemies().IsEmpty());
  EXPECT_FALSE(target);
  EXPECT_FALSE(hero->TrackTarget(target));
}

TEST_F(TargetingTest, AtMostAHundredEnemiesOfASquareAreCandidates) {
  std::vector<Enemy*> enemies = SpawnEnemies(130);
  ASSERT_EQ(enemies.size(), 130u);
  // The enemies form 13 columns and 10 rows, 0.2 apart, from (-1.2, -1) to (1.2, 0.8). All 130
  // therefore stand inside the square, and only the buffer's size can limit the count.
  for (size_t i = 0; i < enemies.size(); ++i)
    Place(*enemies[i],
          {static_cast<float>(i % 13) * 0.2f - 1.2f, static_cast<float>(i / 13) * 0.2f - 1});
  engine::Ref<TargetPoint> target;
  ASSERT_TRUE(hero->AcquireTarget(target));
  EXPECT_EQ(TargetPoint::BufferedCount(), TargetPoint::kBufferSize);
  auto all = TargetPoint::GetBufferedAll();
  std::set<TargetPoint*> distinct(all.begin(), all.end());
  // A hundred distinct entries rule out one enemy filling several slots.
  EXPECT_EQ(distinct.size(), 100u);
  EXPECT_FALSE(distinct.contains(nullptr));
  EXPECT_TRUE(distinct.contains(target.get()));
}

TEST_F(TargetingTest, TheBufferHoldsOnlyWalkingEnemiesInTheSquare) {
  std::vector<Enemy*> enemies = SpawnEnemies(4);
  ASSERT_EQ(enemies.size(), 4u);
  // The damage and the frame come before the placing; a frame afterwards would move the walking
  // enemies off their test positions.
  enemies[3]->ApplyDamage(1);
  Frames(1);
  Place(*enemies[0], {0.5f, 0.5f});
  Place(*enemies[1], {-1.5f, 1.5f});  // on the square's corner
  Place(*enemies[2], {2.5f, 0});      // outside it
  Place(*enemies[3], {0, -0.5f});     // dying
  ASSERT_TRUE(TargetPoint::FillBuffer(engine::Physics2D::Of(world), kHeroPosition, kRange));
  auto all = TargetPoint::GetBufferedAll();
  std::set<TargetPoint*> found(all.begin(), all.end());
  EXPECT_EQ(found, (std::set<TargetPoint*>{PointOf(*enemies[0]), PointOf(*enemies[1])}));
}

TEST_F(TargetingTest, TheOverlapToolCountsAndLogsTheEnemiesInItsSquareEachFrame) {
  std::vector<Enemy*> enemies = SpawnEnemies(3);
  ASSERT_EQ(enemies.size(), 3u);
  engine::log::Capture capture;
  BoxOverlapTestOut* tool = nullptr;
  {
    engine::World::BuildScope scope(world);
    tool = &world.CreateObject("Probe").AddComponent<BoxOverlapTestOut>();
  }
  tool->transform().SetPosition(kHeroPosition);
  tool->range = 2;
  // Walking enemies are put back on their path every frame; the tool queries before they move.
  game->SetEnabled(false);
  Place(*enemies[0], {1, 1});
  Place(*enemies[1], {-1.9f, 0});
  Place(*enemies[2], {3, 0});
  // An empty query returns false and leaves the shared count at zero, giving a known state for the
  // last check: had the tool used this buffer, the count would be 2.
  EXPECT_FALSE(TargetPoint::FillBuffer(engine::Physics2D::Of(world), {100, 100, 0}, 1));
  Frames(1);
  EXPECT_EQ(tool->BufferedCount, 2);
  EXPECT_EQ(capture.Count(engine::log::Level::Info, "Box overlap round Probe: 2 enemies"), 1);
  EXPECT_EQ(TargetPoint::BufferedCount(), 0) << "the battle's buffer is left alone";
}

struct RadiusCase {
  engine::Vec3Int position;
  engine::Vec3Int center;
  int32_t radius;
  bool inside;
};

class RadiusTest : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(RadiusTest, CellsWithinTheSquareOfTheRadiusAreInIt) {
  const RadiusCase& test = GetParam();
  EXPECT_EQ(TilemapUtils::IsInRadius(test.position, test.center, test.radius), test.inside);
}

// Each axis is compared by itself: (-1, -1) is 2 away from (1, 1) on both axes and lies within
// radius 2, although the straight distance is about 2.83. Depth takes no part, as the cell at z =
// 9 shows with radius 0.
INSTANTIATE_TEST_SUITE_P(Cases, RadiusTest,
                         ::testing::Values(RadiusCase{{3, 0, 0}, {1, 1, 0}, 2, true},
                                           RadiusCase{{3, 0, 0}, {1, 1, 0}, 1, false},
                                           RadiusCase{{-1, -1, 0}, {1, 1, 0}, 2, true},
                                           RadiusCase{{1, 4, 0}, {1, 1, 0}, 2, false},
                                           RadiusCase{{1, 1, 9}, {1, 1, 0}, 0, true}));

}  // namespace
}  // namespace tw::game::testing
