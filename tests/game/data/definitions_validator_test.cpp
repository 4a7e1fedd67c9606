// The definitions check: one fault per fixture, each reported once with its path; a whole
// database file; and the content the game ships.
#include "game/data/definitions_validator.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "definitions_fixture.hpp"
#include "engine/log.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game::testing {
namespace {

// A small sound board of 4 × 1: entrance, hero slot, grass (an exit may be placed on it), exit.
Json SoundDefinitions() {
  auto placement = [](int x, int object) {
    return Record<PlanPlacementDefinition>(
        {{"def_id", x + 1}, {"x", x}, {"y", 0}, {"plan_object_def_id", object}});
  };
  auto function = [](std::string stat, std::string x) {
    return Record<LevelFunctionDefinition>(
        {{"stat", stat}, {"x", x}, {"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}});
  };
  return {
      {"Gameplans", {Record<GameplanDefinition>({{"def_id", 1}, {"size_x", 4}, {"size_y", 1}})}},
      {"Plan_placements", {placement(0, 1), placement(1, 3), placement(2, 4), placement(3, 2)}},
      {"Plan_objects",
       {Record<PlanObjectDefinition>({{"def_id", 1}, {"ae_type", "entrance"}}),
        Record<PlanObjectDefinition>(
            {{"def_id", 3}, {"ae_type", "hero_slot"}, {"ae_id", 1}, {"is_blocker", 1}}),
        Record<PlanObjectDefinition>({{"def_id", 4}, {"asset_name", "grass"}}),
        Record<PlanObjectDefinition>(
            {{"def_id", 2}, {"ae_type", "exit"}, {"is_placeable_on_id", "4"}})}},
      {"Stages",
       {Record<StageDefinition>({{"def_id", 1}, {"waves", "10"}, {"next_stage_def_id", 1}})}},
      {"Waves",
       {Record<SequenceDefinition>(
           {{"def_id", 1}, {"wawe_id", 10}, {"enemy_def_id", 1}, {"amount", 2}, {"cooldown", 1}})}},
      {"Enemies", {Record<EnemyDefinition>({{"def_id", 1}, {"hp_base", 5}})}},
      {"Heroes", {Record<HeroDefinition>({{"def_id", 1}, {"name", "Aria"}})}},
      {"Hero_items",
       {Record<HeroItemDefinition>({{"def_id", 1}, {"hero_name", "Aria"}, {"item_slot", 1}})}},
      {"Level_functions",
       {function("damage", "hero_level"), function("enemy_HP", "stage"),
        function("hero_upgrade_cost", "hero_level")}},
      {"Chests", Json::array()},
      {"Currencies", {Record<CurrencyDefinition>({{"def_id", 1}, {"name", "gems"}})}},
      {"Price_categories",
       {Record<PriceCategoryDefinition>({{"def_id", 1}, {"name", "gems_small"}})}},
      {"Shop_items", {Record<ShopItemDefinition>({{"def_id", 1}, {"price_id", 1}})}},
      {"Packs", Json::array()},
      {"Constants", Json::array()},
  };
}

struct FaultCase {
  std::string name;
  std::function<void(Json&)> fault;
  std::string path;  // empty: no problem expected
  std::string messageFragment;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class OneFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(OneFault, IsReportedOnceWithItsPath) {
  Json definitions = SoundDefinitions();
  GetParam().fault(definitions);
  const engine::log::Level threshold = engine::log::Threshold();
  std::vector<DefinitionProblem> problems = ValidateDefinitions(definitions);
  EXPECT_EQ(engine::log::Threshold(), threshold);
  if (GetParam().path.empty()) {
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : ToString(problems[0]));
    return;
  }
  ASSERT_EQ(problems.size(), 1u) << [&] {
    std::string all;
    for (const auto& p : problems) all += ToString(p) + "\n";
    return all;
  }();
  EXPECT_EQ(problems[0].path, GetParam().path);
  EXPECT_NE(problems[0].message.find(GetParam().messageFragment), std::string::npos)
      << problems[0].message;
}

const FaultCase kFaults[] = {
    {"Sound", [](Json&) {}, "", ""},
    {"NullFieldKeepsItsInitialValue", [](Json& d) { d["Heroes"][0]["cls"] = nullptr; }, "", ""},
    {"MissingKey", [](Json& d) { d["Heroes"][0].erase("skill_id"); }, "/Heroes/0",
     "missing key \"skill_id\"; the whole list is left unbound"},
    {"UnconvertibleField", [](Json& d) { d["Heroes"][0]["damage_base"] = "strong"; },
     "/Heroes/0/damage_base", "the field keeps its initial value"},
    {"IntegerFieldWithFraction", [](Json& d) { d["Enemies"][0]["gold_drop_base"] = "1.5"; },
     "/Enemies/0/gold_drop_base", "1.5"},
    {"ListIsAnObject",
     [](Json& d) {
       d["Heroes"] = {{"a", 1}};
     },
     "/Heroes", "must be a list of records, found object"},
    {"ListIsNull", [](Json& d) { d["Enemies"] = nullptr; }, "/Enemies", "found null"},
    {"RecordIsNotAnObject", [](Json& d) { d["Currencies"][0] = 5; }, "/Currencies/0",
     "must be a record"},
    {"RecordIsNull", [](Json& d) { d["Currencies"][0] = nullptr; }, "/Currencies/0",
     "must be a record"},
    {"MissingList", [](Json& d) { d.erase("Chests"); }, "/Chests", "the list is missing"},
    {"UnknownList", [](Json& d) { d["Heros"] = Json::array(); }, "/Heros",
     "is not a list of the definitions"},
    {"PlacementOutsideTheBoard",
     [](Json& d) {
       d["Plan_placements"].push_back(
           Record<PlanPlacementDefinition>({{"x", 9}, {"y", 0}, {"plan_object_def_id", 4}}));
     },
     "/Plan_placements/4", "x 9, y 0 lies outside gameplan 1 of 4 x 1"},
    {"PlacementBelowTheBoard",
     [](Json& d) {
       d["Plan_placements"].push_back(
           Record<PlanPlacementDefinition>({{"x", 0}, {"y", -1}, {"plan_object_def_id", 4}}));
     },
     "/Plan_placements/4", "x 0, y -1 lies outside"},
    {"CellWithoutPlanObject", [](Json& d) { d["Plan_placements"].erase(2); }, "/Gameplans/0",
     "cell x 2, y 0 has no plan object"},
    {"DoubledCell",
     [](Json& d) {
       d["Plan_placements"].push_back(
           Record<PlanPlacementDefinition>({{"x", 0}, {"y", 0}, {"plan_object_def_id", 4}}));
     },
     "/Plan_placements/4", "cell x 0, y 0 already holds placement 0"},
    {"UnknownPlanObject", [](Json& d) { d["Plan_placements"][0]["plan_object_def_id"] = 99; },
     "/Plan_placements/0/plan_object_def_id", "names no plan object (id 99)"},
    {"BoardOfSizeZero", [](Json& d) { d["Gameplans"][0]["size_x"] = 0; }, "/Gameplans/0",
     "has size 0 x 1"},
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
    {"ShopItemWithoutStorePrice", [](Json& d) { d["Shop_items"][0]["price_id"] = 0; }, "", ""},
    {"HeroItemOfNoHero", [](Json& d) { d["Hero_items"][0]["hero_name"] = "Nobody"; },
     "/Hero_items/0/hero_name", "names no hero (\"Nobody\")"},
    {"TwoItemsInOneSlot",
     [](Json& d) {
       d["Hero_items"].push_back(
           Record<HeroItemDefinition>({{"def_id", 2}, {"hero_name", "Aria"}, {"item_slot", 1}}));
     },
     "/Hero_items/1/item_slot", "already has item 0 in slot 1"},
    {"DuplicateId",
     [](Json& d) {
       d["Heroes"].push_back(Record<HeroDefinition>({{"def_id", 1}, {"name", "Bea"}}));
     },
     "/Heroes/1/def_id", "lookups never find this one"},
};

INSTANTIATE_TEST_SUITE_P(DefinitionsValidator, OneFault, ::testing::ValuesIn(kFaults),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(DefinitionsValidator, ANodeThatIsNotAnObjectIsOneProblemAtTheRoot) {
  auto problems = ValidateDefinitions(Json::array());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, "");
  EXPECT_EQ(ToString(problems[0]).substr(0, 3), "/: ");
}

TEST(DefinitionsValidator, DatabasePathsStartAtTheRoot) {
  const std::string id = "tw1-definitions-main-00000000000000000000000";
  Json definitions = SoundDefinitions();
  definitions["Heroes"][0]["slot"] = "first";
  Json root = {{"Config", {{"App_Version", "1.0.0"}}}, {id, definitions}};
  auto problems = ValidateDatabase(root, id);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, "/" + id + "/Heroes/0/slot");

  auto missing = ValidateDatabase(Json{{"Config", Json::object()}}, id);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].message, "has no definitions node \"" + id + "\"");
  EXPECT_EQ(ValidateDatabase(Json("text"), id).size(), 1u);
}

// The source tree: TW_SOURCE_DIR when the runner sets it, else four folders above this file.
std::filesystem::path SourceDir() {
  if (const char* source = std::getenv("TW_SOURCE_DIR")) return source;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

class ValidatorFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    return scratch.Write(name, text);
  }
  platform::testing::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
};

