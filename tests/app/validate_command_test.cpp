// The validate command: the shipped content is clean; faults are listed with their JSON paths;
// an unreadable file exits with 2.
#include "app/validate_command.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tw/build_info.hpp>

#include "platform/settings/service_settings.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

using test_support::kShippedDocument;
using test_support::ShippedDatabase;

// Runs RunValidate over the shipped database and over altered copies in a scratch directory, then
// checks the exit code, the text on both streams and the parsed JSON report. Two helpers wrap the
// call, one for the plain form and one for the JSON form, and hand back the code with both texts.
// Code 0 goes with a clean database, 1 with problems listed on out, and 2 with a file that cannot
// be read, named on err. Most altered copies start from the shipped content, so the problems found
// come from the edits alone.
struct ValidateRun {
  int code;
  std::string out, err;
};

// Leaves RunValidate's trailing arguments at their defaults, which gives the plain text form;
// ValidateAsJson passes true for the next one.
ValidateRun Validate(const std::filesystem::path& file) {
  std::ostringstream out, err;
  int code = RunValidate(file.string(), kShippedDocument, out, err);
  return {code, out.str(), err.str()};
}

TEST(ValidateCommand, TheShippedContentIsClean) {
  ValidateRun run = Validate(ShippedDatabase());
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("no problems found"), std::string::npos);
}

