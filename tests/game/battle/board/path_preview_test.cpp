// Previews of the paths a destination toggle would make: searched on a copy, they leave the
// board's tiles and paths as they were, and equal what the board computes once the toggle is
// made; a removal the toggle would undo previews the paths as they are. The preview draws the
// routes from the spawn points with the path arrows, and ending it puts back the debug view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/board/board_fixture.hpp"
#include "game/battle/board/path_field.hpp"

namespace tw::game::testing {
namespace {

class PathPreviewTest : public BoardTest {
 protected:
  std::vector<GameTileContentType> ContentTypes() {
    std::vector<GameTileContentType> types;
    for (const GameTile& tile : board->tiles()) types.push_back(tile.ContentType());
    return types;
  }
};

struct ToggleCase {
  const char* name;
  std::vector<std::string> rows;
  engine::Vec3Int cell;
  bool changesPaths;  // the toggle is made and moves some path
};

class PathPreviewToggleTest : public PathPreviewTest,
                              public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(PathPreviewToggleTest, LeavesTheBoardAsItWasAndEqualsThePathsAfterTheToggle) {
  const ToggleCase& toggle = GetParam();
  ASSERT_TRUE(Build(toggle.rows));
  const PathField before = board->CurrentPaths();
  const std::vector<std::string> picture = DirectionPicture();
  const std::vector<GameTileContentType> types = ContentTypes();

  const PathField preview = board->PreviewToggleDestination(toggle.cell);
  EXPECT_EQ(board->CurrentPaths(), before);
  EXPECT_EQ(DirectionPicture(), picture);
  EXPECT_EQ(ContentTypes(), types);
  EXPECT_EQ(preview != before, toggle.changesPaths);

  if (GameTile* tile = board->GetTile(toggle.cell)) board->ToggleDestination(*tile);
  EXPECT_EQ(board->CurrentPaths(), preview);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, PathPreviewToggleTest,
    ::testing::Values(
        // A new exit near the entrance draws the paths to it.
        ToggleCase{"NewExit", {"S....", ".###.", "....D"}, {0, 1, 0}, true},
        // Taking away one of two exits sends everyone to the other.
        ToggleCase{"RemovedExit", {"S...D", ".###.", "....D"}, {4, 2, 0}, true},
        // The only exit cannot go: the toggle undoes itself, the preview shows no change.
        ToggleCase{"OnlyExit", {"S....", ".###.", "....D"}, {4, 0, 0}, false},
        // A wall or a spawn point is left alone by the toggle.
        ToggleCase{"Wall", {"S....", ".###.", "....D"}, {2, 1, 0}, false},
        ToggleCase{"SpawnPoint", {"S....", ".###.", "....D"}, {0, 2, 0}, false},
        ToggleCase{"OffTheBoard", {"S....", ".###.", "....D"}, {9, 9, 0}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PathPreviewTest, TheRouteFromTheSpawnPointIsDrawnAndEndingItRestoresTheDebugArrows) {
  ASSERT_TRUE(Build({"S....", ".###.", "....D"}));
  const PathField preview = board->PreviewToggleDestination({0, 0, 0});
  // From the entrance (0, 2) straight down to the new exit at (0, 0).
  EXPECT_EQ(preview.RouteFrom({0, 2, 0}),
            (std::vector<engine::Vec3Int>{{0, 2, 0}, {0, 1, 0}, {0, 0, 0}}));
  board->ShowPathPreview(preview);
  EXPECT_EQ(arrowLayer->tileCount(), 2u) << "one arrow a step; the exit has none";
  EXPECT_EQ(arrowLayer->GetSprite({0, 2, 0}), "art/board/arrow_south.svg");
  EXPECT_EQ(arrowLayer->GetSprite({0, 1, 0}), "art/board/arrow_south.svg");
  board->EndPathPreview();
  EXPECT_EQ(arrowLayer->tileCount(), 0u);

  board->SetShowPaths(true);
  board->ShowPathPreview(preview);
  EXPECT_EQ(arrowLayer->tileCount(), 2u);
  board->EndPathPreview();
  EXPECT_EQ(arrowLayer->tileCount(), 15u) << "the debug view is back on every tile";
  // The wall's cell points along the live paths again, not the preview's (it has none there).
  const char* arrows[] = {"north", "east", "south", "west"};
  EXPECT_EQ(
      arrowLayer->GetSprite({2, 1, 0}),
      std::string("art/board/arrow_") + arrows[static_cast<int>(At(2, 1).PathDirection)] + ".svg");
}

TEST(PathFieldTest, ARouteEndsAtItsDestinationOrIsEmptyWithoutAPath) {
  PathField field;
  field.columns = 3;
  field.rows = 1;
  field.distance = {0, 1, PathField::kNoPath};
  field.direction = {Direction::North, Direction::West, Direction::West};
  EXPECT_EQ(field.RouteFrom({1, 0, 0}), (std::vector<engine::Vec3Int>{{1, 0, 0}, {0, 0, 0}}));
  EXPECT_TRUE(field.RouteFrom({2, 0, 0}).empty());
  EXPECT_TRUE(field.RouteFrom({5, 0, 0}).empty());
}

}  // namespace
}  // namespace tw::game::testing
