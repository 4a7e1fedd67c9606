// The definitions check: one fault per fixture, each reported once with its path; a whole
// database file; and the content the game ships.
#include "game/data/definitions_validator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "definitions_fixture.hpp"
#include "engine/log.hpp"
#include "game/data/definitions_file_check.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game::testing {
namespace {

// One edit to a sound document and the single problem it must cause. The name becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct FaultCase {
  std::string name;
  std::function<void(Json&)> fault;
  std::string path;  // empty: no problem expected
  // Matched as a part of the message, so the rest of the wording may change freely.
  std::string messageFragment;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class OneFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(OneFault, IsReportedOnceWithItsPath) {
  // Built anew for each case, so one edit cannot leak into the next.
  Json definitions = SoundDefinitions();
  GetParam().fault(definitions);
  // Compared again after the check, which must leave the log threshold as it found it, also when
  // it reports problems.
  const engine::log::Level threshold = engine::log::Threshold();
  std::vector<DefinitionProblem> problems = ValidateDefinitions(definitions);
  EXPECT_EQ(engine::log::Threshold(), threshold);
  if (GetParam().path.empty()) {
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : ToString(problems[0]));
    return;
  }
  // Exactly one problem is demanded, so a fault must not set off follow-up reports elsewhere. The
  // assertion also ends the test before problems[0] is read from an empty list; on a failure the
  // lambda lists everything that was found.
  ASSERT_EQ(problems.size(), 1u) << [&] {
    std::string all;
    for (const auto& p : problems) all += ToString(p) + "\n";
    return all;
  }();
  EXPECT_EQ(problems[0].path, GetParam().path);
  EXPECT_NE(problems[0].message.find(GetParam().messageFragment), std::string::npos)
      << problems[0].message;
}

