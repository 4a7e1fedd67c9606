// The breadth-first path search from the destinations: distances, directions, blocked tiles and
// how ties are settled.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "board_fixture.hpp"

namespace tw::game::testing {
namespace {

using Picture = std::vector<std::string>;

// The search written as plainly as it can be, over cells: the queue seeded with the
// destinations in index order, each tile taken from the front grows into its neighbours in the
// flipping order, blocked tiles take a path but are never grown from.
struct ReferencePaths {
  std::vector<int32_t> distance;
  std::vector<Direction> direction;

  ReferencePaths(BoardSize size, const std::vector<GameTileContentType>& types)
      : distance(types.size(), GameTile::kNoPath), direction(types.size(), Direction::North) {
    auto indexOf = [size](int x, int y) { return static_cast<size_t>(x + y * size.x); };
    std::deque<std::pair<int, int>> queue;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x)
        if (types[indexOf(x, y)] == GameTileContentType::Destination) {
          distance[indexOf(x, y)] = 0;
          queue.emplace_back(x, y);
        }
    struct Step {
      int dx, dy;
      Direction back;
    };
    const std::vector<Step> alternative{{0, 1, Direction::South},
                                        {0, -1, Direction::North},
                                        {1, 0, Direction::West},
                                        {-1, 0, Direction::East}};
    const std::vector<Step> plain{alternative.rbegin(), alternative.rend()};
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      const GameTileContentType type = types[indexOf(x, y)];
      if (type == GameTileContentType::Wall || type == GameTileContentType::Hero) continue;
      for (const Step& step : ((x ^ y) & 1) ? alternative : plain) {
        const int nx = x + step.dx, ny = y + step.dy;
        if (nx < 0 || nx >= size.x || ny < 0 || ny >= size.y) continue;
        if (distance[indexOf(nx, ny)] != GameTile::kNoPath) continue;
        distance[indexOf(nx, ny)] = distance[indexOf(x, y)] + 1;
        direction[indexOf(nx, ny)] = step.back;
        queue.emplace_back(nx, ny);
      }
    }
  }
};

TEST_F(BoardTest, ALoneDestinationHasDistanceZeroAndNoNextTile) {
  board->LayOutBare({1, 1});
  At(0, 0).SetBareContentType(GameTileContentType::Destination);
  EXPECT_TRUE(board->FindPaths());
  EXPECT_EQ(At(0, 0).distance, 0);
  EXPECT_EQ(At(0, 0).NextTileOnPath(), nullptr);
  EXPECT_EQ(At(0, 0).ExitPoint(), At(0, 0).LocalPosition());
}

TEST_F(BoardTest, WithoutADestinationEveryTileKeepsNoPath) {
  board->LayOutBare({3, 2});
  At(1, 1).SetBareContentType(GameTileContentType::Wall);
  EXPECT_FALSE(board->FindPaths());
  for (const GameTile& tile : board->tiles()) {
    EXPECT_EQ(tile.distance, GameTile::kNoPath);
    EXPECT_FALSE(tile.HasPath());
    EXPECT_EQ(tile.NextTileOnPath(), nullptr);
  }
}

TEST_F(BoardTest, TheOpenThreeByThreeBoardPointsAlongTheAlternatingDiagonal) {
  ASSERT_TRUE(Build({"..S", "...", "D.."}));
  EXPECT_EQ(DirectionPicture(), (Picture{"SSS", "SSW", "*WW"}));

  // From (2, 2): south, west, south, west, ending on the destination.
  std::vector<Direction> route;
  const GameTile* tile = &At(2, 2);
  while (tile->NextTileOnPath()) {
    route.push_back(tile->PathDirection);
    EXPECT_EQ(tile->NextTileOnPath()->distance, tile->distance - 1);
    tile = tile->NextTileOnPath();
  }
  EXPECT_EQ(route, (std::vector<Direction>{Direction::South, Direction::West, Direction::South,
                                           Direction::West}));
  EXPECT_EQ(tile, &At(0, 0));
  EXPECT_EQ(At(2, 2).distance, 4);
}

TEST_F(BoardTest, AWallNextToADestinationIsReachedButNeverExpanded) {
  // The wall at (1, 0) gets distance 1 and points west; (2, 0) behind it is reached only around
  // it, over the top row.
  ASSERT_TRUE(Build({"S..", "D#."}));
  const GameTile& wall = At(1, 0);
  EXPECT_EQ(wall.distance, 1);
  EXPECT_EQ(wall.NextTileOnPath(), &At(0, 0));
  EXPECT_EQ(wall.PathDirection, Direction::West);
  EXPECT_EQ(wall.ExitPoint(), wall.LocalPosition());
  EXPECT_EQ(At(2, 0).distance, 4);
  EXPECT_EQ(At(2, 0).NextTileOnPath(), &At(2, 1));
  EXPECT_EQ(DirectionPicture(), (Picture{"SWW", "*WN"}));
}