TEST_F(ValidatorFileTest, ReadsADatabaseOrABareDefinitionsNode) {
  const std::string id(DefinitionData::kDefaultDocumentId);
  Json definitions = SoundDefinitions();
  definitions["Waves"][0]["enemy_def_id"] = 8;
  auto database = ValidateDefinitionsFile(Write("db.json", Json{{id, definitions}}.dump()), id);
  ASSERT_EQ(database.size(), 1u);
  EXPECT_EQ(database[0].path, "/" + id + "/Waves/0/enemy_def_id");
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
  const Case cases[] = {
      {dir / "absent.json", "cannot read"},
      {Write("broken.json", "{\"Heroes\": ["), "is not valid JSON"},
      {Write("other.json", "{\"Config\": {}}"), "holds neither a database"},
      {Write("list.json", "[1, 2]"), "holds neither a database"},
  };
  for (const Case& c : cases) {
    auto problems = ValidateDefinitionsFile(c.file, id);
    ASSERT_EQ(problems.size(), 1u) << c.file;
    EXPECT_EQ(problems[0].path, "");
    EXPECT_NE(problems[0].message.find(c.fragment), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[0].message.find(c.file.string()), std::string::npos) << problems[0].message;
  }
}

TEST(DefinitionsValidator, TheShippedContentIsClean) {
  const std::filesystem::path path = SourceDir() / "content" / "database.json";
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  Json root = test_support::ReadJsonFile(path);
  std::string all;
  for (const auto& problem : ValidateDatabase(root, DefinitionData::kDefaultDocumentId))
    all += ToString(problem) + "\n";
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace tw::game::testing
