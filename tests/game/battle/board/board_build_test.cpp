// Building the board from a gameplan: contents, positions, the hero list, the background, and the
// gameplans that cannot be built.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace tw::game::testing {
namespace {

using engine::log::Level;

// Builds boards from small text pictures and checks what stands on each cell, then feeds in plans
// that must be refused. The first row of a picture is the top of the board, so in a two-row
// picture it has y = 1. S is a spawn point, H a hero, # a wall, D a destination and a dot an empty
// cell. A successful build fills the tiles, the hero list and the background layer; a refused one
// leaves them empty, stores the reason in buildError and logs it as an error. Contents go at the
// end of a frame, so the world is stepped before checking that none remain.
TEST_F(BoardTest, EachCellGetsTheContentOfItsPlanObjectsType) {
  ASSERT_TRUE(Build({"S.H", "#.D"}));
  EXPECT_TRUE(board->buildError().empty());
  EXPECT_EQ(board->size(), (BoardSize{3, 2}));
  for (CellContent c : {CellContent{0, 1, GameTileContentType::SpawnPoint, 4},
                        CellContent{1, 1, GameTileContentType::Empty, 1},
                        CellContent{2, 1, GameTileContentType::Hero, 5},
                        CellContent{0, 0, GameTileContentType::Wall, 3},
                        CellContent{1, 0, GameTileContentType::Empty, 1},
                        CellContent{2, 0, GameTileContentType::Destination, 2}}) {
    SCOPED_TRACE(fmt::format("cell ({}, {})", c.x, c.y));
    ExpectCellContent(c);
    const GameTile& tile = At(c.x, c.y);
    ASSERT_NE(tile.Content(), nullptr);
    EXPECT_EQ(tile.Content()->originFactory, factory.get());
    // The board's object stands at (2, 1); cells are one unit.
    EXPECT_EQ(tile.LocalPosition(), (engine::Vec3{2.5f + c.x, 1.5f + c.y, 1.0f}));
    EXPECT_EQ(tile.Content()->transform().position(), tile.LocalPosition());
    EXPECT_EQ(&tile.Content()->object().scene()->name(), &factory->scene().name());
  }
  EXPECT_EQ(board->SpawnPointCount(), 1);
  EXPECT_EQ(&board->GetSpawnPoint(0), &At(0, 1));
  EXPECT_EQ(board->DestinationPointCount(), 1);
  EXPECT_EQ(&board->GetDestinationPoint(0), &At(2, 0));
  EXPECT_THROW(board->GetSpawnPoint(1), std::out_of_range);
}

TEST_F(BoardTest, HeroesAreInitialisedFromTheirDefinitionAndUpdatedEveryFrame) {
  ASSERT_TRUE(Build({"SHH", "..D"}));
  // Only the two heroes are in this list; the spawn point, empty cells and destination get no
  // per-frame update.
  ASSERT_EQ(board->updatingContent().size(), 2u);
  // The cast also proves that the content came from the fixture's hero template, since any other
  // type would give null.
  auto* first = dynamic_cast<CountingHero*>(board->updatingContent()[0].get());
  auto* second = dynamic_cast<CountingHero*>(board->updatingContent()[1].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Index order: (1, 1) before (2, 1).
  EXPECT_EQ(At(1, 1).Content(), first);
  EXPECT_EQ(At(2, 1).Content(), second);
  // The range is expected to come from the hero's definition.
  EXPECT_FLOAT_EQ(first->targetingRange, 3.0f);
  board->GameUpdate();
  board->GameUpdate();
  EXPECT_EQ(first->updates, 2);
  EXPECT_EQ(second->updates, 2);
}

TEST_F(BoardTest, EveryBackgroundCellShowsItsPlanObjectsAsset) {
  ASSERT_TRUE(Build({"S.H", "#.D"}));
  // One background sprite for each cell of the 3 x 2 board, whatever content stands on it.
  EXPECT_EQ(backgroundLayer->tileCount(), 6u);
  EXPECT_EQ(backgroundLayer->GetSprite({0, 1, 0}), "entrance");
  EXPECT_EQ(backgroundLayer->GetSprite({1, 1, 0}), "grass");
  EXPECT_EQ(backgroundLayer->GetSprite({2, 1, 0}), "slot");
  EXPECT_EQ(backgroundLayer->GetSprite({0, 0, 0}), "rock");
  EXPECT_EQ(backgroundLayer->GetSprite({2, 0, 0}), "exit");
}

TEST_F(BoardTest, GetTileOfAWorldPointFindsItsCellAndNoneOffTheBoard) {
  ASSERT_TRUE(Build({"S..", "..D"}));
  // Less the board's corner at (2, 1), the point is (1.5, 1.25), which rounds down to cell (1, 1).
  // The z value plays no part.
  EXPECT_EQ(board->GetTile(engine::Vec3{3.5f, 2.25f, 5.0f}), &At(1, 1));
  // The left and bottom edges belong to the board. The right edge at 5 and the top edge at 3 do
  // not, as the cases below show. A point at 1.9 is -0.1 from the corner and must round down to
  // -1; cutting off the fraction would give cell 0.
  EXPECT_EQ(board->GetTile(engine::Vec3{2.0f, 1.0f, 0.0f}), &At(0, 0));
  struct Case {
    float x, y;
  };
  // Left of, below, right of and above the board.
  for (Case c : {Case{1.9f, 1.5f}, Case{2.5f, 0.9f}, Case{5.0f, 1.5f}, Case{2.5f, 3.0f}})
    EXPECT_EQ(board->GetTile(engine::Vec3{c.x, c.y, 0}), nullptr) << c.x << ", " << c.y;
  EXPECT_EQ(board->GetTile(engine::Vec3Int{-1, 0, 0}), nullptr);
  EXPECT_EQ(board->GetTile(engine::Vec3Int{0, -1, 0}), nullptr);
  // x and y have to be checked separately: counted row by row, (3, 0) would be index 3, which is
  // the real tile (0, 1).
  EXPECT_EQ(board->GetTile(engine::Vec3Int{3, 0, 0}), nullptr);
  EXPECT_EQ(board->GetTile(engine::Vec3Int{0, 2, 0}), nullptr);
  EXPECT_EQ(board->GetTile(engine::Vec3Int{2, 1, 9}), &At(2, 1));
}

TEST_F(BoardTest, ABoardWithUnreachableTilesLoadsAndNamesThemInAWarning) {
  engine::log::Capture capture;
  // The walls in the middle column cut the right column off from the destination. The walls
  // themselves are not in the warning: a wall next to a reachable tile still gets a path, but
  // passes none on.
  ASSERT_TRUE(Build({"S#.", "D#."}));
  EXPECT_TRUE(At(0, 1).HasPath());
  EXPECT_FALSE(At(2, 1).HasPath());
  EXPECT_TRUE(capture.Contains(Level::Warning,
                               "The board has 2 tiles that reach no destination: (2, 0), (2, 1)"));
  // Unreachable tiles are worth a warning only; the build still succeeds.
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
}

TEST_F(BoardTest, TheUnreachableWarningListsTenTilesThenCountsTheRest) {
  engine::log::Capture capture;
  // Behind the wall column lie x 3 to 8 in two rows, 12 tiles. They are listed row by row from the
  // bottom, six and then four, which leaves 2 to be counted.
  ASSERT_TRUE(Build({"SD#......", "..#......"}));
  EXPECT_TRUE(capture.Contains(Level::Warning,
                               "The board has 12 tiles that reach no destination: (3, 0), (4, 0), "
                               "(5, 0), (6, 0), (7, 0), (8, 0), (3, 1), (4, 1), (5, 1), (6, 1) "
                               "and 2 more"));
}

// One refused plan: a label for the trace, the picture, and the exact text expected in buildError.
// The log adds "Data error: " in front of that text.
struct BadGameplan {
  const char* what;
  std::vector<std::string> rows;
  std::string error;
};

// Mixes the parameter into the existing fixture, so these cases use the same board, factory and
// background layer as the other tests.
class BadGameplanTest : public BoardTest, public ::testing::WithParamInterface<BadGameplan> {};

TEST_P(BadGameplanTest, IsNotBuiltAndLeavesAnEmptyBoardWithOneError) {
  const BadGameplan& bad = GetParam();
  SCOPED_TRACE(bad.what);
  // A board built before is replaced even when the new one fails.
  ASSERT_TRUE(Build({"S.D"}));
  // Replaces the definitions of the good board, so the next Initialize reads the bad plan while
  // the old tiles are still in place.
  Json definitions = PictureDefinitions(bad.rows);
  Install(definitions);

  engine::log::Capture capture;
  EXPECT_FALSE(board->Initialize(*Gameplan(), *factory));
  EXPECT_EQ(board->buildError(), bad.error);
  // One fault must give one message, and the assertion also guards the index below.
  ASSERT_EQ(capture.Texts(Level::Error).size(), 1u);
  EXPECT_EQ(capture.Texts(Level::Error)[0], "Data error: " + bad.error);
  EXPECT_TRUE(board->tiles().empty());
  EXPECT_EQ(board->size(), (BoardSize{}));
  EXPECT_EQ(board->SpawnPointCount(), 0);
  EXPECT_EQ(board->DestinationPointCount(), 0);
  EXPECT_TRUE(board->updatingContent().empty());
  EXPECT_EQ(backgroundLayer->tileCount(), 0u);
  // With no tiles, even the origin cell has to answer null and not index an empty list.
  EXPECT_EQ(board->GetTile(engine::Vec3Int{0, 0, 0}), nullptr);
  // Contents of the earlier board are only marked for removal until the frame ends. Without this
  // step they would still be roots of the factory's scene.
  world.Step();
  EXPECT_TRUE(factory->scene().roots().empty());
}

// 'x' stands for plan object 99, which no record has.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGameplanTest,
    ::testing::Values(
        BadGameplan{
            "no cells", {}, "gameplan 7 cannot be built: its size 0 x 0 is not 1 to 1000000 cells"},
        BadGameplan{"a cell without a plan object",
                    {"S. ", "..D"},
                    "gameplan 7 cannot be built: cell (2, 1) has no plan object"},
        BadGameplan{"an unknown plan object",
                    {"S..", ".xD"},
                    "gameplan 7 cannot be built: cell (1, 0) names plan object 99, which is not "
                    "in the definitions"},
        BadGameplan{"no spawn point",
                    {"...", "..D"},
                    "gameplan 7 cannot be built: no cell holds a spawn point (\"entrance\")"}));

TEST_F(BoardTest, HeroSlotsWithoutAHeroOrATemplateAreNotBuilt) {
  struct Case {
    int planObject;
    int heroId;
    std::string error;
  };
  // The two cases fail at different lookups. Plan object 6 names a hero without a definition; plan
  // object 8 names hero 6, which is defined below but has no template in the factory.
  for (const Case& c :
       {Case{6, 2,
             "gameplan 7 cannot be built: the hero slot (plan object 6) on cell (1, 0) names hero "
             "2, which is not in the definitions"},
        Case{8, 6,
             "gameplan 7 cannot be built: hero 6 on cell (1, 0) has no template in the content "
             "factory's hero table"}}) {
    SCOPED_TRACE(c.error);
    Json definitions = PictureDefinitions({"S..", "..D"});
    definitions["Heroes"].push_back(Record<HeroDefinition>({{"def_id", 6}}));
    definitions["Plan_objects"].push_back(Record<PlanObjectDefinition>(
        {{"def_id", c.planObject}, {"ae_type", "hero_slot"}, {"ae_id", c.heroId}}));
    // The expected errors name cell (1, 0), so this added placement has to win over the dot that
    // the picture puts there.
    definitions["Plan_placements"].push_back(Record<PlanPlacementDefinition>(
        {{"def_id", 500}, {"x", 1}, {"y", 0}, {"plan_object_def_id", c.planObject}}));
    Install(definitions);
    engine::log::Capture capture;
    EXPECT_FALSE(board->Initialize(*Gameplan(), *factory));
    EXPECT_EQ(board->buildError(), c.error);
    // Comparing the whole list also rules out a second error.
    EXPECT_EQ(capture.Texts(Level::Error), (std::vector<std::string>{"Data error: " + c.error}));
    EXPECT_TRUE(board->tiles().empty());
  }
}

TEST_F(BoardTest, AMissingContentTemplateStopsTheBuildAndRemovesWhatWasMade) {
  // Only walls use this template. The one wall is on (2, 1), the last cell in index order, so
  // contents made for earlier cells have to be taken down again.
  factory->wallTemplate = "NoSuchWall";
  engine::log::Capture capture;
  EXPECT_FALSE(Build({"S.#", "..D"}));
  EXPECT_EQ(board->buildError(),
            "gameplan 7 cannot be built: the content of cell (2, 1) could not be made from its "
            "template");
  // The factory reports the missing name itself, apart from the board's own error, which names the
  // cell. Both are needed to find the cause, so this test does not count the errors.
  EXPECT_TRUE(
      capture.Contains(Level::Error, "Factory Contents has no template named \"NoSuchWall\""));
  EXPECT_TRUE(board->tiles().empty());
  EXPECT_TRUE(board->updatingContent().empty());
  // Removal is deferred, so the scene is empty only after a frame.
  world.Step();
  EXPECT_TRUE(factory->scene().roots().empty());
}

}  // namespace
}  // namespace tw::game::testing