// Indices follow the order in SoundDefinitions. Placement i lies at x = i % 4, y = i / 4, so index
// 5 is the hero slot at x 1, y 1. Plan_objects holds entrance (id 1), hero slot (id 3), grass (id
// 4), exit (id 2) and rock (id 5) at 0 to 4, so index 3 is the exit although its id is 2. An edit
// that would break a second rule as well has to repair that rule, since each case allows one
// problem.
const FaultCase kFaults[] = {
    {"Sound", [](Json&) {}, "", ""},
    {"NullTextField", [](Json& d) { d["Plan_objects"][0]["ae_trigger"] = nullptr; },
     "/Plan_objects/0/ae_trigger", "null: a hosted database drops it"},
    {"NullNumberField", [](Json& d) { d["Waves"][0]["cooldown"] = nullptr; }, "/Waves/0/cooldown",
     "would reach the game without this key"},
    {"NullId", [](Json& d) { d["Currencies"][0]["def_id"] = nullptr; }, "/Currencies/0/def_id",
     "null"},
    {"MissingKey", [](Json& d) { d["Heroes"][0].erase("skill_id"); }, "/Heroes/0",
     "missing key \"skill_id\"; the whole list is left unbound"},
    {"UnknownField", [](Json& d) { d["Heroes"][0]["skil_id"] = 3; }, "/Heroes/0/skil_id",
     "is not a field of HeroDefinition and is ignored"},
    {"UnconvertibleField", [](Json& d) { d["Heroes"][0]["damage_base"] = "strong"; },
     "/Heroes/0/damage_base", "the field keeps its initial value"},
    {"IntegerFieldWithFraction", [](Json& d) { d["Enemies"][0]["gold_drop_base"] = "1.5"; },
     "/Enemies/0/gold_drop_base", "1.5"},
    {"ListIsAnObject",
     [](Json& d) {
       // A braced pair that starts with a string becomes a JSON object, so the list turns into
       // {"a": 1}.
       d["Heroes"] = {{"a", 1}};
     },
     "/Heroes", "cannot be bound: found tw::common::Snapshot where"},
    {"ListIsNull", [](Json& d) { d["Chests"] = nullptr; }, "/Chests", "is null"},
    {"RecordIsNotAnObject", [](Json& d) { d["Currencies"][0] = 5; }, "/Currencies/0",
     "must be a record"},
    {"RecordIsNull", [](Json& d) { d["Currencies"][0] = nullptr; }, "/Currencies/0",
     "must be a record"},
    {"MissingList", [](Json& d) { d.erase("Chests"); }, "/Chests", "the list is missing"},
    {"UnknownList", [](Json& d) { d["Heros"] = Json::array(); }, "/Heros",
     "is not a field of DefinitionData and is ignored"},
    {"PlacementOutsideTheBoard",
     [](Json& d) {
       // The sound board has placements 0 to 7, so an appended one is record 8. The board is 4
       // wide, so x may run from 0 to 3.
       d["Plan_placements"].push_back(
           Record<PlanPlacementDefinition>({{"x", 9}, {"y", 0}, {"plan_object_def_id", 4}}));
     },
     "/Plan_placements/8", "x 9, y 0 lies outside gameplan 1 of 4 x 2"},
    {"PlacementBelowTheBoard",
     [](Json& d) {
       // The lower bound has its own case: y -1 is outside although it is below the board's height
       // of 2.
       d["Plan_placements"].push_back(
           Record<PlanPlacementDefinition>({{"x", 0}, {"y", -1}, {"plan_object_def_id", 4}}));
     },
     "/Plan_placements/8", "x 0, y -1 lies outside"},
    {"CellWithoutPlanObject", [](Json& d) { d["Plan_placements"].erase(2); }, "/Gameplans/0",
     "cell x 2, y 0 has no plan object"},
    {"DoubledCell",
     [](Json& d) {
       // Cell 0, 0 already belongs to placement 0, the entrance. The later record is the one
       // reported, and the message names the earlier.
       d["Plan_placements"].push_back(
           Record<PlanPlacementDefinition>({{"x", 0}, {"y", 0}, {"plan_object_def_id", 4}}));
     },
     "/Plan_placements/8", "cell x 0, y 0 already holds placement 0"},
    {"UnknownPlanObject", [](Json& d) { d["Plan_placements"][0]["plan_object_def_id"] = 99; },
     "/Plan_placements/0/plan_object_def_id", "names no plan object (id 99)"},
    {"BoardOfSizeZero", [](Json& d) { d["Gameplans"][0]["size_x"] = 0; }, "/Gameplans/0",
     "has size 0 x 2"},
    {"AbsurdBoard", [](Json& d) { d["Gameplans"][0]["size_y"] = 2000000; }, "/Gameplans/0",
     "has size 4 x 2000000"},
    {"NoGameplan", [](Json& d) { d["Gameplans"] = Json::array(); }, "/Gameplans",
     "no board can be built"},
    {"HeroSlotWithoutHero", [](Json& d) { d["Plan_objects"][1]["ae_id"] = 7; },
     "/Plan_objects/1/ae_id", "hero slot names no hero (id 7)"},
    {"PlaceableOnUnparsable", [](Json& d) { d["Plan_objects"][3]["is_placeable_on_id"] = "4,y"; },
     "/Plan_objects/3/is_placeable_on_id", "piece \"y\", which is not an integer"},
    {"PlaceableOnUnknown", [](Json& d) { d["Plan_objects"][3]["is_placeable_on_id"] = "4,8"; },
     "/Plan_objects/3/is_placeable_on_id", "names no plan object (id 8)"},
    {"NextStageUnknown", [](Json& d) { d["Stages"][0]["next_stage_def_id"] = 5; },
     "/Stages/0/next_stage_def_id", "names no stage (id 5)"},
    {"WaveWithoutSequences", [](Json& d) { d["Stages"][0]["waves"] = "10,20"; }, "/Stages/0/waves",
     "wave 20 has no sequences"},
    {"WavesUnparsable", [](Json& d) { d["Stages"][0]["waves"] = "10,x"; }, "/Stages/0/waves",
     "piece \"x\", which is not a wave id"},
    {"WavesEmpty", [](Json& d) { d["Stages"][0]["waves"] = ""; }, "/Stages/0/waves", "is empty"},
    {"SequenceEnemyUnknown", [](Json& d) { d["Waves"][0]["enemy_def_id"] = 3; },
     "/Waves/0/enemy_def_id", "names no enemy (id 3)"},
    {"NoDamageFunction", [](Json& d) { d["Level_functions"].erase(0); }, "/Level_functions",
     "no level function \"damage\""},
    {"NoEnemyHpFunction", [](Json& d) { d["Level_functions"].erase(1); }, "/Level_functions",
     "no level function \"enemy_HP\""},
    {"NoUpgradeCostFunction", [](Json& d) { d["Level_functions"].erase(2); }, "/Level_functions",
     "no level function \"hero_upgrade_cost\""},
    {"SecondFunctionOfAStat",
     [](Json& d) { d["Level_functions"].push_back(d["Level_functions"][0]); },
     "/Level_functions/3/stat", "this one is never used"},
    {"ShopItemPriceUnknown", [](Json& d) { d["Shop_items"][0]["price_id"] = 2; },
     "/Shop_items/0/price_id", "names no price category (id 2)"},
    {"RewardedVideoWithACooldown",
     [](Json& d) {
       // Price id 0 names no price category and is accepted as a rewarded video, provided the
       // cool-down is above 0. The next case leaves the cool-down at 0 and is reported at that
       // field, not at the price.
       d["Shop_items"][0]["price_id"] = 0;
       d["Shop_items"][0]["cooldown"] = 60;
     },
     "", ""},
    {"RewardedVideoWithoutACooldown", [](Json& d) { d["Shop_items"][0]["price_id"] = 0; },
     "/Shop_items/0/cooldown", "needs a cool-down above 0"},
    {"OfferOfNothing", [](Json& d) { d["Shop_items"][0]["reward_amount"] = 0; },
     "/Shop_items/0/reward_amount", "must be above 0"},
    {"ProductIdTwice",
     [](Json& d) {
       // The record gets an id of its own, so the repeated name is its only fault.
       d["Price_categories"].push_back(
           Record<PriceCategoryDefinition>({{"def_id", 2}, {"name", "gems_small"}}));
     },
     "/Price_categories/1/name", "product id \"gems_small\" is already the name of record 0"},
    {"HeroItemOfNoHero",
     [](Json& d) {
       // The id is new and the price above 0, which leaves the unknown hero name as the only
       // fault.
       d["Hero_items"].push_back(Record<HeroItemDefinition>(
           {{"def_id", 2}, {"hero_name", "Nobody"}, {"item_slot", 1}, {"levelup_gem_price", 5}}));
     },
     "/Hero_items/1/hero_name", "names no hero (\"Nobody\")"},
    {"TwoItemsInOneSlot",
     [](Json& d) {
       // Same hero and same slot as item 0, but a new id, so only the slot clashes.
       d["Hero_items"].push_back(Record<HeroItemDefinition>(
           {{"def_id", 2}, {"hero_name", "Aria"}, {"item_slot", 1}, {"levelup_gem_price", 5}}));
     },
     "/Hero_items/1/item_slot", "already has item 0 in slot 1"},
    // The board's routes.
    {"NoExit", [](Json& d) { d["Plan_placements"][3]["plan_object_def_id"] = 4; }, "/Gameplans/0",
     "has no exit"},
    {"NoEntrance", [](Json& d) { d["Plan_placements"][0]["plan_object_def_id"] = 4; },
     "/Gameplans/0", "has no entrance"},
    {"EntranceWalledIn", [](Json& d) { d["Plan_placements"][1]["plan_object_def_id"] = 5; },
     "/Gameplans/0", "3 tiles reach no exit: (0, 0), (0, 1), (1, 1)"},
    {"HeroSlotAwayFromTheRoad",
     [](Json& d) {
       // The exit moves next to the entrance; the hero slot to the far top corner.
       d["Plan_placements"][1]["plan_object_def_id"] = 2;
       // With the exit at x 1, y 0, the former exit cell turns to grass. The grass at x 2 and x 3
       // now lies beyond the exit, off the way that enemies take.
       d["Plan_placements"][3]["plan_object_def_id"] = 4;
       // Index 5 is x 1, y 1, the old place of the hero slot, which becomes rock.
       d["Plan_placements"][5]["plan_object_def_id"] = 5;
       // Index 7 is x 3, y 1. The slot stands directly above the grass at x 3, y 0 and is still
       // reported, so touching walkable ground is not enough: the tile has to belong to the road.
       d["Plan_placements"][7]["plan_object_def_id"] = 3;
     },
     "/Plan_placements/7", "the hero slot at x 3, y 1 touches no road tile"},
    {"CardExitOntoTheEntrance", [](Json& d) { d["Plan_objects"][3]["is_placeable_on_id"] = "1"; },
     "/Plan_objects/3/is_placeable_on_id", "drop cell x 0, y 0 holds an entrance"},
    {"CardExitOntoAnObjectOnNoCell",
     [](Json& d) {
       // Object 6 is defined, so the reference itself is valid, but no placement uses it and the
       // card would have nowhere to go. An id that is not defined at all is the PlaceableOnUnknown
       // case.
       d["Plan_objects"].push_back(Record<PlanObjectDefinition>({{"def_id", 6}}));
       d["Plan_objects"][3]["is_placeable_on_id"] = "6";
     },
     "/Plan_objects/3/is_placeable_on_id", "plan object 6 stands on no cell"},
    // Values the game cannot play with.
    {"NegativeHitPoints", [](Json& d) { d["Enemies"][0]["hp_base"] = -5; }, "/Enemies/0/hp_base",
     "is -5; must be above 0"},
    {"StandingEnemy", [](Json& d) { d["Enemies"][0]["speed"] = 0; }, "/Enemies/0/speed",
     "must be above 0"},
    {"HeroWithoutReach", [](Json& d) { d["Heroes"][0]["attack_range"] = 0; },
     "/Heroes/0/attack_range", "must be at least 1"},
    {"CriticalChanceAboveOne", [](Json& d) { d["Heroes"][0]["critical_chance"] = 1.5; },
     "/Heroes/0/critical_chance", "from 0 to 1"},
    {"UnknownHeroType", [](Json& d) { d["Heroes"][0]["type"] = "flying"; }, "/Heroes/0/type",
     "is \"flying\"; must be \"melee\" or \"ranged\""},
    {"UnknownHeroClass", [](Json& d) { d["Heroes"][0]["cls"] = "bard"; }, "/Heroes/0/cls",
     "is not a hero class"},
    {"NegativeAmount", [](Json& d) { d["Waves"][0]["amount"] = -1; }, "/Waves/0/amount",
     "must not be negative"},
    {"NegativeCooldown", [](Json& d) { d["Waves"][0]["cooldown"] = -0.5; }, "/Waves/0/cooldown",
     "must not be negative"},
    {"NegativeGemReward", [](Json& d) { d["Stages"][0]["gem_reward"] = -3; },
     "/Stages/0/gem_reward", "must not be negative"},
    {"FreeItemLevel", [](Json& d) { d["Hero_items"][0]["levelup_gem_price"] = 0; },
     "/Hero_items/0/levelup_gem_price", "must be above 0"},
    {"DescriptionWithAnotherPlaceholder",
     [](Json& d) { d["Hero_items"][0]["item_description"] = "{1}'s staff"; },
     "/Hero_items/0/item_description", "its only placeholder may be {0}"},
    {"HeroWithoutABattleItem", [](Json& d) { d["Hero_items"][0]["item_slot"] = 2; },
     "/Heroes/0/name", "has no item in slot 1"},
    {"DamageOverStages", [](Json& d) { d["Level_functions"][0]["x"] = "stage"; },
     "/Level_functions/0/x", "must run over \"hero_level\""},
    {"NoStageOne",
     [](Json& d) {
       // The stage's link to the next stage moves along with its id. Left at 1, it would name a
       // stage that no longer exists and add a second problem.
       d["Stages"][0]["def_id"] = 2;
       d["Stages"][0]["next_stage_def_id"] = 2;
     },
     "/Stages", "has no stage 1"},
    {"NoGameplanOne", [](Json& d) { d["Gameplans"][0]["def_id"] = 2; }, "/Gameplans",
     "has no gameplan 1"},
    {"DuplicateId",
     [](Json& d) {
       // The later of the two records is reported, in line with the registry, where the first
       // record with an id wins.
       d["Currencies"].push_back(Record<CurrencyDefinition>({{"def_id", 1}, {"name", "coins"}}));
     },
     "/Currencies/1/def_id", "lookups never find this one"},
};

