// Enemies on real boards: the walk's timing straight, round corners and back, several steps in
// one frame, death before arrival, gold drops and the end of their last clip.
#include "game/battle/enemies/enemy.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics2d/collider2d.hpp"
#include "game/battle/enemies/enemy_fixture.hpp"

namespace tw::game::testing {
namespace {

using Clip = EnemyAnimator::Clip;

// One tile a second: with the fixture's frames of 0.125 s a full tile takes eight frames, and the
// half-second steps at both ends of a road take four.
constexpr float kSpeed = 1;

class EnemyWalkTest : public EnemyTest {
 protected:
  Enemy* SpawnOnRoad(const std::vector<std::string>& rows, float pathOffset = 0,
                     float speed = kSpeed, int goldDrop = 0) {
    enemyFactory->mappings[0].pathOffset = FloatRange(pathOffset);
    if (!BuildWithEnemies(rows, {TestEnemy(EnemyType::Skull, 1, speed, goldDrop)})) return nullptr;
    return Spawn();
  }
  int TileX(const Enemy& enemy) { return enemy.tileFrom()->GridPosition().x; }
};

// S, T1, T2 and D in a line at speed 1, frames of 1/8 s: half a second at S's centre, a second
// to T1 and to T2, half a second to D, then the arrival.
TEST_F(EnemyWalkTest, AStraightRoadTakesHalfAStepAtEachEnd) {
  Enemy* enemy = SpawnOnRoad({"S..D"});
  ASSERT_NE(enemy, nullptr);
  std::vector<std::pair<int, int>> stepStarts;  // frame, tile x
  int arrival = 0;
  int tile = TileX(*enemy);
  // Ends at the arrival, or after 30 frames if none comes, so a stuck enemy fails the test instead
  // of hanging it.
  for (int frame = 1; frame <= 30 && arrival == 0; ++frame) {
    world.Step();
    if (frame < 4) {
      EXPECT_EQ(enemy->transform().position(), Centre(0, 0)) << "frame " << frame;
    }
    if (game->stats().leaked > 0) arrival = frame;
    // Braced values are evaluated left to right; the assignment both records the new x and
    // prepares the next comparison.
    if (TileX(*enemy) != tile) stepStarts.push_back({frame, tile = TileX(*enemy)});
  }
  // Frames 4, 12 and 20 are 0.5, 1.5 and 2.5 s: the wait at S, then one second for each full tile.
  EXPECT_EQ(stepStarts, (std::vector<std::pair<int, int>>{{4, 1}, {12, 2}, {20, 3}}));
  // Four more frames make 3 s. By frame 23 the last half second is three quarters spent, which
  // leaves x a quarter of a tile before D's centre.
  EXPECT_EQ(arrival, 24);
  EXPECT_EQ(enemy->animator().CurrentClip, Clip::Outro);
  // The arrival frame does not move the enemy; T2's centre is where it last stood.
  EXPECT_FLOAT_EQ(enemy->transform().position().x, Centre(3, 0).x - 0.25f);
}

TEST_F(EnemyWalkTest, AnEnemyAtADestinationPlaysItsOutroThenLeavesTheCollection) {
  Enemy* enemy = SpawnOnRoad({"SD"});
  ASSERT_NE(enemy, nullptr);
  Frames(8);  // half a second of intro step, half a second into D
  // Frame 8 counts the arrival and starts the outro, whose first frame plays only in frame 9.
  // After frame 10 its 0.25 s are over and the enemy is removed.
  EXPECT_EQ(game->stats().leaked, 1);
  EXPECT_FALSE(enemy->IsValidTarget());
  Frames(1);  // the outro of 1/4 s has played one frame
  EXPECT_EQ(game->enemies().Count(), 1u);
  Frames(1);
  EXPECT_TRUE(game->enemies().IsEmpty());
  // The frames spent in the outro must not count the same arrival again.
  EXPECT_EQ(game->stats().leaked, 1);
}

struct TurnCase {
  const char* name;
  std::vector<std::string> rows;
  float pathOffset;
  DirectionChange change;
  float turnRadius;  // of the lane, in tiles: the step lasts radius × π/2 / speed
};

class EnemyTurnTest : public EnemyWalkTest, public ::testing::WithParamInterface<TurnCase> {};

// progressFactor is progress per second, so its inverse is the length of the step in seconds. The
// quarter circle, radius × π/2, is divided by the speed of 2 passed to SpawnOnRoad.
TEST_P(EnemyTurnTest, ATurnLastsItsLanesQuarterCircle) {
  const TurnCase& turn = GetParam();
  Enemy* enemy = SpawnOnRoad(turn.rows, turn.pathOffset, 2);
  ASSERT_NE(enemy, nullptr);
  // Stops at the first turn, because progressFactor describes the current step alone; ten frames
  // bound the search.
  for (int frame = 0; frame < 10 && enemy->directionChange() == DirectionChange::None; ++frame)
    world.Step();
  EXPECT_EQ(enemy->directionChange(), turn.change);
  EXPECT_FLOAT_EQ(1 / enemy->progressFactor(), turn.turnRadius * Enemy::kHalfPi / 2);
}

// The middle lane turns on a radius of 0.5. The offset is taken off in a right turn, 0.5 - 0.4 =
// 0.1, and added in a left one, 0.5 + 0.4 = 0.9. The first turn then lasts 0.1 × 1.571 / 2, about
// 0.079 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyTurnTest,
    ::testing::Values(
        TurnCase{"RightOnTheInnerLane", {"#D#", "#.S"}, 0.4f, DirectionChange::TurnRight, 0.1f},
        TurnCase{"LeftOnTheOuterLane", {"#D#", "S.#"}, 0.4f, DirectionChange::TurnLeft, 0.9f},
        TurnCase{"RightOnTheMiddleLane", {"#D#", "#.S"}, 0, DirectionChange::TurnRight, 0.5f}),
    [](const auto& test) { return std::string(test.param.name); });

struct TurnAroundCase {
  float pathOffset;
  float radius;  // the step lasts radius × π / speed
};

class EnemyTurnAroundTest : public EnemyWalkTest,
                            public ::testing::WithParamInterface<TurnAroundCase> {};

// A destination placed behind the enemy after it set off turns its path round.
TEST_P(EnemyTurnAroundTest, ATurnAroundLastsAHalfCircleOfAtLeastAFifthOfATile) {
  Enemy* enemy = SpawnOnRoad({".S...D"}, GetParam().pathOffset);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->direction(), Direction::East);
  // The new destination is one tile to the west, nearer than the old one four tiles to the east,
  // so the path at the spawn tile flips. The enemy takes this up when its next step begins, after
  // the intro step.
  board->ToggleDestination(At(0, 0));
  Frames(4);  // the intro step
  EXPECT_EQ(enemy->directionChange(), DirectionChange::TurnAround);
  EXPECT_EQ(enemy->direction(), Direction::West);
  EXPECT_FLOAT_EQ(1 / enemy->progressFactor(), GetParam().radius * Enemy::kPi / kSpeed);
}