TEST(ValidateCommand, ListsEachFaultWithItsPath) {
  platform::testing::ScratchDir dir;
  nlohmann::ordered_json root = test_support::ReadJsonFile(ShippedDatabase());
  auto& definitions = root[kShippedDocument];
  // 4242 here and 777 below must name no existing record. If the shipped content ever gained these
  // ids, the faults would vanish and the total below would fall short of 4.
  definitions["Stages"][0]["next_stage_def_id"] = 4242;
  definitions["Shop_items"][0]["price_id"] = 777;
  definitions["Plan_objects"][0]["ae_type"] = nullptr;
  definitions["Enemies"][0]["hp_base"] = -1;
  auto file = dir.path() / "broken.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Validate opens it.
  std::ofstream(file) << root.dump();
  ValidateRun run = Validate(file);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("/" + kShippedDocument + "/Stages/0/next_stage_def_id"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("/" + kShippedDocument + "/Shop_items/0/price_id"), std::string::npos)
      << run.out;
  // Here and for hp_base the wording is checked as well; the two id faults are matched by path
  // alone.
  EXPECT_NE(run.out.find("/" + kShippedDocument +
                         "/Plan_objects/0/ae_type: null: a hosted database drops it, so the record "
                         "would reach the game without this key"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("/" + kShippedDocument + "/Enemies/0/hp_base: is -1; must be above 0"),
            std::string::npos)
      << run.out;
  // The total catches a fifth, unexpected fault, which the searches above would let through.
  EXPECT_NE(run.out.find("4 problems found"), std::string::npos) << run.out;
}

TEST(ValidateCommand, UnreadableFilesExitWithTwo) {
  platform::testing::ScratchDir dir;
  auto garbage = dir.path() / "garbage.json";
  // The text breaks off after the colon, so the parser runs into the end of input. The other case,
  // absent.json, is a path at which nothing is written.
  std::ofstream(garbage) << "{\"Config\": ";
  for (const auto& file : {dir.path() / "absent.json", garbage}) {
    ValidateRun run = Validate(file);
    EXPECT_EQ(run.code, 2) << file;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
  }
}

// The shipped database with a NUL byte and garbage after it: the JSON library alone would stop
// at the NUL and find the database clean.
TEST(ValidateCommand, BytesAfterTheDatabaseAreReported) {
  platform::testing::ScratchDir dir;
  // Binary mode keeps the bytes as they are, with no newline translation.
  std::ifstream shipped(ShippedDatabase(), std::ios::binary);
  std::stringstream content;
  content << shipped.rdbuf();
  // The length is given because the literal starts with a NUL: one NUL plus the seven letters of
  // "garbage" make 8. Without it the string would end at the NUL and be empty.
  auto file = dir.Write("trailing.json", content.str() + std::string("\0garbage", 8));
  ValidateRun run = Validate(file);
  EXPECT_EQ(run.code, 2) << run.out;
  // The line number is left open, since it depends on how long the shipped database is.
  EXPECT_NE(run.err.find("cannot read " + file.string() + ": a NUL byte at line "),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace tw::app

namespace tw::app {
namespace {

ValidateRun ValidateAsJson(const std::filesystem::path& file) {
  std::ostringstream out, err;
  int code = RunValidate(file.string(), test_support::kShippedDocument, out, err, true);
  return {code, out.str(), err.str()};
}

// The JSON form names the same problems; a clean database adds its board as the battle's road
// search finds it: each entrance's route runs step by step down to an exit.
TEST(ValidateCommand, TheJsonFormGivesTheProblemsAndTheBoardsRoads) {
  ValidateRun clean = ValidateAsJson(test_support::ShippedDatabase());
  ASSERT_EQ(clean.code, 0) << clean.out << clean.err;
  // Parsing throws on stray text around the document, so this also shows that out holds one JSON
  // value and nothing else.
  const auto report = nlohmann::ordered_json::parse(clean.out);
  EXPECT_TRUE(report["problems"].empty());
  const auto& board = report["board"];
  ASSERT_TRUE(board.is_object()) << clean.out;
  const int columns = board["columns"];
  const auto& tiles = board["tiles"];
  // Tiles form one flat array of columns × rows entries, and the route entries below are indices
  // into it.
  ASSERT_EQ(tiles.size(), static_cast<size_t>(columns) * board["rows"].get<size_t>());
  ASSERT_FALSE(board["entrances"].empty());
  for (const auto& entrance : board["entrances"]) {
    const auto& route = entrance["route"];
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), entrance["tile"]);
    EXPECT_EQ(tiles[route.back().get<size_t>()]["role"], "Destination");
    for (size_t step = 0; step < route.size(); ++step) {
      const auto& tile = tiles[route[step].get<size_t>()];
      // Distance counts the steps left: a route of 5 tiles must read 4, 3, 2, 1, 0.
      EXPECT_EQ(tile["distance"], route.size() - 1 - step) << "step " << step;
      if (step == 0) continue;
      const int from = route[step - 1], to = route[step];
      // Indexed by the tile's direction, 0 to 3. With 8 columns, tile 10 leads to 18 for direction
      // 0 and to 9 for direction 3, so rows are numbered from south to north.
      const int offsets[] = {columns, 1, -columns, -1};  // north, east, south, west
      EXPECT_EQ(to - from, offsets[tiles[static_cast<size_t>(from)]["direction"].get<int>()]);
    }
  }
  for (const auto& exit : board["card_exits"])
    for (const auto& length : exit["route_lengths"])
      EXPECT_LT(length.get<size_t>(), board["entrances"][0]["route"].size())
          << "a card's exit shortens the road";

  platform::testing::ScratchDir dir;
  nlohmann::ordered_json root = test_support::ReadJsonFile(test_support::ShippedDatabase());
  // A single edit, so exactly one problem is expected; 4242 must name no enemy.
  root[test_support::kShippedDocument]["Waves"][0]["enemy_def_id"] = 4242;
  auto file = dir.path() / "broken.json";
  std::ofstream(file) << root.dump();
  ValidateRun broken = ValidateAsJson(file);
  EXPECT_EQ(broken.code, 1);
  const auto brokenReport = nlohmann::ordered_json::parse(broken.out);
  ASSERT_EQ(brokenReport["problems"].size(), 1u);
  EXPECT_EQ(brokenReport["problems"][0]["path"],
            "/" + test_support::kShippedDocument + "/Waves/0/enemy_def_id");
  // With a problem present the board is null, even when the fault is only a wave's enemy id.
  EXPECT_TRUE(brokenReport["board"].is_null());
}

}  // namespace
}  // namespace tw::app

namespace tw::app {
namespace {

// The curves a content tool reads are the game's own numbers: the gold of the shipped first
// enemy at stage 3 with 31 stages reached is what the battle credits there.
TEST(ValidateCommand, TheJsonFormsCurvesAreTheGamesOwnNumbers) {
  std::ostringstream out, err;
  // Four stages give four gold entries, so stage 3 is at index 2 below; the 31 feeds the bonus.
  int code = RunValidate(test_support::ShippedDatabase().string(), test_support::kShippedDocument,
                         out, err, true, {.stages = 4, .sumOfMaxStages = 31});
  ASSERT_EQ(code, 0) << out.str() << err.str();
  // Plain auto copies the curves out, so they outlive the temporary document they were parsed
  // into.
  const auto curves = nlohmann::ordered_json::parse(out.str())["curves"];
  const auto shipped = test_support::ReadJsonFile(test_support::ShippedDatabase());
  const auto& lists = shipped[std::string(test_support::kShippedDocument)];
  const auto& enemy = lists["Enemies"][0];
  const auto& gold = curves["enemies"][std::to_string(enemy["def_id"].get<int>())]["gold"];
  ASSERT_EQ(gold.size(), 4u);
  // ceil((31 / 100 + 1) × base × 3) in single precision.
  const float bonus = 31.0f / 100.0f + 1.0f;
  // With a base of 10 this is 30, and 1.31 × 30 = 39.3 is rounded up to 40 gold.
  const float perStage = static_cast<float>(enemy["gold_drop_base"].get<int>() * 3);
  EXPECT_EQ(gold[2].get<int>(), static_cast<int>(std::ceil(bonus * perStage)));
  // The level and hero tables have lengths of their own, which do not follow the 4 stages asked
  // for.
  EXPECT_EQ(curves["levels"]["step_cost"].size(), 5000u);
  EXPECT_EQ(curves["levels"]["damage_factor"][0].get<float>(), 1.0f) << "F × 1 at level 1";
  for (const auto& hero : lists["Heroes"])
    EXPECT_EQ(curves["hero_damage"][std::to_string(hero["def_id"].get<int>())].size(), 100u);
}

}  // namespace
}  // namespace tw::app