// Names each test after its case, so a failure reads as the fault and not as an index.
INSTANTIATE_TEST_SUITE_P(DefinitionsValidator, OneFault, ::testing::ValuesIn(kFaults),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Found by fuzzing: a field nested deeper than the binding reads escaped the check as an
// exception instead of being reported.
TEST(DefinitionsValidator, AFieldNestedTooDeeplyIsReportedAtItsPath) {
  Json definitions = SoundDefinitions();
  Json deep = Json::array();
  // Each pass wraps the previous value in one more array, which makes 301 levels in the end.
  // Moving it in avoids copying the whole nest on every pass.
  for (int i = 0; i < 300; ++i) deep = Json::array({std::move(deep)});
  definitions["Plan_objects"][0]["ae_trigger"] = std::move(deep);
  std::vector<DefinitionProblem> problems;
  // The check must turn the binding's exception into a problem, so anything thrown out of it fails
  // the test here.
  ASSERT_NO_THROW(problems = ValidateDefinitions(definitions));
  // Unlike the table above, this test does not limit the number of problems; it only requires one
  // at the field's own path.
  auto atField = std::find_if(problems.begin(), problems.end(), [](const auto& problem) {
    return problem.path == "/Plan_objects/0/ae_trigger";
  });
  ASSERT_NE(atField, problems.end());
  EXPECT_NE(atField->message.find("nesting deeper than"), std::string::npos) << atField->message;
}

// The check stops at the root here: it does not go on to report every list as missing.
TEST(DefinitionsValidator, ANodeThatIsNotAnObjectIsOneProblemAtTheRoot) {
  auto problems = ValidateDefinitions(Json::array());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, "");
  // The root's path is the empty text, which ToString shows as "/" so that the line does not begin
  // with a bare colon.
  EXPECT_EQ(ToString(problems[0]).substr(0, 3), "/: ");
}

