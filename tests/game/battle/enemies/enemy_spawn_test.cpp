// The battle controller spawning enemies through the enemy factory, and what it says when a
// definition or a mapping is missing; the gold and gem items it sends to the HUD.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "game/battle/enemies/enemy_fixture.hpp"

namespace tw::game::testing {
namespace {

// Spawns enemies through the battle controller and checks what lands in its enemy collection, its
// statistics and the captured log, then follows gold and gem items to their targets. SetUp builds
// a one-row board with definitions for Skull and Eye, while the inherited factory maps only Skull,
// so one fixture serves both the spawns that succeed and those that fail. The last test needs no
// board: it steps a bare world and updates a single item by hand.
class EnemySpawnTest : public EnemyTest {
 protected:
  // A board that does not build is a fatal failure here, and gtest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(BuildWithEnemies(
        {"S..D"}, {TestEnemy(EnemyType::Skull, 3, 1), TestEnemy(EnemyType::Eye, 3, 1)}));
  }
  engine::log::Capture capture;
};

TEST_F(EnemySpawnTest, ASpawnedEnemyStandsOnTheSpawnPointInTheEnemyCollection) {
  game->SpawnEnemy(static_cast<int32_t>(EnemyType::Skull));
  ASSERT_EQ(game->enemies().Count(), 1u);
  // The count asserted above makes index 0 valid. No frame has run yet, so the enemy still stands
  // where the spawn put it.
  auto* enemy = dynamic_cast<Enemy*>(game->enemies().behaviors[0].get());
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->tileFrom(), &At(0, 0));
  EXPECT_EQ(enemy->tileTo(), &At(1, 0));
  EXPECT_EQ(enemy->transform().position(), Centre(0, 0));
  EXPECT_EQ(enemy->health(), 3);
  EXPECT_EQ(game->stats().spawned, 1);
}

struct MissingCase {
  EnemyType type;
  const char* said;
};

class MissingEnemyTest : public EnemySpawnTest,
                         public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEnemyTest, AnEnemyThatCannotBeMadeIsReportedOnceByItsId) {
  for (int i = 0; i < 3; ++i) game->SpawnEnemy(static_cast<int32_t>(GetParam().type));
  EXPECT_TRUE(game->enemies().IsEmpty());
  EXPECT_EQ(game->stats().spawned, 0);
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "Data error: enemy "), 1);
  EXPECT_EQ(capture.Count(engine::log::Level::Error, GetParam().said), 1);
  // The failed attempts must not block later spawns: Skull has both a definition and a mapping.
  game->SpawnEnemy(static_cast<int32_t>(EnemyType::Skull));
  EXPECT_EQ(game->enemies().Count(), 1u);
}

// Eye has a definition but no mapping, Ghost has no definition at all, so each case fails for its
// own reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingEnemyTest,
    ::testing::Values(
        MissingCase{EnemyType::Eye,
                    "enemy 3 cannot be spawned: the enemy factory has no template for it"},
        MissingCase{EnemyType::Ghost,
                    "enemy 4 cannot be spawned: there is no such enemy definition"}));

TEST_F(EnemySpawnTest, TheFirstMappingOfAKindCountsAndItsLaneIsDrawnFromItsRange) {
  // This second Skull mapping names a template nobody registered, so taking it instead of the
  // first could not yield the 20 enemies.
  enemyFactory->mappings.push_back({EnemyType::Skull, "NoSuchTemplate", FloatRange(0)});
  enemyFactory->mappings[0].pathOffset = FloatRange(-0.25f, 0.25f);
  for (int i = 0; i < 20; ++i) game->SpawnEnemy(static_cast<int32_t>(EnemyType::Skull));
  ASSERT_EQ(game->enemies().Count(), 20u);
  bool varied = false;
  for (const auto& behavior : game->enemies().behaviors) {
    float offset = dynamic_cast<Enemy&>(*behavior).pathOffset();
    EXPECT_GE(offset, -0.25f);
    EXPECT_LE(offset, 0.25f);
    // The first pass compares the first enemy with itself and adds nothing; one of the other 19
    // has to differ.
    varied |= offset != dynamic_cast<Enemy&>(*game->enemies().behaviors[0]).pathOffset();
  }
  EXPECT_TRUE(varied);
}

TEST_F(EnemySpawnTest, ItemsFlyToTheirCountersAndLeaveOnArrival) {
  DropItem* gold = game->SpawnGoldItem({10, 0, 0}, 5);
  ASSERT_NE(gold, nullptr);
  DropItem* gem = game->SpawnGemItem({0, 10, 0});
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gold->positionTo, game->goldTargetPosition());
  EXPECT_EQ(gem->positionTo, game->gemTargetPosition());
  EXPECT_EQ(game->nonEnemies().Count(), 2u);
  Frames(1);
  // One frame of 0.125 s is a quarter of the 0.5 s flight, leaving 7.5 of the 10 units to a
  // counter at x 0.
  EXPECT_FLOAT_EQ(gold->transform().position().x, 10 * 0.75f);
  Frames(2);
  EXPECT_EQ(game->nonEnemies().Count(), 2u);
  Frames(1);  // 0.5 s: at the counter
  EXPECT_TRUE(game->nonEnemies().IsEmpty());
}

// Ten units in half a second: the 0.125 radius is reached just before the end, in that frame.
TEST(DropItemFlight, AnItemIsRemovedInTheFrameItComesWithinAnEighthOfItsEnd) {
  engine::World world;
  world.time().SetFixedFrameTime(0.01f);
  auto& item = world.CreateObject("Gold").AddComponent<DropItem>();
  item.Initialize({0, 0, 0}, {10, 0, 0});
  int frames = 0;
  bool alive = true;
  // The cap ends the loop if the item never arrives; frames is then 100 and the check below fails.
  while (alive && frames < 100) {
    world.Step();
    ++frames;
    alive = item.GameUpdate();
  }
  EXPECT_EQ(frames, 50);  // 49 frames leave it 0.2 short
}

}  // namespace
}  // namespace tw::game::testing