// The radius is the offset without its sign, raised to 0.2 if it is smaller: 0.1 and -0.1 both
// give 0.2, while -0.35 gives 0.35. At speed 1 a radius of 0.2 lasts 0.2 × π, about 0.63 s.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyTurnAroundTest,
                         ::testing::Values(TurnAroundCase{0.1f, 0.2f}, TurnAroundCase{-0.1f, 0.2f},
                                           TurnAroundCase{0.3f, 0.3f},
                                           TurnAroundCase{-0.35f, 0.35f}));

TEST_F(EnemyWalkTest, ALongFrameCarriesTheExcessOverSeveralTiles) {
  Enemy* enemy = SpawnOnRoad({"S.....D"});
  ASSERT_NE(enemy, nullptr);
  world.time().SetFixedFrameTime(0.5f);
  Frames(1);  // the intro step, ending exactly
  ASSERT_EQ(TileX(*enemy), 1);
  // Progress must be exactly 0 here, or a remainder would be carried into the long frame and shift
  // the results below.
  ASSERT_EQ(enemy->progress(), 0);
  world.time().SetFixedFrameTime(2.5f);
  // 2.5 s at one tile a second use up the steps to tiles 1 and 2 and leave half of the step to
  // tile 3.
  Frames(1);
  EXPECT_EQ(TileX(*enemy), 3);
  EXPECT_EQ(enemy->progress(), 0.5f);
  EXPECT_FLOAT_EQ(enemy->transform().position().x, (Centre(2, 0).x + Centre(3, 0).x) / 2);
}

// Where an enemy should be after `time` seconds of walking a path of steps of these durations:
// the step's index and the fraction of it walked; past the end, one step beyond the last.
std::pair<size_t, double> ExpectedStep(const std::vector<double>& durations, double time) {
  for (size_t step = 0; step < durations.size(); ++step) {
    if (time < durations[step]) return {step, time / durations[step]};
    time -= durations[step];
  }
  return {durations.size(), 0};
}

// The road of the walk: the intro out of S eastwards, a left turn, a straight step north, then
// the outro into D; four steps at four different rates.
const std::vector<std::string> kWalkRoad = {"#D#", "#.#", "S.#"};

class EnemyStepBoundaryTest : public EnemyWalkTest, public ::testing::WithParamInterface<float> {};