TEST_F(BoardTest, TilesOnlyReachableThroughABlockedTileHaveNoPath) {
  board->LayOutBare({4, 1});
  At(0, 0).SetBareContentType(GameTileContentType::Destination);
  At(1, 0).SetBareContentType(GameTileContentType::Hero);
  EXPECT_FALSE(board->FindPaths());
  EXPECT_EQ(At(1, 0).distance, 1);
  EXPECT_FALSE(At(2, 0).HasPath());
  EXPECT_FALSE(At(3, 0).HasPath());
}

TEST_F(BoardTest, TiesGoToTheDestinationSeededFirstInIndexOrder) {
  // The middle tile is one step from both ends; the end with the lower index comes first.
  struct Case {
    BoardSize size;
    engine::Vec3Int first, middle, last;
    Direction towardsFirst;
  };
  for (const Case& c : {Case{{3, 1}, {0, 0}, {1, 0}, {2, 0}, Direction::West},
                        Case{{1, 3}, {0, 0}, {0, 1}, {0, 2}, Direction::South}}) {
    board->LayOutBare(c.size);
    board->GetTile(c.first)->SetBareContentType(GameTileContentType::Destination);
    board->GetTile(c.last)->SetBareContentType(GameTileContentType::Destination);
    EXPECT_TRUE(board->FindPaths());
    EXPECT_EQ(board->GetTile(c.middle)->NextTileOnPath(), board->GetTile(c.first));
    EXPECT_EQ(board->GetTile(c.middle)->PathDirection, c.towardsFirst);
  }
}

TEST_F(BoardTest, NeighbourOrderFlipsOnAlternativeTiles) {
  // From (1, 1) (not alternative: west, east, south, north) the side tiles are reached first;
  // (0, 1) is alternative and grows north before south, so the corners of the west column are
  // reached from it and point along the column.
  board->LayOutBare({3, 3});
  At(1, 1).SetBareContentType(GameTileContentType::Destination);
  EXPECT_TRUE(board->FindPaths());
  EXPECT_FALSE(At(1, 1).IsAlternative);
  EXPECT_TRUE(At(0, 1).IsAlternative);
  EXPECT_EQ(DirectionPicture(), (Picture{"SSS", "E*W", "NNN"}));
}

TEST_F(BoardTest, TheSearchAgreesWithThePlainOneOnSeededBoards) {
  // Boards one tile wide or high, with more rows than columns and the reverse, with walls and
  // hero slots scattered and one to three destinations, searched again and again as their
  // contents change (some searches leave tiles unreached, some reach all): every tile's
  // distance, direction and next tile agree.
  std::mt19937 random(20'26);
  const std::vector<GameTileContentType> kinds{
      GameTileContentType::Empty,     GameTileContentType::Empty, GameTileContentType::Empty,
      GameTileContentType::Empty,     GameTileContentType::Wall,  GameTileContentType::Hero,
      GameTileContentType::SpawnPoint};
  for (BoardSize size : {BoardSize{1, 12}, BoardSize{12, 1}, BoardSize{5, 9}, BoardSize{9, 5},
                         BoardSize{33, 17}, BoardSize{16, 16}}) {
    board->LayOutBare(size);
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(fmt::format("{} x {}, round {}", size.x, size.y, round));
      std::vector<GameTileContentType> types(board->tiles().size());
      std::uniform_int_distribution<size_t> kind(0, kinds.size() - 1);
      std::uniform_int_distribution<size_t> anyTile(0, types.size() - 1);
      for (GameTileContentType& type : types) type = kinds[kind(random)];
      // Round 3 has no destination; rounds 4 and 5 are open, so that every tile is reached.
      if (round >= 4) std::ranges::fill(types, GameTileContentType::Empty);
      for (int destination = 0; destination < (round == 3 ? 0 : 1 + round % 3); ++destination)
        types[anyTile(random)] = GameTileContentType::Destination;
      for (size_t i = 0; i < types.size(); ++i) board->tiles()[i].SetBareContentType(types[i]);

      const ReferencePaths expected(size, types);
      const bool everyTile =
          std::ranges::find(expected.distance, GameTile::kNoPath) == expected.distance.end();
      EXPECT_EQ(board->FindPaths(), everyTile);
      for (size_t i = 0; i < types.size(); ++i) {
        const GameTile& tile = board->tiles()[i];
        ASSERT_EQ(tile.distance, expected.distance[i]) << "tile " << i;
        if (!tile.HasPath() || tile.distance == 0) {
          EXPECT_EQ(tile.NextTileOnPath(), nullptr) << "tile " << i;
          continue;
        }
        ASSERT_EQ(tile.PathDirection, expected.direction[i]) << "tile " << i;
        ASSERT_NE(tile.NextTileOnPath(), nullptr) << "tile " << i;
        EXPECT_EQ(tile.NextTileOnPath(), tile.Neighbour(tile.PathDirection));
        EXPECT_EQ(tile.NextTileOnPath()->distance, tile.distance - 1) << "tile " << i;
      }
    }
  }
}

