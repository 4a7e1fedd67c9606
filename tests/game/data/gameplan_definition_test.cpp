// The board's cell map, its data errors, and the plan-object cache.
#include "game/data/gameplan_definition.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "definitions_fixture.hpp"
#include "engine/log.hpp"

namespace tw::game::testing {
namespace {

using engine::log::Level;

// The plan object comes before the row's own id, and the id may be left out: it matters only where
// a test reads it back from a log message.
Json Placement(int x, int y, int planObject, int defId = 0) {
  return Record<PlanPlacementDefinition>({{"def_id", defId}, {"x", x}, {"y", y}, {"plan_object_def_id", planObject}});
}

// Only plan object 5 gets a record, though tests also place 6, 7 and 8: the cell map carries ids
// without resolving them. The gameplan has id 1, the one Gameplan() asks for.
Json Board(int sizeX, int sizeY, Json placements) {
  return {{"Gameplans", {Record<GameplanDefinition>({{"def_id", 1}, {"size_x", sizeX}, {"size_y", sizeY}})}},
          {"Plan_placements", std::move(placements)},
          {"Plan_objects", {Record<PlanObjectDefinition>({{"def_id", 5}, {"asset_name", "grass"}})}}};
}

class GameplanTest : public DefinitionsTest {
 protected:
  // Looks the record up again on each call, so after a second Install it answers from the new
  // definitions, while a pointer taken earlier stays with the old record.
  std::shared_ptr<GameplanDefinition> Gameplan() { return manager->GetDefinition<GameplanDefinition>(1); }
};

TEST_F(GameplanTest, CellMapIsRowMajorWithZeroForUncoveredCellsAndTheLaterPlacementOnACell) {
  // Cell (2, 0) is index 2 + 0 * 3 = 2 and gets 6, then 8, so list order decides. Cell (1, 1) is
  // index 1 + 1 * 3 = 4.
  Install(Board(3, 2, {Placement(0, 0, 5), Placement(2, 0, 6), Placement(1, 1, 7), Placement(2, 0, 8)}));
  // x fastest: index = x + y * 3.
  EXPECT_EQ(Gameplan()->GetPlanObjectDefIds(), (std::vector<int32_t>{5, 0, 8, 0, 7, 0}));
}

TEST_F(GameplanTest, EachCallBuildsANewArray) {
  Install(Board(2, 1, {Placement(0, 0, 5)}));
  auto first = Gameplan()->GetPlanObjectDefIds();
  // Writes into the caller's own vector; if the record handed out a shared array, the next call
  // would return 99.
  first[0] = 99;
  EXPECT_EQ(Gameplan()->GetPlanObjectDefIds()[0], 5);
}

TEST_F(GameplanTest, PlacementsOutsideTheBoardAreLoggedAndSkipped) {
  // Each axis needs its own bounds check. By index alone, (3, 0) gives 3, which is cell (0, 1),
  // and (-1, 1) gives 2, which is cell (2, 0); both would land on the board unnoticed. (0, 2) and
  // (0, -1) give 6 and -3, outside the array.
  Install(Board(3, 2, {Placement(3, 0, 5, 11), Placement(-1, 1, 5, 12), Placement(0, 2, 5, 13),
                       Placement(0, -1, 5, 14), Placement(1, 1, 6, 15)}));
  engine::log::Capture capture;
  EXPECT_EQ(Gameplan()->GetPlanObjectDefIds(), (std::vector<int32_t>{0, 0, 0, 0, 6, 0}));
  EXPECT_TRUE(capture.Contains(
      Level::Error, "Data error: placement 11 at x 3, y 0 lies outside gameplan 1 of 3 x 2; it is skipped"));
  EXPECT_EQ(capture.Count(Level::Error, "lies outside gameplan 1 of 3 x 2"), 4);
}

TEST_F(GameplanTest, InvalidSizesGiveAnEmptyMapAndALoggedError) {
  struct Case {
    int sizeX, sizeY;
  };
  // Testing the product alone would not do: -2 * -2 is a positive 4, and 2147483647 squared wraps
  // to 1 in 32 bits. 1001 x 1000 lies one column above the largest size accepted below.
  for (Case c : {Case{0, 4}, Case{4, 0}, Case{-3, 4}, Case{4, -3}, Case{-2, -2}, Case{1001, 1000},
                 Case{2147483647, 2147483647}}) {
    Install(Board(c.sizeX, c.sizeY, {Placement(0, 0, 5)}));
    engine::log::Capture capture;
    EXPECT_TRUE(Gameplan()->GetPlanObjectDefIds().empty()) << c.sizeX << " x " << c.sizeY;
    EXPECT_EQ(capture.Count(Level::Error, fmt::format("gameplan 1 has size {} x {}", c.sizeX, c.sizeY)), 1);
  }
  // The largest allowed board is still built.
  Install(Board(1000, 1000, {Placement(999, 999, 5)}));
  // The placement sits at index 999 + 999 * 1000 = 999999, the last cell.
  auto cells = Gameplan()->GetPlanObjectDefIds();
  ASSERT_EQ(cells.size(), 1'000'000u);
  EXPECT_EQ(cells.back(), 5);
}

TEST_F(GameplanTest, AMissingPlacementListGivesAnEmptyBoardAndALoggedError) {
  Json board = Board(2, 2, Json::array());
  // Removing the key differs from leaving an empty array: the list is then absent, which is
  // logged, but the size is still known, so the map is four zeros and not empty.
  board.erase("Plan_placements");
  Install(board);
  engine::log::Capture capture;
  EXPECT_EQ(Gameplan()->GetPlanObjectDefIds(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(capture.Count(Level::Error, "Plan_placements list is missing"), 1);
}

TEST_F(GameplanTest, PlanObjectsComeThroughTheCacheWhichKeepsMissesToo) {
  auto data = Install(Board(1, 1, {Placement(0, 0, 5)}));
  auto plan = Gameplan();
  auto grass = plan->GetPlanObject(5);
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->asset_name, "grass");
  // This miss is also setup: it puts a null for 6 in the record's cache, which the later lookup
  // must still return once 6 has a record.
  EXPECT_EQ(plan->GetPlanObject(6), nullptr);

  // Definitions where both ids exist: the record's cache still answers as before.
  Json more = Board(1, 1, {Placement(0, 0, 5)});
  more["Plan_objects"].push_back(Record<PlanObjectDefinition>({{"def_id", 6}}));
  Install(more);
  // Comparing pointers shows that the cached object itself comes back, not an equal record from
  // the new definitions.
  EXPECT_EQ(plan->GetPlanObject(5), grass);
  EXPECT_EQ(plan->GetPlanObject(6), nullptr);
  EXPECT_NE(Gameplan()->GetPlanObject(6), nullptr);
}

}  // namespace
}  // namespace tw::game::testing
