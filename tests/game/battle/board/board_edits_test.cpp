// Content edits at run time: destinations, walls and spawn points, and the undo of an edit that
// would cut a tile off.
#include <gtest/gtest.h>

#include "board_fixture.hpp"

namespace tw::game::testing {
namespace {

using Picture = std::vector<std::string>;

// Every tile's distance and next tile, to compare a board before and after an edit.
std::vector<std::pair<int32_t, const GameTile*>> PathsOf(const GameBoard& board) {
  // Tiles are compared by address, which works because an edit changes tiles in place. A full
  // rebuild could move them, and then equal paths would look different.
  std::vector<std::pair<int32_t, const GameTile*>> paths;
  for (const GameTile& tile : board.tiles())
    paths.emplace_back(tile.distance, tile.NextTileOnPath());
  return paths;
}

TEST_F(BoardTest, AWallOnTheOnlyPassageIsUndoneAndThePathsStayAsTheyWere) {
  ASSERT_TRUE(Build({"S..", "##.", "D.."}));
  const auto before = PathsOf(*board);
  // Kept to show later that this very object was replaced. It can still be read after the edit,
  // because a destroyed object lives until the frame ends and this test runs no step.
  GameTileContent* passageContent = At(2, 1).Content();
  // (2, 1) is the one gap in the middle row, so a wall there would leave the three top tiles
  // without a path to the destination at (0, 0).
  board->ToggleWall(At(2, 1));
  EXPECT_EQ(At(2, 1).ContentType(), GameTileContentType::Empty);
  ASSERT_NE(At(2, 1).Content(), nullptr);
  EXPECT_EQ(At(2, 1).Content()->type, GameTileContentType::Empty);
  EXPECT_EQ(PathsOf(*board), before);
  // The contents were swapped through the factory, the old ones recycled.
  EXPECT_NE(At(2, 1).Content(), passageContent);
  EXPECT_TRUE(passageContent->isDestroyed());
}

TEST_F(BoardTest, AWallThatLeavesEveryTileAPathStaysAndTogglingAgainRemovesIt) {
  ASSERT_TRUE(Build({"S..", "...", "D.."}));
  board->ToggleWall(At(1, 1));
  EXPECT_EQ(At(1, 1).ContentType(), GameTileContentType::Wall);
  EXPECT_TRUE(At(1, 1).BlocksPath());
  // The star is the destination and letters give each tile's direction. The wall has one too, but
  // no tile leads into it: (1, 2) goes west and (2, 1) south to get round it.
  EXPECT_EQ(DirectionPicture(), (Picture{"SWS", "SSS", "*WW"}));
  board->ToggleWall(At(1, 1));
  EXPECT_EQ(At(1, 1).ContentType(), GameTileContentType::Empty);
  // With the centre open again, (1, 2) goes straight south and (2, 1) turns west.
  EXPECT_EQ(DirectionPicture(), (Picture{"SSS", "SSW", "*WW"}));
}

TEST_F(BoardTest, RemovingTheOnlyDestinationIsUndone) {
  ASSERT_TRUE(Build({"S..", "D.."}));
  const auto before = PathsOf(*board);
  // Without a destination no tile has a path, so the board puts it back and the distances match
  // those taken before.
  board->ToggleDestination(At(0, 0));
  EXPECT_EQ(At(0, 0).ContentType(), GameTileContentType::Destination);
  EXPECT_EQ(PathsOf(*board), before);
}

TEST_F(BoardTest, DestinationsToggleOnEmptyTilesWithoutChangingTheBuiltList) {
  ASSERT_TRUE(Build({"S..", "D.."}));
  board->ToggleDestination(At(2, 1));
  EXPECT_EQ(At(2, 1).ContentType(), GameTileContentType::Destination);
  // The new destination is directly above (2, 0), so that tile turns north, one step away, and not
  // west towards (0, 0), two steps away.
  EXPECT_EQ(At(2, 0).distance, 1);
  EXPECT_EQ(At(2, 0).PathDirection, Direction::North);
  // With two destinations the first may go.
  board->ToggleDestination(At(0, 0));
  EXPECT_EQ(At(0, 0).ContentType(), GameTileContentType::Empty);
  // Two columns and one row from (2, 1) make 3 steps.
  EXPECT_EQ(At(0, 0).distance, 3);
  // The list is filled by the build and not by edits. It still names (0, 0), now an empty tile,
  // and does not hold the new destination.
  EXPECT_EQ(board->DestinationPointCount(), 1);
  EXPECT_EQ(&board->GetDestinationPoint(0), &At(0, 0));
}

TEST_F(BoardTest, EditsLeaveOtherKindsOfContentAlone) {
  ASSERT_TRUE(Build({"SH.", "D#."}));
  const GameTileContent* spawn = At(0, 1).Content();
  const GameTileContent* hero = At(1, 1).Content();
  const GameTileContent* wall = At(1, 0).Content();
  const GameTileContent* destination = At(0, 0).Content();
  // Each loop leaves out the tile whose kind that toggle does handle, so all nine calls should do
  // nothing.
  for (GameTile* tile : {&At(1, 0), &At(0, 1), &At(1, 1)}) board->ToggleDestination(*tile);
  for (GameTile* tile : {&At(0, 0), &At(0, 1), &At(1, 1)}) board->ToggleWall(*tile);
  for (GameTile* tile : {&At(0, 0), &At(1, 0), &At(1, 1)}) board->ToggleSpawnPoint(*tile);
  // Comparing addresses is stricter than comparing types: content swapped for a new object of the
  // same type would fail here.
  EXPECT_EQ(At(0, 1).Content(), spawn);
  EXPECT_EQ(At(1, 1).Content(), hero);
  EXPECT_EQ(At(1, 0).Content(), wall);
  EXPECT_EQ(At(0, 0).Content(), destination);
}

TEST_F(BoardTest, SpawnPointsAreAppendedAndRemovedButTheLastOneStays) {
  ASSERT_TRUE(Build({"S..", "D.."}));
  // This is the only spawn point, so the call is ignored. A board needs at least one, as the build
  // also demands.
  board->ToggleSpawnPoint(At(0, 1));
  EXPECT_EQ(board->SpawnPointCount(), 1);
  EXPECT_EQ(At(0, 1).ContentType(), GameTileContentType::SpawnPoint);

  board->ToggleSpawnPoint(At(2, 0));
  board->ToggleSpawnPoint(At(1, 1));
  ASSERT_EQ(board->SpawnPointCount(), 3);
  // New spawn points go to the end in the order they were toggled, not in tile order: (2, 0) comes
  // before (1, 1).
  EXPECT_EQ(&board->GetSpawnPoint(1), &At(2, 0));
  EXPECT_EQ(&board->GetSpawnPoint(2), &At(1, 1));
  EXPECT_EQ(At(2, 0).ContentType(), GameTileContentType::SpawnPoint);

  board->ToggleSpawnPoint(At(0, 1));
  ASSERT_EQ(board->SpawnPointCount(), 2);
  // Removing the first entry moves the others down, so an index kept from before an edit may name
  // another tile.
  EXPECT_EQ(&board->GetSpawnPoint(0), &At(2, 0));
  EXPECT_EQ(At(0, 1).ContentType(), GameTileContentType::Empty);
}

}  // namespace
}  // namespace tw::game::testing
