// What binding reports: each problem once at its JSON path, the usual log lines by default, and
// none with the echo off.
#include "common/data/binding_report.hpp"

#include <gtest/gtest.h>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "engine/log.hpp"
#include "support/json_text.hpp"

namespace tw::common::binding_report_test {

using engine::log::Capture;
using engine::log::Level;
using Json = nlohmann::ordered_json;

// Binds small JSON inputs to a Squad and checks what a BindingReport collects and what reaches the
// log. Each ReportCase row runs through both parameterized tests: one compares the single
// problem's path and message, the other compares the log lines with and without a report. The
// remaining tests cover the path query and the path carried by the error for JSON that is nested
// too deeply. Scout is the record type inside Squad's list, so it supplies the cases where a
// problem lies within a record.
class Scout : public AbstractData {
 public:
  int32_t def_id = 0;
  std::string name;
  float speed = 1.0f;
  TW_DATA_FIELDS(Scout, AbstractData, def_id, name, speed)
};

TW_DATA_FIELDS_BINDING(Scout)

class Squad : public AbstractData {
 public:
  int32_t count = -1;
  std::vector<int32_t> numbers;
  std::optional<std::vector<std::shared_ptr<Scout>>> scouts;
  Dictionary<float> weights;
  TW_DATA_FIELDS(Squad, AbstractData, count, numbers, scouts, weights)
};

TW_DATA_FIELDS_BINDING(Squad)

struct ReportCase {
  std::string name;
  std::string json;
  std::string path;      // of the one problem; empty: none
  std::string fragment;  // of its message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ReportCase's namespace.
// It makes a failure show the case name instead of a dump of the struct.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class OneBindingProblem : public ::testing::TestWithParam<ReportCase> {
 protected:
  // Parses the case's text on each call, so every bind in a test starts from its own snapshot.
  static Snapshot Input() { return SnapshotFromJson(Json::parse(GetParam().json)); }
};

TEST_P(OneBindingProblem, IsReportedOnceAtItsPath) {
  Squad squad;
  BindingReport report(BindingReport::Echo::Off);
  squad.BindFromSnapshot(Input(), report);
  // An empty path marks a sound input, for which no problem at all may be reported.
  if (GetParam().path.empty()) {
    EXPECT_TRUE(report.problems().empty()) << report.problems().front().message;
    return;
  }
  // The streamed lambda runs only when the assertion fails and then lists every problem found. The
  // assertion must be fatal, because the lines below index the first problem.
  ASSERT_EQ(report.problems().size(), 1u) << [&] {
    std::string all;
    for (const auto& p : report.problems()) all += p.path + ": " + p.message + "\n";
    return all;
  }();
  EXPECT_EQ(report.problems()[0].path, GetParam().path);
  EXPECT_NE(report.problems()[0].message.find(GetParam().fragment), std::string::npos)
      << report.problems()[0].message;
}

// The report echoes exactly the lines binding without a report writes, and nothing else.
TEST_P(OneBindingProblem, EchoesTheUsualLogLinesByDefaultAndNoneWhenOff) {
  Capture plain;
  Squad().BindFromSnapshot(Input());
  // The baseline from binding without a report. The capture is cleared after each comparison so
  // that the next one sees only its own lines.
  const std::vector<std::string> usual = plain.Texts(Level::Error);
  plain.Clear();

  BindingReport echoing;
  Squad().BindFromSnapshot(Input(), echoing);
  EXPECT_EQ(plain.Texts(Level::Error), usual);
  plain.Clear();

  BindingReport quiet(BindingReport::Echo::Off);
  Squad().BindFromSnapshot(Input(), quiet);
  // Looks at lines of every level, not just errors: with the echo off nothing may be logged, yet
  // the problems collected must equal those of the echoing report.
  EXPECT_TRUE(plain.lines().empty());
  EXPECT_EQ(quiet.problems(), echoing.problems());
}

// Paths are JSON Pointers, in which "~" is written "~0" and "/" is written "~1": the key "a/b"
// under weights gives "/weights/a~1b", and "x~" gives "/scouts/0/x~0". A bad element is reported
// at its own index although the whole list stays unbound. A missing key is reported at the record,
// as there is no member to point to. A value inside a record that does not convert is reported at
// the field, and only that field keeps its initial value.
const ReportCase kReportCases[] = {
    {"Sound", R"({"count": 2, "numbers": [1], "scouts": [], "weights": {"a": 1}})", "", ""},
    {"UnknownKey", R"({"cuont": 2})", "/cuont", "is not a field of Squad and is ignored"},
    {"NullField", R"({"count": null})", "/count", "is null: a hosted database drops it"},
    {"WrongShape", R"({"numbers": {"a": 1}})", "/numbers",
     "cannot be bound: found tw::common::Snapshot where"},
    {"UnconvertibleField", R"({"count": "many"})", "/count",
     "found std::string where int32_t was expected"},
    {"BadListElement", R"({"numbers": [1, "two"]})", "/numbers/1",
     "\"two\" to int32_t: not a whole decimal number; the whole list is left unbound"},
    {"BadDictionaryElement", R"({"weights": {"a/b": "heavy"}})", "/weights/a~1b",
     "; the whole dictionary is left unbound"},
    {"ElementNotARecord", R"({"scouts": [5]})", "/scouts/0",
     "must be a record (an object), found int64_t 5; the whole list is left unbound"},
    {"RecordWithoutAKey", R"({"scouts": [{"def_id": 1, "name": "a"}]})", "/scouts/0",
     "missing key \"speed\"; the whole list is left unbound"},
    {"NullInARecord", R"({"scouts": [{"def_id": 1, "name": null, "speed": 2}]})", "/scouts/0/name",
     "null: a hosted database drops it"},
    {"UnconvertibleInARecord", R"({"scouts": [{"def_id": 1, "name": "a", "speed": "fast"}]})",
     "/scouts/0/speed",
     "\"fast\" to float: not a decimal number; the field keeps its initial value"},
    {"UnknownKeyInARecord", R"({"scouts": [{"def_id": 1, "name": "a", "speed": 2, "x~": 0}]})",
     "/scouts/0/x~0", "is not a field of Scout and is ignored"},
};

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BindingReport, OneBindingProblem, ::testing::ValuesIn(kReportCases),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(BindingReport, APathIsAtOrBelowOnlyAtATokenBoundary) {
  BindingReport report(BindingReport::Echo::Off);
  report.Add("/Heroes/3/skill_id", "x");
  EXPECT_TRUE(report.HasProblemAtOrBelow("/Heroes"));
  EXPECT_TRUE(report.HasProblemAtOrBelow("/Heroes/3/skill_id"));
  // "/Hero" is a prefix of the stored text, but the next character is "e" and not "/", so it names
  // a different member.
  EXPECT_FALSE(report.HasProblemAtOrBelow("/Hero"));
  EXPECT_FALSE(report.HasProblemAtOrBelow("/Heroes/3/skill"));
  EXPECT_FALSE(report.HasProblemAtOrBelow("/Heroes", 1)) << "only problems from index 1 on";
}

TEST(BindingReport, JsonTooDeepNamesWhereItLies) {
  Json deep = Json::array();
  // Wraps the array in one more array per round, ending five levels past the limit plus the
  // innermost empty one. Moving avoids copying the whole nest each round.
  for (size_t i = 0; i < kMaxJsonDepth + 5; ++i) deep = Json::array({std::move(deep)});
  // The leading 1 puts the deep array at index 1, so the path must carry a real list index as well
  // as the escaped key.
  Json node = {{"a/b", {{"list", Json::array({1, std::move(deep)})}}}};
  try {
    (void)SnapshotFromJson(node);
    FAIL() << "too deep JSON converted";
  } catch (const JsonValueError& error) {
    // Only the start is compared, since the number of "/0" steps that follow depends on
    // kMaxJsonDepth.
    EXPECT_TRUE(error.path().starts_with("/a~1b/list/1/0/0/")) << error.path();
    EXPECT_NE(std::string(error.what()).find("nesting deeper than"), std::string::npos);
  }
}

}  // namespace tw::common::binding_report_test
