// The general conversion table, row by row, through binding of single fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "engine/log.hpp"

namespace tw::common::conversion_table_test {

// Fields start at sentinel values so that a failed conversion is visible as "unchanged".
class Probe : public AbstractData {
 public:
  int32_t i32 = -99;
  int64_t i64 = -99;
  float f32 = -99.0f;
  double f64 = -99.0;
  // A row that expects false ends on this starting value, so there only the count of logged errors
  // tells a conversion from a failure.
  bool flag = false;
  std::string text = "unchanged";
  TW_DATA_FIELDS(Probe, AbstractData, i32, i64, f32, f64, flag, text)
};

TW_DATA_FIELDS_BINDING(Probe)

struct Fails {
  bool operator==(const Fails&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Fails&) { return out << "(fails)"; }
using Expected = std::variant<Fails, int32_t, int64_t, float, double, bool, std::string>;

// The alternative held in expected has to match the declared type of the named field, because
// variants compare their index before their value: int32_t{4} would not equal the int64_t{4} read
// back from i64.
struct Row {
  Value input;
  const char* field;
  Expected expected;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.field << " <- " << DescribeValue(row.input);
}

class ConversionTable : public ::testing::TestWithParam<Row> {};

// The member's type picks the alternative returned. A name that matches none of the five tested
// here reads text, so a misspelled field in a row would compare the wrong member.
Expected FieldValue(const Probe& probe, const std::string& field) {
  if (field == "i32") return probe.i32;
  if (field == "i64") return probe.i64;
  if (field == "f32") return probe.f32;
  if (field == "f64") return probe.f64;
  if (field == "flag") return probe.flag;
  return probe.text;
}

TEST_P(ConversionTable, ConvertsOrFailsAsTheTableSays) {
  const Row& row = GetParam();
  Probe probe;
  const Expected before = FieldValue(probe, row.field);
  engine::log::Capture capture;
  // The snapshot holds just the row's key, so a row that expects no errors also requires that the
  // absent fields are not reported under the text counted below.
  probe.BindFromSnapshot(Snapshot{{row.field, row.input}});
  const Expected after = FieldValue(probe, row.field);
  const int errors = capture.Count(engine::log::Level::Error, "Unable to bind data types");
  if (std::holds_alternative<Fails>(row.expected)) {
    EXPECT_EQ(after, before) << "a failed conversion leaves the field unchanged";
    EXPECT_EQ(errors, 1);
  } else {
    EXPECT_EQ(after, row.expected);
    EXPECT_EQ(errors, 0);
  }
}

const Value kBig = Value(int64_t{5'000'000'000});

INSTANTIATE_TEST_SUITE_P(
    ToInt32, ConversionTable,
    ::testing::Values(
        Row{MakeTyped(int32_t{7}), "i32", int32_t{7}}, Row{Value(42), "i32", int32_t{42}},
        Row{Value(int64_t{2147483647}), "i32", int32_t{2147483647}},
        Row{Value(int64_t{-2147483648LL}), "i32", int32_t{-2147483647 - 1}},
        Row{Value(int64_t{2147483648LL}), "i32", Fails{}},
        Row{Value(int64_t{-2147483649LL}), "i32", Fails{}}, Row{Value(2.5), "i32", int32_t{2}},
        Row{Value(3.5), "i32", int32_t{4}}, Row{Value(-2.5), "i32", int32_t{-2}},
        Row{Value(-3.5), "i32", int32_t{-4}}, Row{Value(2.4999), "i32", int32_t{2}},
        Row{Value(2.5001), "i32", int32_t{3}}, Row{Value(2147483647.4), "i32", int32_t{2147483647}},
        Row{Value(2147483647.5), "i32", Fails{}}, Row{Value(1e10), "i32", Fails{}},
        Row{MakeTyped(2.5f), "i32", int32_t{2}}, Row{Value("12"), "i32", int32_t{12}},
        Row{Value("  -7\t"), "i32", int32_t{-7}}, Row{Value("+5"), "i32", int32_t{5}},
        Row{Value("-2147483648"), "i32", int32_t{-2147483647 - 1}},
        Row{Value("2147483648"), "i32", Fails{}}, Row{Value(""), "i32", Fails{}},
        Row{Value("   "), "i32", Fails{}}, Row{Value("1.5"), "i32", Fails{}},
        Row{Value("1e3"), "i32", Fails{}}, Row{Value("12a"), "i32", Fails{}},
        Row{Value("1,000"), "i32", Fails{}}, Row{Value("- 5"), "i32", Fails{}},
        Row{Value("0x10"), "i32", Fails{}}, Row{Value(true), "i32", int32_t{1}},
        Row{Value(false), "i32", int32_t{0}}, Row{Value(Value::List{Value(1)}), "i32", Fails{}},
        Row{Value(Snapshot{{"a", 1}}), "i32", Fails{}}, Row{Value(), "i32", Fails{}}));

// The largest int64_t has to survive as text digit for digit. Read through a double,
// 9223372036854775807 would become 9223372036854775808, which is the next row's failing value.
// 9.3e18 lies above that limit too.
INSTANTIATE_TEST_SUITE_P(
    ToInt64, ConversionTable,
    ::testing::Values(Row{kBig, "i64", int64_t{5'000'000'000}},
                      Row{MakeTyped(int32_t{-3}), "i64", int64_t{-3}},
                      Row{Value(4.5), "i64", int64_t{4}}, Row{Value(9.3e18), "i64", Fails{}},
                      Row{Value("9223372036854775807"), "i64", int64_t{9223372036854775807}},
                      Row{Value("9223372036854775808"), "i64", Fails{}},
                      Row{Value(true), "i64", int64_t{1}}, Row{Value("x"), "i64", Fails{}}));

// Unlike the integer targets, text may carry an exponent, commas between digits, and a point with
// digits on one side only. A leading or doubled comma is refused, as are NaN and inf. 1e300
// exceeds the float maximum of about 3.4e38 and has to fail rather than turn into infinity.
INSTANTIATE_TEST_SUITE_P(
    ToFloat, ConversionTable,
    ::testing::Values(Row{MakeTyped(0.1f), "f32", 0.1f}, Row{Value(3), "f32", 3.0f},
                      Row{Value(0.1), "f32", 0.1f}, Row{MakeTyped(int32_t{-2}), "f32", -2.0f},
                      Row{Value("1.5"), "f32", 1.5f}, Row{Value(" -2e3 "), "f32", -2000.0f},
                      Row{Value("1,234.5"), "f32", 1234.5f}, Row{Value(".5"), "f32", 0.5f},
                      Row{Value("5."), "f32", 5.0f}, Row{Value("+0.25"), "f32", 0.25f},
                      Row{Value("1E2"), "f32", 100.0f}, Row{Value(""), "f32", Fails{}},
                      Row{Value("abc"), "f32", Fails{}}, Row{Value("1e"), "f32", Fails{}},
                      Row{Value(",5"), "f32", Fails{}}, Row{Value("1,,5"), "f32", Fails{}},
                      Row{Value("NaN"), "f32", Fails{}}, Row{Value("inf"), "f32", Fails{}},
                      Row{Value("1.5.2"), "f32", Fails{}}, Row{Value(1e300), "f32", Fails{}},
                      Row{Value(true), "f32", 1.0f}, Row{Value(false), "f32", 0.0f},
                      Row{Value(Value::List{}), "f32", Fails{}}));

// The typed float is 0.5 because that value is the same in both widths; 0.1f widened to double
// would not equal 0.1.
INSTANTIATE_TEST_SUITE_P(ToDouble, ConversionTable,
                         ::testing::Values(Row{Value(0.1), "f64", 0.1}, Row{kBig, "f64", 5e9},
                                           Row{MakeTyped(0.5f), "f64", 0.5},
                                           Row{Value("0.1"), "f64", 0.1},
                                           Row{Value("-1,000,000.25"), "f64", -1000000.25},
                                           Row{Value("1e400"), "f64", Fails{}},
                                           Row{Value(""), "f64", Fails{}},
                                           Row{Value(true), "f64", 1.0}));

// Numbers are true when they are not zero, without rounding first, so 0.5 gives true. Text has to
// spell true or false, in any letter case and with whitespace around it, which is why the number 5
// converts but the text "1" does not.
INSTANTIATE_TEST_SUITE_P(
    ToBool, ConversionTable,
    ::testing::Values(Row{Value(true), "flag", true}, Row{Value(0), "flag", false},
                      Row{Value(5), "flag", true}, Row{Value(-1), "flag", true},
                      Row{Value(0.0), "flag", false}, Row{Value(0.5), "flag", true},
                      Row{MakeTyped(int32_t{0}), "flag", false}, Row{MakeTyped(2.0f), "flag", true},
                      Row{Value("True"), "flag", true}, Row{Value("FALSE"), "flag", false},
                      Row{Value("  true \n"), "flag", true}, Row{Value("tRuE"), "flag", true},
                      Row{Value("yes"), "flag", Fails{}}, Row{Value("1"), "flag", Fails{}},
                      Row{Value(""), "flag", Fails{}}));

// A float is written with its own shortest digits: 0.1f gives "0.1", not the longer digits of its
// widened double. Empty text is a valid result here, while lists and snapshots fail even when
// empty.
INSTANTIATE_TEST_SUITE_P(ToText, ConversionTable,
                         ::testing::Values(Row{Value("as is"), "text", std::string("as is")},
                                           Row{Value(""), "text", std::string("")},
                                           Row{Value(42), "text", std::string("42")},
                                           Row{Value(-7), "text", std::string("-7")},
                                           Row{Value(2.5), "text", std::string("2.5")},
                                           Row{Value(0.1), "text", std::string("0.1")},
                                           Row{MakeTyped(0.1f), "text", std::string("0.1")},
                                           Row{MakeTyped(int32_t{9}), "text", std::string("9")},
                                           Row{Value(true), "text", std::string("True")},
                                           Row{Value(false), "text", std::string("False")},
                                           Row{Value(Value::List{Value("a")}), "text", Fails{}},
                                           Row{Value(Snapshot{}), "text", Fails{}}));

TEST(Rounding, ExactHalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfToEven(0.5), 0.0);
  EXPECT_EQ(RoundHalfToEven(1.5), 2.0);
  // Negative zero compares equal to 0.0, so either sign of zero passes.
  EXPECT_EQ(RoundHalfToEven(-0.5), 0.0);
  EXPECT_EQ(RoundHalfToEven(-1.5), -2.0);
  // Doubles this large have no fraction, and the value is far outside int64_t, so rounding must
  // not go through an integer.
  EXPECT_EQ(RoundHalfToEven(1e300), 1e300);
}

TEST(Rounding, NonFiniteNumbersNeverBecomeIntegers) {
  std::string error;
  // A value other than zero, so that a failed call writing a default would show.
  int32_t out = 5;
  EXPECT_FALSE(ConvertToInt32(Value(std::numeric_limits<double>::quiet_NaN()), out, error));
  EXPECT_FALSE(ConvertToInt32(Value(std::numeric_limits<double>::infinity()), out, error));
  EXPECT_EQ(out, 5);
  EXPECT_NE(error.find("not a finite number"), std::string::npos);
}

TEST(ConversionErrors, DescribeTheValueAndTheTarget) {
  std::string error;
  int32_t out = 0;
  ASSERT_FALSE(ConvertToInt32(Value("1.5"), out, error));
  EXPECT_EQ(error, "Cannot convert std::string \"1.5\" to int32_t: not a whole decimal number");
  // The shift is done in int64_t because 1 << 40 would overflow an int; it gives 1099511627776.
  ASSERT_FALSE(ConvertToInt32(Value(int64_t{1} << 40), out, error));
  // The same string served the previous failure, so the exact match also requires each error to
  // replace the one before.
  EXPECT_EQ(error, "Cannot convert int64_t 1099511627776 to int32_t: out of range");
  float number = 0;
  ASSERT_FALSE(ConvertToFloat(Value(Snapshot{}), number, error));
  EXPECT_EQ(error, "Cannot convert tw::common::Snapshot of 0 keys to float");
}

}  // namespace tw::common::conversion_table_test