// Frame by frame, the enemy is on the step and at the fraction of it that the time walked so
// far gives, whichever step boundaries the frames cross: the time left over from one step is
// walked on at the next step's own rate.
TEST_P(EnemyStepBoundaryTest, TheTimeLeftAtAStepsEndIsWalkedAtTheNextStepsRate) {
  constexpr float kWalkSpeed = 1.5f, kOffset = 0.25f;
  Enemy* enemy = SpawnOnRoad(kWalkRoad, kOffset, kWalkSpeed);
  ASSERT_NE(enemy, nullptr);
  const double speed = kWalkSpeed, halfPi = 1.5707963267948966;
  const std::vector<double> durations{0.5 / speed, (0.5 + kOffset) * halfPi / speed, 1 / speed,
                                      0.5 / speed};
  const std::vector<std::pair<int, int>> tiles{{0, 0}, {1, 0}, {1, 1}, {1, 2}};
  const float frame = GetParam();
  world.time().SetFixedFrameTime(frame);
  double total = 0;
  for (double d : durations) total += d;
  const int arrival = static_cast<int>(std::ceil(total / frame));
  for (int n = 1; n < arrival; ++n) {
    world.Step();
    auto [step, fraction] = ExpectedStep(durations, n * static_cast<double>(frame));
    SCOPED_TRACE(::testing::Message() << "frame " << n);
    ASSERT_LT(step, tiles.size());
    engine::Vec3Int at = enemy->tileFrom()->GridPosition();
    ASSERT_EQ((std::pair<int, int>{at.x, at.y}), tiles[step]);
    EXPECT_NEAR(enemy->progress(), fraction, 1e-5);
    EXPECT_EQ(game->stats().leaked, 0);
  }
  world.Step();
  EXPECT_EQ(game->stats().leaked, 1) << "arrives in frame " << arrival;
}

// Frames that end inside every step, and long frames that cross two boundaries at once.
INSTANTIATE_TEST_SUITE_P(Frames, EnemyStepBoundaryTest, ::testing::Values(0.125f, 0.1f, 0.8f));

struct DamageCase {
  float damage;  // of 1 hit point
  bool dies;
};

class EnemyDamageTest : public EnemyWalkTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EnemyDamageTest, AnEnemyDiesAtNoHealthLeft) {
  Enemy* enemy = SpawnOnRoad({"S...D"});
  ASSERT_NE(enemy, nullptr);
  // The intro clip has no length, so after one frame the enemy is walking and can be targeted.
  Frames(1);
  ASSERT_TRUE(enemy->IsValidTarget());
  enemy->ApplyDamage(GetParam().damage);
  // The damage takes effect in the next update. A dying enemy stops, so its progress keeps this
  // value, while a survivor moves on.
  float before = enemy->progress();
  Frames(1);
  EXPECT_EQ(enemy->animator().CurrentClip, GetParam().dies ? Clip::Dying : Clip::Move);
  EXPECT_EQ(enemy->IsValidTarget(), !GetParam().dies);
  EXPECT_EQ(game->stats().killed, GetParam().dies ? 1 : 0);
  EXPECT_EQ(enemy->progress() == before, GetParam().dies);
}

// Damage of exactly 1 kills, and 2 still counts as one kill; 0.999 leaves a sliver of health,
// which is enough to live.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyDamageTest,
                         ::testing::Values(DamageCase{1, true}, DamageCase{2, true},
                                           DamageCase{0.999f, false}, DamageCase{0, false}));

// Frame 8 would bring both death and arrival. Health is looked at first, so the enemy counts as
// killed and not as leaked.
TEST_F(EnemyWalkTest, HealthIsCheckedBeforeTheLastStep) {
  Enemy* enemy = SpawnOnRoad({"SD"});
  ASSERT_NE(enemy, nullptr);
  Frames(7);  // one frame short of the destination
  enemy->ApplyDamage(1);
  Frames(1);
  EXPECT_EQ(enemy->animator().CurrentClip, Clip::Dying);
  EXPECT_EQ(game->stats().leaked, 0);
  // The dying clip of 0.25 s needs only two frames; the extra ones show that a removed enemy
  // changes no counter afterwards.
  Frames(5);
  EXPECT_TRUE(game->enemies().IsEmpty());
  EXPECT_EQ(game->stats().leaked, 0);
  EXPECT_EQ(game->stats().killed, 1);
}

struct GoldCase {
  int goldDrop;
  size_t items;
};

class EnemyGoldTest : public EnemyWalkTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(EnemyGoldTest, ADyingEnemyDropsItsGoldOnce) {
  Enemy* enemy = SpawnOnRoad({"S...D"}, 0, kSpeed, GetParam().goldDrop);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->goldDrop(), GetParam().goldDrop);
  Frames(2);
  enemy->ApplyDamage(5);
  Frames(1);
  EXPECT_EQ(game->nonEnemies().Count(), GetParam().items);
  enemy->ApplyDamage(5);  // a dying enemy never drops again
  Frames(1);
  EXPECT_EQ(game->nonEnemies().Count(), GetParam().items);
}

