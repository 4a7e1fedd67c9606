// The save file as the game model writes and reads it: the exact text, partial and unreadable
// files, failed writes, and reset.
#include "game/model/save_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "game/model/game_model.hpp"
#include "model_test_support.hpp"

namespace tw::game::model_test {
namespace {

namespace fs = std::filesystem;
using engine::log::Level;
using namespace std::string_literals;

// A save as the format describes it: compact, keys in field order, gold as text.
const std::string kGoldenSave =
    R"({"current_board":1,"current_stage_def_id":14,"current_stage_index":9,)"
    R"("sum_of_max_stages_reached":23,"gold_amount":"123456789012345678901234567890",)"
    R"("gem_amount":57,"heroes":[{"defId":3,"level":12,"items":[{"defId":31,"level":2},)"
    R"({"defId":30,"level":5}]},{"defId":1,"level":4,"items":[]}]})";

// The fixture holds the data folder and the log capture, while the tests build their own
// ModelHost, because a save has to be on disk before InitializeModel reads it. The folder outlives
// a host, so two hosts made one after the other over it stand for a restart of the game.
class SaveFileTest : public ::testing::Test {
 protected:
  // This is the path for the default file name setting, to which the model adds ".data". A test
  // that changes filePath has to build its own path instead.
  fs::path SavePath() const { return dataDir.path() / "Zorbel_local.data"; }