TEST(DefinitionsValidator, DatabasePathsStartAtTheRoot) {
  const std::string id = "tw1-definitions-main-00000000000000000000000";
  Json definitions = SoundDefinitions();
  // The slot field cannot take this text. One known fault is enough to see how the path is put
  // together.
  definitions["Heroes"][0]["slot"] = "first";
  // The version entry is valid, so the faulty hero is the only thing left to report.
  Json root = {{"Config", {{"App_Version", "1.0.0"}}}, {id, definitions}};
  auto problems = ValidateDatabase(root, id);
  ASSERT_EQ(problems.size(), 1u);
  // The path begins with the name of the definitions node, followed by the path within the
  // definitions.
  EXPECT_EQ(problems[0].path, "/" + id + "/Heroes/0/slot");

  // Without the node there is one problem that names it, not one for each list it would have held.
  auto missing = ValidateDatabase(Json{{"Config", {{"App_Version", "1.0.0"}}}}, id);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].message, "has no definitions node \"" + id + "\"");
  // A root that is plain text is reported as one problem as well, not thrown as an exception.
  EXPECT_EQ(ValidateDatabase(Json("text"), id).size(), 1u);
}

// The definitions are sound in each case, so a reported problem can only come from the
// configuration.
TEST(DefinitionsValidator, TheConfigurationNeedsADottedVersion) {
  const std::string id = "tw1-definitions-main-00000000000000000000000";
  struct Case {
    Json config;  // null: no Config node
    std::string path, fragment;
  };
  // "12" passes, so a single number without a dot is enough. The number 1 fails because it is not
  // text; "1..0" and "1.0." fail on an empty piece, and "v1.0" on a piece that is not a number. A
  // missing Config is reported at /Config, an empty one at the key it lacks.
  const Case cases[] = {
      {{{"App_Version", "1.0.0"}}, "", ""},
      {{{"App_Version", "12"}}, "", ""},
      {Json(), "/Config", "start-up stops"},
      {Json::object(), "/Config/App_Version", "must be the dotted version text"},
      {{{"App_Version", 1}}, "/Config/App_Version", "must be the dotted version text"},
      {{{"App_Version", "1..0"}}, "/Config/App_Version", "\"1..0\" is not a dotted version"},
      {{{"App_Version", "1.0."}}, "/Config/App_Version", "is not a dotted version"},
      {{{"App_Version", "v1.0"}}, "/Config/App_Version", "is not a dotted version"},
      {{{"App_Version", ""}}, "/Config/App_Version", "is not a dotted version"},
  };
  for (const Case& c : cases) {
    Json root = {{id, SoundDefinitions()}};
    // A null config leaves the node out altogether, which is not the same document as one with
    // Config set to null.
    if (!c.config.is_null()) root["Config"] = c.config;
    auto problems = ValidateDatabase(root, id);
    if (c.path.empty()) {
      EXPECT_TRUE(problems.empty()) << c.config << ": " << ToString(problems.front());
      // An accepted version has no problem to look at, so the checks below must be skipped.
      continue;
    }
    // Ends the whole test at the first case with another count, because the next lines read
    // problems[0]; the streamed config tells which case it was.
    ASSERT_EQ(problems.size(), 1u) << c.config;
    EXPECT_EQ(problems[0].path, c.path) << c.config;
    EXPECT_NE(problems[0].message.find(c.fragment), std::string::npos) << problems[0].message;
  }
}

