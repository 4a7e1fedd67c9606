// Field-by-field binding from snapshots, snapshots of data objects, and the collection rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "engine/log.hpp"
#include "support/json_text.hpp"

namespace tw::common::binding_test {

using engine::log::Capture;
using engine::log::Level;

// Feeds snapshots to data objects through BindFromSnapshot and checks both the resulting fields
// and the error lines held by a Capture. Roster has one field of each kind: plain values, lists of
// numbers and of records, a dictionary and a single record. Further tests go the other way with
// GetSnapshot, or through JSON and back into an object. A failed field keeps its old value and
// binding goes on with the rest, so many tests set a value first or put a sound field beside the
// bad one. The last test repeats number conversion under a locale with a decimal comma.
class Enemy : public AbstractData {
 public:
  int32_t def_id = 0;
  std::string name;
  float speed = 1.0f;
  TW_DATA_FIELDS(Enemy, AbstractData, def_id, name, speed)
};

TW_DATA_FIELDS_BINDING(Enemy)

class Hero : public AbstractData {
 public:
  int32_t level = 1;
  std::vector<int32_t> items;
  TW_DATA_FIELDS(Hero, AbstractData, level, items)
};

TW_DATA_FIELDS_BINDING(Hero)

class Roster : public AbstractData {
 public:
  // Starts at a value no test binds, so a count that was left alone can be told from one bound to
  // zero.
  int32_t count = -1;
  std::vector<int32_t> numbers;
  // Optional, so that a list never bound differs from an empty one; its snapshot value is then
  // null.
  std::optional<std::vector<std::shared_ptr<Enemy>>> enemies;
  std::vector<std::shared_ptr<Hero>> heroes;
  Dictionary<float> weights;
  std::shared_ptr<Enemy> boss;
  std::string title = "initial";
  TW_DATA_FIELDS(Roster, AbstractData, count, numbers, enemies, heroes, weights, boss, title)
};

TW_DATA_FIELDS_BINDING(Roster)

// Fields of a derived class come first, then those of its bases, nearest first.
class NamedRoster : public Roster {
 public:
  std::string label;
  TW_DATA_FIELDS(NamedRoster, Roster, label)
};

TW_DATA_FIELDS_BINDING(NamedRoster)

class Described : public AbstractData {
 public:
  int32_t value = 0;
  // Error lines name the object by this text, whereas Roster, which does not override it, appears
  // under its qualified class name.
  std::string ToString() const override { return "Described#1"; }
  TW_DATA_FIELDS(Described, AbstractData, value)
};

TW_DATA_FIELDS_BINDING(Described)

Snapshot EnemyRecord(int64_t id, const char* name, double speed) {
  // Holds all three Enemy keys, because a record in a list must have every one. The number types
  // are wider than the fields, so each use also checks the narrowing to int32_t and float.
  return Snapshot{{"def_id", id}, {"name", name}, {"speed", speed}};
}

// Builds the whole line logged when a field cannot be bound. For a null count it ends in "at
// property count Type found: null Type expected: int32_t". Failures inside a list's record are
// logged with a different text, which the tests spell out themselves.
std::string BindError(const std::string& object, const std::string& field, const std::string& found,
                      const std::string& expected) {
  return "Unable to bind data types for " + object + " at property " + field +
         " Type found: " + found + " Type expected: " + expected;
}

const std::string kRoster = "tw::common::binding_test::Roster";

TEST(Binding, MatchesKeysExactlyAndIgnoresTheRest) {
  Roster roster;
  Capture capture;
  roster.BindFromSnapshot(Snapshot{{"Count", 5}, {"COUNT", 6}, {"unknown", 7}, {"title", "t"}});
  EXPECT_EQ(roster.count, -1) << "a key whose case differs does not bind";
  EXPECT_EQ(roster.title, "t");
  // Unmatched keys cause no error line, although a BindingReport does list them as problems.
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
}

TEST(Binding, NullKeepsTheFieldAndLogsTheError) {
  Roster roster;
  Capture capture;
  // The sound title after the null count shows that one failed field does not stop the bind.
  roster.BindFromSnapshot(Snapshot{{"count", nullptr}, {"title", "bound after"}});
  EXPECT_EQ(roster.count, -1);
  EXPECT_EQ(roster.title, "bound after");
  EXPECT_TRUE(capture.Contains(Level::Error, BindError(kRoster, "count", "null", "int32_t")));
}

TEST(Binding, ErrorLineNamesObjectFieldAndBothTypes) {
  Roster roster;
  Described described;
  Capture capture;
  // The record for boss is complete, so it fails only because of its shape: nested snapshots
  // become records inside lists, not in a single record field.
  roster.BindFromSnapshot(Snapshot{{"count", "many"}, {"boss", EnemyRecord(1, "a", 1)}});
  described.BindFromSnapshot(Snapshot{{"value", Value::List{}}});
  EXPECT_TRUE(
      capture.Contains(Level::Error, BindError(kRoster, "count", "std::string", "int32_t")));
  EXPECT_TRUE(capture.Contains(Level::Error, BindError(kRoster, "boss", "tw::common::Snapshot",
                                                       "tw::common::binding_test::Enemy")))
      << "a nested snapshot does not bind to a single record";
  EXPECT_EQ(roster.boss, nullptr);
  EXPECT_TRUE(capture.Contains(
      Level::Error,
      BindError("Described#1", "value", "std::vector<tw::common::Value>", "int32_t")));
}

TEST(Binding, SingleValueBecomesAOneElementCollection) {
  Roster roster;
  roster.BindFromSnapshot(Snapshot{{"numbers", "12"}});
  EXPECT_EQ(roster.numbers, std::vector<int32_t>{12});
  roster.BindFromSnapshot(Snapshot{{"numbers", 2.5}});
  // Halves round to the even neighbour: 2.5 gives 2 here, and 3.5 gives 4 in the JSON test below.
  EXPECT_EQ(roster.numbers, std::vector<int32_t>{2});
}

TEST(Binding, EmptyTextCountsAsZeroOnlyInsideCollections) {
  Roster roster;
  Capture capture;
  // The same empty text is given to both kinds of field: in the list it becomes 0, while the plain
  // count refuses it and logs an error.
  roster.BindFromSnapshot(Snapshot{{"numbers", Value::List{"", "3"}}, {"count", ""}});
  EXPECT_EQ(roster.numbers, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(roster.count, -1);
  EXPECT_EQ(capture.Count(Level::Error, "at property count"), 1);
}

TEST(Binding, ListOfSnapshotsBuildsOneRecordPerElement) {
  Roster roster;
  EXPECT_FALSE(roster.enemies.has_value()) << "no list until bound";
  roster.BindFromSnapshot(
      Snapshot{{"enemies", Value::List{EnemyRecord(1, "slime", 1.5), EnemyRecord(2, "bat", 3)}}});
  ASSERT_TRUE(roster.enemies.has_value());
  ASSERT_EQ(roster.enemies->size(), 2u);
  EXPECT_EQ((*roster.enemies)[0]->name, "slime");
  EXPECT_EQ((*roster.enemies)[0]->speed, 1.5f);
  EXPECT_EQ((*roster.enemies)[1]->def_id, 2);
  EXPECT_EQ((*roster.enemies)[1]->speed, 3.0f) << "a whole number binds to a float field";
}

TEST(Binding, OneRecordWithoutAKeyLeavesTheWholeListUnchanged) {
  Roster roster;
  // Gives the list earlier content, so that "unchanged" can be told from "cleared" after the
  // failing bind.
  roster.BindFromSnapshot(Snapshot{{"enemies", Value::List{EnemyRecord(9, "old", 1)}}});
  auto before = roster.enemies;
  Snapshot incomplete{{"def_id", 2}, {"name", "bat"}};  // no "speed"
  Capture capture;
  roster.BindFromSnapshot(
      Snapshot{{"enemies", Value::List{EnemyRecord(1, "slime", 1), incomplete}}});
  // The elements are shared pointers, so equality means the very same record objects and not just
  // equal contents. The sound first record of the failed bind is dropped along with the incomplete
  // one.
  EXPECT_EQ(roster.enemies, before);
  // Comparing the whole log shows that there is one line, for the list field, and none for the
  // record that lacks the key.
  EXPECT_EQ(capture.Texts(Level::Error),
            std::vector<std::string>{
                BindError(kRoster, "enemies", "std::vector<tw::common::Value>",
                          "std::optional<std::vector<tw::common::binding_test::Enemy>>")});
}

TEST(Binding, OneBadElementLeavesTheWholeListUnchanged) {
  Roster roster;
  roster.numbers = {1, 2};
  Capture capture;
  // "4" converts before "x" fails, so this also shows that elements are not written into the field
  // as they convert.
  roster.BindFromSnapshot(Snapshot{{"numbers", Value::List{"4", "x", "5"}}});
  EXPECT_EQ(roster.numbers, (std::vector<int32_t>{1, 2}));
  roster.BindFromSnapshot(Snapshot{{"numbers", Value::List{4, nullptr}}});
  EXPECT_EQ(roster.numbers, (std::vector<int32_t>{1, 2})) << "a null element fails the list";
  EXPECT_EQ(capture.Count(Level::Error, "at property numbers"), 2);
}

TEST(Binding, RecordFieldsConvertOneByOne) {
  Roster roster;
  // All keys are present but two values are unusable. That keeps the list and costs only those
  // fields, whereas a missing key would reject the whole list.
  Snapshot badSpeed{{"def_id", 3}, {"name", nullptr}, {"speed", "fast"}};
  Capture capture;
  roster.BindFromSnapshot(Snapshot{{"enemies", Value::List{badSpeed}}});
  ASSERT_TRUE(roster.enemies.has_value());
  const Enemy& enemy = *(*roster.enemies)[0];
  EXPECT_EQ(enemy.def_id, 3);
  EXPECT_EQ(enemy.name, "") << "null leaves the record's field at its initial value";
  EXPECT_EQ(enemy.speed, 1.0f) << "a field that does not convert keeps its initial value";
  // The exact comparison shows that only speed is logged: a null inside a record leaves its field
  // alone without an error line.
  EXPECT_EQ(capture.Texts(Level::Error),
            std::vector<std::string>{"Cannot convert std::string \"fast\" to float: not a "
                                     "decimal number (property speed of "
                                     "tw::common::binding_test::Enemy)"});
}

TEST(Binding, CollectionsInsideRecordsBindOnlyFromTheirExactType) {
  Roster roster;
  Capture capture;
  roster.BindFromSnapshot(
      Snapshot{{"heroes", Value::List{Snapshot{{"level", 4}, {"items", Value::List{1, 2}}}}}});
  ASSERT_EQ(roster.heroes.size(), 1u);
  EXPECT_EQ(roster.heroes[0]->level, 4);
  // The general list of 1 and 2 is not a vector of int32_t, and inside a record no
  // element-by-element conversion is tried. The plain level field beside it still converts.
  EXPECT_TRUE(roster.heroes[0]->items.empty());
  EXPECT_EQ(capture.Count(Level::Error, "(property items of tw::common::binding_test::Hero)"), 1);

  Hero source;
  source.level = 7;
  source.items = {5, 6};
  // A snapshot taken from a Hero holds items as the vector type of the field itself, so this time
  // the collection binds.
  roster.BindFromSnapshot(Snapshot{{"heroes", Value::List{Value(source.GetSnapshot())}}});
  ASSERT_EQ(roster.heroes.size(), 1u);
  EXPECT_EQ(roster.heroes[0]->items, (std::vector<int32_t>{5, 6}));
}

TEST(Binding, NestedSnapshotBindsADictionaryInOrder) {
  Roster roster;
  // The keys are out of alphabetical order on purpose, so a dictionary that sorted them would
  // fail. The values cover a whole number, a text and an empty text, which become 1, 2.5 and 0.
  roster.BindFromSnapshot(Snapshot{{"weights", Snapshot{{"z", 1}, {"a", "2.5"}, {"m", ""}}}});
  ASSERT_EQ(roster.weights.size(), 3u);
  EXPECT_EQ(roster.weights.entries()[0], (std::pair<std::string, float>{"z", 1.0f}));
  EXPECT_EQ(roster.weights.entries()[1], (std::pair<std::string, float>{"a", 2.5f}));
  EXPECT_EQ(roster.weights.entries()[2], (std::pair<std::string, float>{"m", 0.0f}));

  Capture capture;
  roster.BindFromSnapshot(Snapshot{{"weights", Snapshot{{"q", "heavy"}}}});
  EXPECT_EQ(roster.weights.size(), 3u);
  // A list has no keys and cannot fill a dictionary. As with the bad value above, the three
  // earlier entries stay and one more error is logged.
  roster.BindFromSnapshot(Snapshot{{"weights", Value::List{1}}});
  EXPECT_EQ(roster.weights.size(), 3u);
  EXPECT_EQ(capture.Count(Level::Error, "at property weights"), 2);
}

TEST(Snapshots, HoldEveryPublicFieldExactlyInFieldOrder) {
  NamedRoster roster;
  roster.label = "L";
  roster.count = 3;
  roster.weights.Set("k", 0.5f);
  Snapshot snapshot = roster.GetSnapshot();
  std::vector<std::string> keys;
  for (const auto& [key, value] : snapshot) keys.push_back(key);
  // The derived class's label comes first, then Roster's fields in the order given to its
  // TW_DATA_FIELDS, so reordering that list changes every snapshot.
  EXPECT_EQ(keys, (std::vector<std::string>{"label", "count", "numbers", "enemies", "heroes",
                                            "weights", "boss", "title"}));
  EXPECT_EQ(*AsTyped<int32_t>(snapshot.At("count")), 3) << "a 32-bit integer stays one";
  EXPECT_EQ(snapshot.At("label"), Value("L"));
  EXPECT_TRUE(snapshot.At("enemies").IsNull()) << "an absent list";
  EXPECT_TRUE(snapshot.At("boss").IsNull());
  EXPECT_TRUE(snapshot.At("numbers").IsListLike());
  EXPECT_EQ(AsTyped<Dictionary<float>>(snapshot.At("weights"))->At("k"), 0.5f);
}

TEST(Snapshots, CopyRebuildsCollectionsAndSharesRecords) {
  Roster source;
  source.BindFromSnapshot(Snapshot{{"enemies", Value::List{EnemyRecord(1, "slime", 1)}},
                                   {"numbers", Value::List{1, 2}},
                                   {"weights", Snapshot{{"w", 2}}},
                                   {"count", 8}});
  // Set directly, as a nested snapshot would not bind to a single record field.
  source.boss = std::make_shared<Enemy>();
  source.heroes = {std::make_shared<Hero>()};

  Roster copy;
  Capture capture;
  // Here boss does bind, because the snapshot taken from source carries the record pointer itself
  // and not a nested snapshot.
  copy.BindFromSnapshot(source.GetSnapshot());
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
  EXPECT_EQ(copy.count, 8);
  EXPECT_EQ(copy.numbers, source.numbers);
  EXPECT_EQ(copy.weights, source.weights);
  EXPECT_EQ(copy.boss, source.boss) << "the same record object";
  ASSERT_TRUE(copy.enemies.has_value());
  EXPECT_NE(&*copy.enemies, &*source.enemies);
  EXPECT_EQ((*copy.enemies)[0], (*source.enemies)[0]) << "records in lists are shared";
  EXPECT_EQ(copy.heroes[0], source.heroes[0]);

  // Changing the source afterwards shows that the lists are separate, even though the records
  // inside them are shared.
  source.numbers.push_back(3);
  EXPECT_EQ(copy.numbers.size(), 2u) << "collections are new";
}

TEST(Binding, DatabaseJsonBindsThroughSnapshots) {
  auto json = test_support::ParseJson(R"({
    "count": 4, "numbers": [1, "2", 3.5], "title": 12,
    "enemies": [{"def_id": 1, "name": "slime", "speed": 2}],
    "weights": {"a": 1.25}
  })");
  Roster roster;
  Capture capture;
  // The JSON mixes types on purpose: the number 12 binds to a text field, and the text "2" to an
  // integer element.
  roster.BindFromSnapshot(SnapshotFromJson(json));
  EXPECT_TRUE(capture.Texts(Level::Error).empty());
  EXPECT_EQ(roster.count, 4);
  EXPECT_EQ(roster.numbers, (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(roster.title, "12");
  EXPECT_EQ((*roster.enemies)[0]->speed, 2.0f);
  EXPECT_EQ(roster.weights.At("a"), 1.25f);
}

// Switches the process to a locale whose decimal point is a comma, and back at the end. When no
// such locale is installed it compiles one into a temporary folder, where the C library finds
// it through LOCPATH.
class CommaLocale {
 public:
  // The name is copied into a string because a later setlocale call may overwrite the buffer it
  // returns. The C and C++ locales are saved separately, as Activate may change either one.
  CommaLocale() : saved_(std::setlocale(LC_ALL, nullptr)), global_(std::locale()) {}
  // A non-empty folder_ means that Activate went on to compile a locale. The folder is removed
  // last, after both locales have been switched back from the one that was loaded out of it.
  ~CommaLocale() {
    if (!folder_.empty()) unsetenv("LOCPATH");
    std::setlocale(LC_ALL, saved_.c_str());
    std::locale::global(global_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  // A copy would restore the locale and remove the folder a second time.
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Returns false when no comma locale can be had. The process locale may have been switched by
  // then, and the destructor still puts it back.
  bool Activate() {
    if (TryInstalled(true)) return true;
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("tw-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The output is discarded, so the exit status alone tells whether compiling worked; where the
    // tool is absent the shell reports failure too.
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    setenv("LOCPATH", folder_.c_str(), 1);
    // The C library leaks its copy of LOCPATH in every std::locale made by name, so the compiled
    // locale is set for C only (which is what number parsing through the C library would see).
    return TryInstalled(false);
  }

 private:
  // Tries the names in turn and leaves the process in the first locale that fits. setlocale
  // returns null for a name that is not installed, while std::locale throws for it; both just lead
  // on to the next name.
  bool TryInstalled(bool alsoCpp) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name) == nullptr) continue;
      if (alsoCpp) {
        try {
          std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
          continue;
        }
      }
      // Asks the active locale for its decimal point instead of relying on the name.
      if (*std::localeconv()->decimal_point == ',') return true;
    }
    return false;
  }

  std::string saved_;
  std::locale global_;
  std::filesystem::path folder_;
};

TEST(Binding, NumbersUseADecimalPointWhateverTheLocale) {
  CommaLocale locale;
  // Skipping returns from the test, and the destructor of locale still runs.
  if (!locale.Activate()) GTEST_SKIP() << "no locale with a decimal comma is available";
  Enemy enemy;
  enemy.BindFromSnapshot(Snapshot{{"speed", "1.5"}});
  // Parsing that followed the locale would stop at the point and give 1.
  EXPECT_EQ(enemy.speed, 1.5f);
  enemy.BindFromSnapshot(Snapshot{{"speed", "2,5"}});
  EXPECT_EQ(enemy.speed, 25.0f) << "a comma stays a group separator";
  enemy.BindFromSnapshot(Snapshot{{"name", 2.5}});
  // The other direction: turning a number into text, and into JSON below, must not pick up the
  // comma either.
  EXPECT_EQ(enemy.name, "2.5");
  EXPECT_EQ(ValueToJson(MakeTyped(0.25f)).dump(), "0.25");
}

}  // namespace tw::common::binding_test