  TempDataDir dataDir;
  engine::log::Capture capture;
};

TEST_F(SaveFileTest, AHandWrittenSaveLoadsAndIsWrittenBackByteForByte) {
  WriteText(SavePath(), kGoldenSave);
  ModelHost host{dataDir};
  host.InitializeModel();
  GameModel& model = *host.model;
  EXPECT_EQ(model.CurrentStageId(), 14);
  EXPECT_EQ(model.CurrentStageIndex(), 9);
  EXPECT_EQ(model.SumOfMaxStagesReached(), 23);
  // The amount has 30 digits, more than a 64-bit integer can hold, so the expected value is built
  // from text and not from a number literal.
  EXPECT_EQ(model.GoldAmount(), mpz_class("123456789012345678901234567890"));
  EXPECT_EQ(model.GemsAmount(), 57);
  EXPECT_EQ(model.GetHeroLevel(3), 12);
  EXPECT_EQ(model.GetHeroItemLevel(3, 30), 5);
  EXPECT_EQ(model.GetHeroLevel(1), 4);
  // With the loaded file gone, the text compared below can come from Save alone. Without this step
  // a Save that wrote nothing would still pass.
  fs::remove(SavePath());
  model.Save();
  EXPECT_EQ(ReadText(SavePath()), kGoldenSave);
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
  EXPECT_TRUE(dataDir.OtherFiles("Zorbel_local.data").empty());
}

// An item listed twice keeps its first place and its last level, as setting the levels one by
// one would; a long list (a save from a hostile source) loads whole.
TEST_F(SaveFileTest, ARepeatedItemKeepsItsFirstPlaceAndItsLastLevel) {
  std::string items = R"({"defId":31,"level":2},{"defId":30,"level":5},{"defId":31,"level":9})";
  // Ids 1000 to 20999 add 20,000 entries, none of which collides with 30 or 31, so item 31 stays
  // the one repeated item.
  for (int id = 1000; id < 21000; ++id)
    items += R"(,{"defId":)" + std::to_string(id) + R"(,"level":1})";
  WriteText(SavePath(), R"({"current_board":1,"current_stage_def_id":1,"current_stage_index":1,)"
                        R"("sum_of_max_stages_reached":0,"gold_amount":"0","gem_amount":0,)"
                        R"("heroes":[{"defId":3,"level":2,"items":[)" +
                            items + "]}]}");
  ModelHost host{dataDir};
  host.InitializeModel();
  GameModel& model = *host.model;
  EXPECT_EQ(model.GetHeroItemLevel(3, 31), 9);
  EXPECT_EQ(model.GetHeroItemLevel(3, 30), 5);
  EXPECT_EQ(model.GetHeroItemLevel(3, 20999), 1);
  const auto* hero = model.heros().Find(3);
  ASSERT_NE(hero, nullptr);
  // The 20,000 generated items plus 31 and 30 make 20,002. Keeping the second entry for 31 as an
  // item of its own would give 20,003.
  ASSERT_EQ(hero->items.size(), 20002u);
  EXPECT_EQ(hero->items[0]->defId, 31);
  EXPECT_EQ(hero->items[1]->defId, 30);
}

TEST_F(SaveFileTest, TheFileIsNamedAfterTheFilePathSetting) {
  ModelHost host{dataDir};
  // Set before InitializeModel, so that loading and saving both go by the new name.
  host.model->filePath = "slot_b";
  host.InitializeModel();
  host.model->Save();
  EXPECT_EQ(host.model->SaveFilePath(), dataDir.path() / "slot_b.data");
  EXPECT_TRUE(fs::exists(dataDir.path() / "slot_b.data"));
}

TEST_F(SaveFileTest, AFolderEndingInASeparatorGivesNoDoubledSlash) {
  ModelHost host{dataDir};
  engine::Application::SetPersistentDataPath(dataDir.path().string() + "/");
  // Compared as strings because fs::path equality goes element by element and takes "a//b" and
  // "a/b" for equal, which would let a doubled slash pass.
  EXPECT_EQ(host.model->SaveFilePath().string(), (dataDir.path() / "Zorbel_local.data").string());
}

// A new GameModelSave has six null hero slots, yet the model writes an empty array: the saved list
// holds the heroes the model has, and a fresh model has none.
TEST_F(SaveFileTest, ANewModelSavesTheNewRecordWithoutHeroes) {
  ModelHost host{dataDir};
  host.InitializeModel();
  host.model->Save();
  EXPECT_EQ(ReadText(SavePath()),
            R"({"current_board":1,"current_stage_def_id":1,"current_stage_index":1,)"
            R"("sum_of_max_stages_reached":0,"gold_amount":"0","gem_amount":0,"heroes":[]})");
}

TEST_F(SaveFileTest, NegativeGoldSavesWithAMinusAndReadsBackExactly) {
  {
    ModelHost host{dataDir};
    host.InitializeModel();
    // Each step fits in 32 bits but the sum, -6000000000, does not, so the total has to be kept,
    // written and read back at full size.
    for (int i = 0; i < 3; ++i) host.model->AddGold(-2000000000);
    host.model->Save();
  }
  EXPECT_NE(ReadText(SavePath()).find(R"("gold_amount":"-6000000000")"), std::string::npos);
  ModelHost reloaded{dataDir};
  reloaded.InitializeModel();
  EXPECT_EQ(reloaded.model->GoldAmount(), mpz_class("-6000000000"));
}

TEST_F(SaveFileTest, AHeroWithTwoItemsIsOneEntryWithItsItemsInBuyingOrder) {
  ModelHost host{dataDir};
  host.InitializeModel();
  // Hero 5 has not been set up before, so giving it an item also creates it at level 1. Item 52 is
  // set before 51, which shows that the saved order is the order of first setting and not that of
  // the ids.
  host.model->SetHeroItemLevel(5, 52, 1);
  host.model->SetHeroItemLevel(5, 51, 3);
  host.model->Save();
  EXPECT_NE(
      ReadText(SavePath())
          .find(
              R"("heroes":[{"defId":5,"level":1,"items":[{"defId":52,"level":1},{"defId":51,"level":3}]}])"),
      std::string::npos);
}

TEST_F(SaveFileTest, TheSavedRecordSharesNothingWithTheModel) {
  ModelHost host{dataDir};
  host.InitializeModel();
  host.model->SetHeroItemLevel(5, 52, 1);
  host.model->Save();
  // No Save follows this change, so the file must still say 1. The second host reads it while the
  // first one, now at level 9, is still alive.
  host.model->SetHeroItemLevel(5, 52, 9);
  ModelHost reloaded{dataDir};
  reloaded.InitializeModel();
  EXPECT_EQ(reloaded.model->GetHeroItemLevel(5, 52), 1);
}

TEST_F(SaveFileTest, AFileWithSomeKeysOnlyLeavesTheOthersAtTheNewRecordValues) {
  // The record has no future_key; it is skipped together with its nested value, without an error
  // and without the file being moved aside.
  WriteText(SavePath(), R"({"gem_amount":12,"future_key":{"x":[1,2]},"current_stage_index":4})");
  ModelHost host{dataDir};
  host.InitializeModel();
  GameModel& model = *host.model;
  EXPECT_EQ(model.GemsAmount(), 12);
  EXPECT_EQ(model.CurrentStageIndex(), 4);
  // The stage id stays at 1 although the file gives index 4: a key fills its own field, and a
  // missing one is not worked out from the others.
  EXPECT_EQ(model.CurrentStageId(), 1);
  EXPECT_EQ(model.SumOfMaxStagesReached(), 0);
  EXPECT_EQ(model.GoldAmount(), 0);
  EXPECT_EQ(model.heros().size(), 0u);
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
  EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(SaveFileTest, EmptyHeroAndItemEntriesRestoreNothing) {
  WriteText(SavePath(), R"({"heroes":[null,{},{"defId":2,"items":[null,{"level":3},{"defId":21}]},)"
                        R"({"defId":4,"level":6,"items":null}]})");
  ModelHost host{dataDir};
  std::vector<int32_t> changed;
  // Added before InitializeModel, because restoring the heroes raises HeroChanged during that
  // call.
  host.model->HeroChanged.Add([&](int32_t defId) { changed.push_back(defId); });
  host.InitializeModel();
  GameModel& model = *host.model;
  EXPECT_EQ(model.heros().size(), 2u);
  EXPECT_EQ(model.GetHeroLevel(2), 1);
  // Item 21 has no level in the file and is kept at level 0. The null item and the one without a
  // defId are dropped, which leaves one item in the list below.
  EXPECT_EQ(model.GetHeroItemLevel(2, 21), 0);
  EXPECT_EQ(model.heros().Find(2)->items.size(), 1u);
  EXPECT_EQ(model.GetHeroLevel(4), 6);
  // The order is that of the file. Hero 2, with one restored item, is announced twice, and hero 4,
  // without items, once; the null and the empty hero entry raise nothing.
  EXPECT_EQ(changed, (std::vector<int32_t>{2, 2, 4}));
}

TEST_F(SaveFileTest, ANewRecordHasSixEmptyHeroSlots) {
  GameModelSave save;
  EXPECT_EQ(save.heroes.size(), 6u);
  for (const auto& hero : save.heroes) EXPECT_EQ(hero, nullptr);
  EXPECT_EQ(save.reference(), "game_save");
  // Without a "heroes" key the six null slots of the new record stay. They do no harm on loading,
  // as null entries restore no hero.
  auto read = ReadSaveFileText(R"({"gem_amount":1})");
  EXPECT_EQ(read->heroes.size(), 6u);
}

TEST_F(SaveFileTest, AFileThatIsNotJsonIsKeptAsideAndTheModelStartsFresh) {
  const std::string garbage = "{\"gem_amount\":12,\"heroes\":[{\"defId\":3,";
  WriteText(SavePath(), garbage);
  ModelHost host{dataDir};
  host.InitializeModel();
  EXPECT_EQ(host.model->GemsAmount(), 0);
  EXPECT_EQ(host.model->CurrentStageIndex(), 1);
  EXPECT_EQ(capture.Count(Level::Error,
                          "Error while loading game save: " + SavePath().string() + ": not JSON: "),
            1);
  // The unreadable file is kept whole under a new name, and nothing sits at the save path.
  EXPECT_FALSE(fs::exists(SavePath()));
  std::vector<std::string> kept = dataDir.OtherFiles("Zorbel_local.data");
  ASSERT_EQ(kept.size(), 1u);
  // Searching backwards from position 0 can match at the very start only, so a result of 0 means
  // that the name begins with this prefix.
  EXPECT_EQ(kept[0].rfind("Zorbel_local.data.corrupt-", 0), 0u) << kept[0];
  EXPECT_EQ(ReadText(dataDir.path() / kept[0]), garbage);
  EXPECT_EQ(capture.Count(Level::Warning, kept[0]), 1);
  // The next save writes a fresh file and leaves the kept one alone.
  host.model->Save();
  EXPECT_TRUE(fs::exists(SavePath()));
  // The kept file is compared again after Save, since a save that reused its name would destroy
  // the one copy of the player's old data.
  EXPECT_EQ(ReadText(dataDir.path() / kept[0]), garbage);
}

struct UnreadableCase {
  // Becomes the last part of the test's name, where GoogleTest accepts no spaces or punctuation,
  // and has to differ from case to case.
  const char* name;
  // A std::string and not a char pointer, because one case holds a NUL byte in the middle and a
  // pointer would lose what follows it.
  std::string text;
  const char* message;  // the error line after its fixed prefix, or how it begins
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base next to the one from SaveFileTest.
class UnreadableSaveTest : public SaveFileTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsLoggedKeptAsideAndReplacedByTheNewRecord) {
  WriteText(SavePath(), GetParam().text);
  ModelHost host{dataDir};
  host.InitializeModel();
  const std::string line =
      "Error while loading game save: " + SavePath().string() + ": " + GetParam().message;
  std::vector<std::string> errors = capture.Texts(Level::Error);
  ASSERT_FALSE(errors.empty());
  // Matched from the start but not to the end, so a case can leave out the tail of the JSON
  // library's message. The ASSERT above keeps errors[0] from being read in an empty list.
  EXPECT_EQ(errors[0].rfind(line, 0), 0u) << errors[0];
  EXPECT_EQ(host.model->GemsAmount(), 0);
  EXPECT_EQ(host.model->GoldAmount(), 0);
  EXPECT_EQ(host.model->heros().size(), 0u);
  EXPECT_FALSE(fs::exists(SavePath()));
  ASSERT_EQ(dataDir.OtherFiles("Zorbel_local.data").size(), 1u);
  // The whole content is compared, including a NUL byte and what follows it, so keeping the file
  // aside must not go through a C string.
  EXPECT_EQ(ReadText(dataDir.path() / dataDir.OtherFiles("Zorbel_local.data")[0]), GetParam().text);
}

// Columns count from 1. The truncated text has 38 characters, so its error is at column 39, just
// past the end. The object {"gem_amount":12} takes 17, which puts the NUL byte at 18 and, after a
// space, the second object at 19. The s suffix keeps the bytes after the NUL in the string. 1e400
// is beyond the largest double, about 1.8e308, and makes the whole file unreadable even under a
// key the record does not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveTest,
    ::testing::Values(
        UnreadableCase{"NotAnObject", "[1,2]", "expected a JSON object, found array"},
        UnreadableCase{"Empty", "", "not JSON: parse error at line 1, column 1"},
        UnreadableCase{"Truncated", R"({"gem_amount":12,"heroes":[{"defId":3,)",
                       "not JSON: parse error at line 1, column 39"},
        UnreadableCase{"NulAndGarbageAfterTheObject", "{\"gem_amount\":12}\0garbage"s,
                       "not JSON: a NUL byte at line 1, column 18 is not JSON text"},
        UnreadableCase{"TextAfterTheObject", R"({"gem_amount":12} {"gem_amount":13})",
                       "not JSON: parse error at line 1, column 19"},
        UnreadableCase{
            "InvalidUtf8", "{\"gem_amount\":12,\"name\":\"\xff\"}",
            "not JSON: parse error at line 1, column 26: syntax error while parsing value - "
            "invalid string: ill-formed UTF-8 byte"},
        UnreadableCase{"NestedBeyondAnyLimit", std::string(100000, '[') + std::string(100000, ']'),
                       "expected a JSON object, found array"},
        UnreadableCase{"NumberBeyondADouble", R"({"future_key":1e400})",
                       "not JSON: number overflow parsing '1e400'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A readable save with one bad field: the rest of the progress is restored, the field starts
// from its new-record value, and the file is kept aside as it was.
struct BadFieldCase {
  const char* name;
  // A single "key":value member and not a whole file; the test puts it behind two good fields and
  // closes the object.
  const char* text;
  // Begins with the path to the value, such as heroes[1].items[0].level. Indexes count the entries
  // of the file, null ones included.
  const char* problem;  // the field and what is wrong with it
};

class BadFieldSaveTest : public SaveFileTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldSaveTest, CostsThatFieldOnlyAndIsLoggedAndKeptAside) {
  const std::string text =
      std::string(R"({"gem_amount":21,"current_stage_index":5,)") + GetParam().text + "}";
  WriteText(SavePath(), text);
  ModelHost host{dataDir};
  host.InitializeModel();
  // Compared with the complete list of errors, so a second complaint about the same file would
  // fail the test too.
  EXPECT_EQ(capture.Texts(Level::Error),
            std::vector<std::string>{"Error while loading game save: " + SavePath().string() +
                                     ": " + GetParam().problem + "; that field starts anew"});
  EXPECT_EQ(host.model->GemsAmount(), 21) << "the other fields are read";
  EXPECT_EQ(host.model->CurrentStageIndex(), 5);
  // A file with one bad field stays at the save path and a copy goes aside, whereas a file that
  // cannot be read at all is moved away. Both files must hold the original text here.
  EXPECT_EQ(ReadText(SavePath()), text) << "the readable progress stays where it was";
  std::vector<std::string> kept = dataDir.OtherFiles("Zorbel_local.data");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadText(dataDir.path() / kept[0]), text);
}

// 2147483648 is one more than a 32-bit integer can hold. GMP itself ignores spaces inside a number
// and would take "1 000" for 1000, so the text has to be checked before it is converted. An error
// costs the innermost value it concerns: a bad item level leaves the item and its hero in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldSaveTest,
    ::testing::Values(
        BadFieldCase{"BoardAsText", R"("current_board":"7")",
                     "current_board: expected a 32-bit integer, found string \"7\""},
        BadFieldCase{"SumWithAFraction", R"("sum_of_max_stages_reached":1.5)",
                     "sum_of_max_stages_reached: expected a 32-bit integer, found number 1.5"},
        BadFieldCase{"StageBeyond32Bits", R"("current_stage_def_id":2147483648)",
                     "current_stage_def_id: expected a 32-bit integer, found number 2147483648"},
        BadFieldCase{"GoldAsBoolean", R"("gold_amount":true)",
                     "gold_amount: expected a string, found boolean true"},
        BadFieldCase{"GoldNotAnInteger", R"("gold_amount":"12.5")",
                     "gold_amount: \"12.5\" is not a base-10 integer"},
        BadFieldCase{"GoldWithSpacesInside", R"("gold_amount":"1 000")",
                     "gold_amount: \"1 000\" is not a base-10 integer"},
        BadFieldCase{"GoldEmpty", R"("gold_amount":"")",
                     "gold_amount: \"\" is not a base-10 integer"},
        BadFieldCase{"GoldTwoSigns", R"("gold_amount":"+-3")",
                     "gold_amount: \"+-3\" is not a base-10 integer"},
        BadFieldCase{"HeroesNotAnArray", R"("heroes":{"defId":1})",
                     "heroes: expected an array, found object"},
        BadFieldCase{"HeroNotAnObject", R"("heroes":[3])",
                     "heroes[0]: expected an object, found number"},
        BadFieldCase{"HeroLevelAsText", R"("heroes":[{"defId":1,"level":"2"}])",
                     "heroes[0].level: expected a 32-bit integer, found string \"2\""},
        BadFieldCase{"ItemLevelAsBool",
                     R"("heroes":[null,{"defId":1,"items":[{"defId":2,"level":true}]}])",
                     "heroes[1].items[0].level: expected a 32-bit integer, found boolean true"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Three values are wrong: the level of hero 1, the entry 7 that is no object, and the level of
// item 20. Each gives one error line, and reading goes on behind it, so hero 2 and item 21 are
// still restored.
TEST_F(SaveFileTest, OtherHeroesAndItemsSurviveOneBadEntry) {
  WriteText(SavePath(), R"({"heroes":[{"defId":1,"level":"x"},7,)"
                        R"({"defId":2,"level":3,"items":[{"defId":20,"level":[]},)"
                        R"({"defId":21,"level":4}]}]})");
  ModelHost host{dataDir};
  host.InitializeModel();
  EXPECT_EQ(host.model->GetHeroLevel(1), 1) << "the bad level starts anew";
  EXPECT_EQ(host.model->GetHeroLevel(2), 3);
  EXPECT_EQ(host.model->GetHeroItemLevel(2, 20), 0);
  EXPECT_EQ(host.model->GetHeroItemLevel(2, 21), 4);
  EXPECT_EQ(capture.Count(Level::Error, "that field starts anew"), 3);
}

// Spellings a person editing the file may use for the same whole number.
struct LenientCase {
  const char* name;
  // A whole save file here, unlike the single member in BadFieldCase.
  const char* text;
};

class LenientSaveTest : public SaveFileTest, public ::testing::WithParamInterface<LenientCase> {};

TEST_P(LenientSaveTest, ReadsAsTheSameNumberWithoutComplaint) {
  WriteText(SavePath(), GetParam().text);
  ModelHost host{dataDir};
  host.InitializeModel();
  EXPECT_EQ(host.model->GoldAmount(), 12);
  EXPECT_EQ(host.model->GemsAmount(), 3);
  EXPECT_EQ(host.model->GetHeroLevel(4), 2);
  // Calling front() on the list is fine here, because GoogleTest evaluates the streamed message
  // only when the check fails, and then the list has an entry.
  EXPECT_TRUE(capture.Texts(Level::Error).empty()) << capture.Texts(Level::Error).front();
  EXPECT_TRUE(dataDir.OtherFiles("Zorbel_local.data").empty()) << "nothing is kept aside";
}

// What counts is the value and not the spelling: 3.0, 4.0 and 2e0 are whole and pass, while 1.5 is
// refused in the cases above. Gold may also be a JSON number, may have one plus sign, and may have
// spaces or tabs around it but not inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientSaveTest,
    ::testing::Values(
        LenientCase{"Plain",
                    R"({"gold_amount":"12","gem_amount":3,"heroes":[{"defId":4,"level":2}]})"},
        LenientCase{"GoldWithAPlus",
                    R"({"gold_amount":"+12","gem_amount":3,"heroes":[{"defId":4,"level":2}]})"},
        LenientCase{"GoldWithSpacesAround",
                    R"({"gold_amount":" 12\t","gem_amount":3,"heroes":[{"defId":4,"level":2}]})"},
        LenientCase{"GoldAsANumber",
                    R"({"gold_amount":12,"gem_amount":3,"heroes":[{"defId":4,"level":2}]})"},
        LenientCase{
            "WholeNumbersWithAFraction",
            R"({"gold_amount":"12","gem_amount":3.0,"heroes":[{"defId":4.0,"level":2e0}]})"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Found by fuzzing: a number too large for a double escaped as the JSON library's own error.
TEST(SaveFileText, ANumberBeyondADoubleIsASaveFileError) {
  // Called without a model, because InitializeModel turns an unreadable file into a log line and
  // the type of the exception would not be seen.
  EXPECT_THROW(ReadSaveFileText(R"({"gem_amount":4e2444})"), SaveFileError);
  EXPECT_THROW(ReadSaveFileText("[-1e999]"), SaveFileError);
}

TEST_F(SaveFileTest, AFailedWriteIsLoggedAndLeavesTheModelAsItWas) {
  ModelHost host{dataDir};
  // A plain file where the save's folder should be: no write can succeed, whoever runs the test.
  WriteText(dataDir.path() / "blocked", "not a folder");
  // The setting may contain a folder, so the save path becomes blocked/save.data, whose parent is
  // the plain file written above.
  host.model->filePath = "blocked/save";
  host.InitializeModel();
  host.model->AddGems(3);
  host.model->Save();
  EXPECT_EQ(capture.Count(Level::Error, "Error while saving game model: "), 1);
  // Save reports the failure in the log and does not throw; the gems added before it are still
  // there.
  EXPECT_EQ(host.model->GemsAmount(), 3);
  EXPECT_EQ(ReadText(dataDir.path() / "blocked"), "not a folder");
}

TEST_F(SaveFileTest, ResetAtIndexSevenWithSumFiveStartsANewRunKeepingGemsAndItems) {
  WriteText(SavePath(),
            R"({"sum_of_max_stages_reached":5,"current_stage_def_id":7,"current_stage_index":7})");
  ModelHost host{dataDir};
  host.InitializeModel();
  GameModel& model = *host.model;
  ASSERT_EQ(model.SumOfMaxStagesReached(), 5);
  ASSERT_EQ(model.CurrentStageIndex(), 7);
  model.AddGold(900);
  model.AddGems(40);
  model.SetHeroLevel(2, 8);
  model.SetHeroItemLevel(3, 31, 4);
  model.SetHeroLevel(3, 5);
  // Leaves a stage of the old run on the stack. If Reset did not clear it, the pop further down
  // would return 6 and not 1.
  model.PushToPreviousStageIds(6);
  int currencyEvents = 0;
  std::vector<int32_t> heroEvents;
  // The listeners are added after the set-up calls, so the counts below cover Reset alone.
  model.CurrencyChanged.Add([&] { ++currencyEvents; });
  model.HeroChanged.Add([&](int32_t defId) { heroEvents.push_back(defId); });

  model.Reset();

  EXPECT_EQ(model.CurrentStageId(), 1);
  EXPECT_EQ(model.CurrentStageIndex(), 1);
  // The index reached is added to the sum: 5 + 7 = 12. This has to happen before the index goes
  // back to 1, or the result would be 6.
  EXPECT_EQ(model.SumOfMaxStagesReached(), 12);
  EXPECT_EQ(model.GoldAmount(), 0);
  EXPECT_EQ(model.GemsAmount(), 40);
  EXPECT_EQ(model.GetHeroLevel(2), 1);
  EXPECT_EQ(model.GetHeroLevel(3), 1);
  // Hero levels fall back to 1 but item levels stay, so Reset has to keep the hero entries and
  // cannot just empty the list.
  EXPECT_EQ(model.GetHeroItemLevel(3, 31), 4);
  EXPECT_EQ(currencyEvents, 1);
  EXPECT_EQ(heroEvents, (std::vector<int32_t>{2, 3}));
  // The new run does not fall back into stages of the old one.
  EXPECT_EQ(model.PopPreviousStageId(), 1);
  // The test makes no call to Save, so this text shows that Reset writes the file itself, after
  // all its changes.
  EXPECT_EQ(ReadText(SavePath()),
            R"({"current_board":1,"current_stage_def_id":1,"current_stage_index":1,)"
            R"("sum_of_max_stages_reached":12,"gold_amount":"0","gem_amount":40,)"
            R"("heroes":[{"defId":2,"level":1,"items":[]},)"
            R"({"defId":3,"level":1,"items":[{"defId":31,"level":4}]}]})");
}

TEST_F(SaveFileTest, ProgressSurvivesARestartButTheSessionStateDoesNot) {
  {
    ModelHost host{dataDir};
    host.InitializeModel();
    // Health, the previous stages and the ad time belong to the session. They are changed before
    // Save, so they would show up after the restart if they were written.
    host.model->SetPlayerHealth(3);
    host.model->PushToPreviousStageIds(4);
    host.model->AdPlayedAt(2, 99);
    host.model->AddGems(6);
    host.model->Save();
  }
  ModelHost restarted{dataDir};
  restarted.InitializeModel();
  EXPECT_EQ(restarted.model->GemsAmount(), 6);
  // The health of a new session, and not the 3 set before the restart.
  EXPECT_EQ(restarted.model->PlayerHealth(), 10);
  EXPECT_TRUE(restarted.model->previousStageIds().empty());
  EXPECT_EQ(restarted.model->GetAdPlayed(2), 0);
}

}  // namespace
}  // namespace tw::game::model_test
