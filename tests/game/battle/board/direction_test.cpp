// The compass directions' fixed tables and the turn from one direction to the next.
#include "game/data/direction.hpp"

#include <gtest/gtest.h>

namespace tw::game {
namespace {

// Pins the fixed tables of DirectionExtensions and the numbers behind the direction enums. One
// test goes through the four directions, the next through all sixteen pairs of current and next
// direction, and the last fixes the enum values, on which the pair test's casts from loop counters
// rest. Rotation and angle name the same heading a full turn apart, as 270 and -90 for East,
// except for North, where both are 0.
TEST(DirectionExtensionsTest, TablesGiveRotationAngleAndHalfVectorOfEachDirection) {
  struct Case {
    Direction direction;
    float rotation, angle;
    engine::Vec3 halfVector;
  };
  for (const Case& c :
       {Case{Direction::North, 0, 0, {0, 0.5f, 0}}, Case{Direction::East, 270, -90, {0.5f, 0, 0}},
        Case{Direction::South, 180, -180, {0, -0.5f, 0}},
        Case{Direction::West, 90, -270, {-0.5f, 0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    EXPECT_EQ(DirectionExtensions::GetRotation(c.direction), c.rotation);
    EXPECT_EQ(DirectionExtensions::GetAngle(c.direction), c.angle);
    EXPECT_EQ(DirectionExtensions::GetHalfVector(c.direction), c.halfVector);
  }
}

TEST(DirectionExtensionsTest, DirectionChangeOfEveryPair) {
  using enum DirectionChange;
  // Row: current direction (N, E, S, W); column: next direction.
  const DirectionChange expected[4][4] = {
      {None, TurnRight, TurnAround, TurnLeft},
      {TurnLeft, None, TurnRight, TurnAround},
      {TurnAround, TurnLeft, None, TurnRight},
      {TurnRight, TurnAround, TurnLeft, None},
  };
  // The turn follows from (next - current) modulo 4: East to North is -1, so 3, a left turn.
  for (int current = 0; current < 4; ++current)
    for (int next = 0; next < 4; ++next)
      EXPECT_EQ(DirectionExtensions::GetDirectionChangeTo(static_cast<Direction>(current),
                                                          static_cast<Direction>(next)),
                expected[current][next])
          << current << " to " << next;
}

TEST(DirectionExtensionsTest, ValuesAreTheFixedNumbers) {
  EXPECT_EQ(static_cast<int32_t>(Direction::North), 0);
  EXPECT_EQ(static_cast<int32_t>(Direction::West), 3);
  // The enum's value is not that difference: turning around is 2 steps but has the value 3.
  EXPECT_EQ(static_cast<int32_t>(DirectionChange::TurnAround), 3);
  static_assert(sizeof(Direction) == 4 && sizeof(DirectionChange) == 4);
}

}  // namespace
}  // namespace tw::game