// The source tree: TW_SOURCE_DIR when the runner sets it, else four folders above this file.
std::filesystem::path SourceDir() {
  if (const char* source = std::getenv("TW_SOURCE_DIR")) return source;
  // The first step drops the file name and gives tests/game/data; the others lead through
  // tests/game and tests to the root. Moving this file to another depth would need a different
  // number of steps.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// Gives each test a scratch directory of its own, so the files of one test are not seen by
// another.
class ValidatorFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    return scratch.Write(name, text);
  }
  platform::testing::ScratchDir scratch;
  // Refers to the path inside scratch. Members are initialized in the order they are declared, so
  // this has to stay below scratch.
  const std::filesystem::path& dir = scratch.path();
};

TEST_F(ValidatorFileTest, ReadsADatabaseOrABareDefinitionsNode) {
  const std::string id(DefinitionData::kDefaultDocumentId);
  Json definitions = SoundDefinitions();
  // The only enemy has id 1, so id 8 is the single fault, and the same one in both files.
  definitions["Waves"][0]["enemy_def_id"] = 8;
  // The file may hold the whole database or just the definitions. The same fault is found either
  // way; only the start of the path differs, so that it fits the file at hand.
  auto database = ValidateDefinitionsFile(
      Write("db.json", Json{{"Config", {{"App_Version", "1.0.0"}}}, {id, definitions}}.dump()), id);
  ASSERT_EQ(database.size(), 1u);
  EXPECT_EQ(database[0].path, "/" + id + "/Waves/0/enemy_def_id");
  // Written with indentation, whereas the database above is compact, so both layouts are read.
  auto bare = ValidateDefinitionsFile(Write("defs.json", definitions.dump(2)), id);
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0].path, "/Waves/0/enemy_def_id");
}