TEST_F(BoardTest, ASearchAfterAnEditForgetsTheOldPaths) {
  board->LayOutBare({3, 1});
  At(0, 0).SetBareContentType(GameTileContentType::Destination);
  ASSERT_TRUE(board->FindPaths());
  At(0, 0).SetBareContentType(GameTileContentType::Empty);
  At(2, 0).SetBareContentType(GameTileContentType::Destination);
  ASSERT_TRUE(board->FindPaths());
  EXPECT_EQ(At(0, 0).distance, 2);
  EXPECT_EQ(At(0, 0).PathDirection, Direction::East);
  EXPECT_EQ(At(2, 0).NextTileOnPath(), nullptr);
}

TEST_F(BoardTest, TilesAreLinkedToTheirNeighboursAndNoneAtTheEdges) {
  board->LayOutBare({3, 2});
  const GameTile& corner = At(0, 0);
  EXPECT_EQ(corner.west(), nullptr);
  EXPECT_EQ(corner.south(), nullptr);
  EXPECT_EQ(corner.east(), &At(1, 0));
  EXPECT_EQ(corner.north(), &At(0, 1));
  const GameTile& top = At(2, 1);
  EXPECT_EQ(top.east(), nullptr);
  EXPECT_EQ(top.north(), nullptr);
  EXPECT_EQ(top.west(), &At(1, 1));
  EXPECT_EQ(top.south(), &At(2, 0));
  for (const GameTile& tile : board->tiles())
    EXPECT_EQ(tile.IsAlternative, ((tile.GridPosition().x ^ tile.GridPosition().y) & 1) != 0);
}

TEST_F(BoardTest, GrowToPathIntoATileThatHasAPathOrIsNoneGivesNone) {
  GameTile tiles[2];
  GameTile& from = tiles[0];
  GameTile& into = tiles[1];
  GameTile::MakeEastWestNeighbours(into, from);
  from.distance = 3;
  EXPECT_EQ(from.GrowToPath(nullptr, Direction::West), nullptr);
  into.distance = 1;
  EXPECT_EQ(from.GrowToPath(&into, Direction::West), nullptr);
  EXPECT_EQ(into.distance, 1);
  into.ClearPath();
  EXPECT_EQ(from.GrowToPath(&into, Direction::West), &into);
  EXPECT_EQ(into.distance, 4);
  EXPECT_EQ(into.NextTileOnPath(), &from);
  EXPECT_EQ(into.PathDirection, Direction::West);
  // A blocked tile takes its path but the search does not go on from it.
  into.ClearPath();
  into.SetBareContentType(GameTileContentType::Wall);
  EXPECT_EQ(from.GrowToPath(&into, Direction::West), nullptr);
  EXPECT_EQ(into.distance, 4);
  EXPECT_EQ(into.NextTileOnPath(), &from);
}

TEST_F(BoardTest, ShowingPathsDrawsOneArrowPerTileAndHidingClearsThem) {
  ASSERT_TRUE(Build({"..S", "...", "D.."}));
  EXPECT_EQ(arrowLayer->tileCount(), 0u);
  board->SetShowPaths(true);
  EXPECT_TRUE(board->ShowPaths());
  EXPECT_EQ(arrowLayer->tileCount(), 9u);
  EXPECT_EQ(arrowLayer->GetSprite({2, 2, 0}), "art/board/arrow_south.svg");
  EXPECT_EQ(arrowLayer->GetSprite({1, 0, 0}), "art/board/arrow_west.svg");
  // Every successful search redraws them.
  board->ToggleWall(At(1, 1));
  EXPECT_EQ(arrowLayer->GetSprite({1, 2, 0}), "art/board/arrow_west.svg");
  board->SetShowPaths(false);
  EXPECT_EQ(arrowLayer->tileCount(), 0u);
}

}  // namespace
}  // namespace tw::game::testing