// The whole amount rides on a single item: 7 gold makes one item, not seven, and 0 makes none.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyGoldTest,
                         ::testing::Values(GoldCase{0, 0}, GoldCase{1, 1}, GoldCase{7, 1}));

// The collider follows the enemy's state: off between spawning and the first frame, on while it
// walks, and off again from the frame in which it dies. Left on, it would let searches find an
// enemy that is no longer a valid target.
TEST_F(EnemyWalkTest, TheTargetPointIsFoundOnlyWhileWalking) {
  Enemy* enemy = SpawnOnRoad({"S...D"});
  ASSERT_NE(enemy, nullptr);
  auto* collider = enemy->object().FindChild("TargetPoint")->GetComponent<engine::Collider2D>();
  EXPECT_FALSE(collider->enabled());
  Frames(1);
  EXPECT_TRUE(collider->enabled());
  enemy->ApplyDamage(1);
  Frames(1);
  EXPECT_FALSE(collider->enabled());
}

TEST_F(EnemyWalkTest, TheHitPointBarFollowsHealth) {
  Enemy* enemy = SpawnOnRoad({"S...D"});
  ASSERT_NE(enemy, nullptr);
  // The fill starts at a width of 1, so its x scale is the health fraction itself: 1 - 0.25 =
  // 0.75.
  enemy->ApplyDamage(0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(enemy->hpBar->progressBar->transform().localScale().x, 0.75f);
}

TEST_F(EnemyWalkTest, AnEnemyOfNoHitPointsDiesWithAnEmptyBar) {
  Enemy* enemy = SpawnOnRoad({"S...D"});
  ASSERT_NE(enemy, nullptr);
  // Sets up the spawned enemy again with no hit points. Health divided by its maximum would then
  // be 0 / 0, which is not a number in floating point, yet the bar has to end at exactly 0.
  enemy->Initialize(1, kSpeed, 0, 0);
  Frames(1);
  EXPECT_EQ(enemy->animator().CurrentClip, Clip::Dying);
  EXPECT_EQ(enemy->hpBar->progressBar->transform().localScale().x, 0);
}

TEST_F(EnemyWalkTest, TheHighlightShowsAndHides) {
  Enemy* enemy = SpawnOnRoad({"S...D"});
  ASSERT_NE(enemy, nullptr);
  enemy->Highlight(true);
  EXPECT_TRUE(enemy->selectionHighlight->activeSelf());
  enemy->Highlight(false);
  EXPECT_FALSE(enemy->selectionHighlight->activeSelf());
}

class EnemyIntroTest : public EnemyWalkTest {
 protected:
  // Registers the same template name again with an intro of 0.5 s; the outro and dying clips keep
  // their default of 0.25 s. This must come before a test spawns, since the enemy is made from the
  // template.
  EnemyIntroTest() { RegisterTestEnemy(world, kEnemyTemplate, TestAnimationConfig({0.5f})); }
};

TEST_F(EnemyIntroTest, AnEnemyWaitsAtItsSpawnTileUntilItsIntroEnds) {
  Enemy* enemy = SpawnOnRoad({"S...D"});
  ASSERT_NE(enemy, nullptr);
  Frames(4);  // the intro clip plays four frames of 1/8 s
  // Four frames play the clip to its end, but the enemy leaves the intro only at the following
  // update.
  EXPECT_EQ(enemy->animator().CurrentClip, Clip::Intro);
  EXPECT_FALSE(enemy->IsValidTarget());
  EXPECT_EQ(enemy->progress(), 0);
  Frames(1);
  EXPECT_EQ(enemy->animator().CurrentClip, Clip::Move);
  // The frame that ends the intro also walks: 0.125 s of the half-second first step is a progress
  // of 0.25.
  EXPECT_EQ(enemy->progress(), 0.25f);
  EXPECT_FLOAT_EQ(enemy->animator().GetPlayable(Clip::Move).speed(), kSpeed);
}

TEST_F(EnemyWalkTest, AnEnemyFromADefinitionTakesItsNumbers) {
  // Lane, speed and gold all differ, so swapped arguments would show; the 1 hit point is set
  // inside SpawnOnRoad.
  Enemy* enemy = SpawnOnRoad({"S...D"}, 0.2f, 3, 4);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->Scale, 1);
  EXPECT_EQ(enemy->speed(), 3);
  EXPECT_EQ(enemy->pathOffset(), 0.2f);
  EXPECT_EQ(enemy->maxHealth(), 1);
  EXPECT_EQ(enemy->health(), 1);
  EXPECT_EQ(enemy->goldDrop(), 4);
  EXPECT_EQ(enemy->originFactory, enemyFactory.get());
}

}  // namespace
}  // namespace tw::game::testing
