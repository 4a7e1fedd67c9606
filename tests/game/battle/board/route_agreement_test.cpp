// The definitions check and the battle walk the same roads: on the shipped board and on broken
// ones, every cell's distance to an exit and its way on agree between the two.
#include <gtest/gtest.h>

#include <string>
#include <tw/build_info.hpp>
#include <vector>

#include "board_fixture.hpp"
#include "game/data/board_route_check.hpp"
#include "game/data/definition_data.hpp"
#include "support/json_text.hpp"

namespace tw::game::testing {
namespace {

class RouteAgreementTest : public BoardTest {
 protected:
  // Lays the gameplan out on the battle's board with the roles of its plan objects, searches
  // it, and compares every cell with the check's search of the same definitions.
  void ExpectTheSameRoutes(const std::shared_ptr<DefinitionData>& data, int32_t gameplanId) {
    const auto plan = manager->GetDefinition<GameplanDefinition>(gameplanId);
    ASSERT_NE(plan, nullptr);
    const std::vector<int32_t> cells = plan->GetPlanObjectDefIds();
    ASSERT_EQ(cells.size(), static_cast<size_t>(plan->size_x) * static_cast<size_t>(plan->size_y));
    const BoardRoutes checked =
        SearchBoardRoutes({*plan, cells, *data->Plan_placements, *data->Plan_objects});

    board->LayOutBare({plan->size_x, plan->size_y});
    for (size_t i = 0; i < cells.size(); ++i) {
      const auto object = manager->GetDefinition<PlanObjectDefinition>(cells[i]);
      ASSERT_NE(object, nullptr) << "cell " << i;
      At(static_cast<int>(i) % plan->size_x, static_cast<int>(i) / plan->size_x)
          .SetBareContentType(object->Type());
    }
    board->FindPaths();
    const PathField battle = board->CurrentPaths();

    ASSERT_EQ(checked.distance.size(), battle.distance.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const int x = static_cast<int>(i) % plan->size_x, y = static_cast<int>(i) / plan->size_x;
      EXPECT_EQ(checked.distance[i], battle.distance[i]) << "cell (" << x << ", " << y << ")";
      if (battle.distance[i] != 0 && battle.distance[i] != PathField::kNoPath) {
        EXPECT_EQ(checked.direction[i], battle.direction[i]) << "cell (" << x << ", " << y << ")";
      }
    }
  }
};

TEST_F(RouteAgreementTest, OnTheShippedBoard) {
  const auto root =
      test_support::ReadJsonFile(std::filesystem::path(build::kContentDir) / "database.json");
  const auto data = Install(root.at(std::string(DefinitionData::kDefaultDocumentId)));
  ExpectTheSameRoutes(data, 1);
}

struct BrokenBoard {
  std::string name;
  std::vector<std::string> rows;
};

void PrintTo(const BrokenBoard& board, std::ostream* out) { *out << board.name; }

class RouteAgreementOnBrokenBoards : public RouteAgreementTest,
                                     public ::testing::WithParamInterface<BrokenBoard> {};

TEST_P(RouteAgreementOnBrokenBoards, TheCheckWalksTheBattlesRoads) {
  const auto data = Install(PictureDefinitions(GetParam().rows));
  ExpectTheSameRoutes(data, 7);
}

const BrokenBoard kBrokenBoards[] = {
    {"Open", {"S...", "....", "...D"}},
    {"NoExit", {"S...", "....", "...."}},
    {"NoEntrance", {"....", "....", "...D"}},
    {"EntranceWalledIn", {"S#..", "##..", "...D"}},
    {"HeroSlotsBlockTheWay", {"S.H.", ".HH.", "...D"}},
    {"TwoExitsTieOnDistance", {"D..S..D", ".......", "D.....D"}},
    {"AWallAcrossTheBoard", {"S.....", "######", ".....D"}},
    {"OneCell", {"D"}},
    {"OneRowWithAWall", {"S..#..D"}},
};

INSTANTIATE_TEST_SUITE_P(RouteAgreement, RouteAgreementOnBrokenBoards,
                         ::testing::ValuesIn(kBrokenBoards),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace tw::game::testing