TEST_F(ValidatorFileTest, AnUnreadableFileIsOneProblemNamingIt) {
  const std::string id(DefinitionData::kDefaultDocumentId);
  struct Case {
    std::filesystem::path file;
    std::string fragment;
  };
  // The first file is never written; the others are written while this array is being built. The
  // third is valid JSON but holds neither the definitions node nor a definitions list, and the
  // fourth is not even an object.
  const Case cases[] = {
      {dir / "absent.json", "cannot read"},
      {Write("broken.json", "{\"Heroes\": ["), "is not valid JSON"},
      {Write("other.json", "{\"Config\": {}}"), "holds neither a database"},
      {Write("list.json", "[1, 2]"), "holds neither a database"},
  };
  for (const Case& c : cases) {
    auto problems = ValidateDefinitionsFile(c.file, id);
    ASSERT_EQ(problems.size(), 1u) << c.file;
    // The problem concerns the file and not a place within it, so the path stays empty and the
    // message has to carry the file's name.
    EXPECT_EQ(problems[0].path, "");
    EXPECT_NE(problems[0].message.find(c.fragment), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[0].message.find(c.file.string()), std::string::npos) << problems[0].message;
  }
}

TEST(DefinitionsValidator, TheShippedContentIsClean) {
  const std::filesystem::path path = SourceDir() / "content" / "database.json";
  // Opened only to stop with the path in the message when the content is not found, before the
  // JSON is read.
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  Json root = test_support::ReadJsonFile(path);
  // All problems are gathered into one text, so a failed comparison prints the complete list at
  // once rather than only the first.
  std::string all;
  for (const auto& problem : ValidateDatabase(root, DefinitionData::kDefaultDocumentId))
    all += ToString(problem) + "\n";
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace tw::game::testing
