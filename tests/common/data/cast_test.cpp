// Element conversions on their own: CastObject, CastList and CastDictionary, and their errors.
#include <gtest/gtest.h>

#include "common/data/abstract_data.hpp"
#include "common/data/field_binding.hpp"
#include "engine/log.hpp"

namespace tw::common::cast_test {

// Calls the element conversions directly, without a data object to bind to. CastObject turns one
// Value into the requested type, and CastList and CastDictionary apply such a conversion to each
// element and put its index or key in front of the error. Failure is an empty optional, with the
// reason written to the error string if the caller passes one. Point is a record that can be built
// from a snapshot, Shape one that cannot because it is abstract.
class Point : public AbstractData {
 public:
  int32_t x = 0;
  int32_t y = 0;
  TW_DATA_FIELDS(Point, AbstractData, x, y)
};

TW_DATA_FIELDS_BINDING(Point)

class Shape : public AbstractData {
 public:
  virtual ~Shape() = default;
  virtual int Corners() const = 0;
  TW_DATA_FIELDS(Shape, AbstractData)
};

TW_DATA_FIELDS_BINDING(Shape)

TEST(CastObject, NullFailsWithADescription) {
  std::string error;
  EXPECT_FALSE(CastObject<int32_t>(Value(), &error).has_value());
  EXPECT_EQ(error, "null element where int32_t was expected");
}

TEST(CastObject, EmptyTextIsZeroOnlyForThe32BitNumbers) {
  EXPECT_EQ(CastObject<int32_t>(Value("")), 0);
  EXPECT_EQ(CastObject<float>(Value("")), 0.0f);
  // The wider number types refuse the empty text that int32_t and float read as zero.
  EXPECT_FALSE(CastObject<int64_t>(Value("")).has_value());
  EXPECT_FALSE(CastObject<double>(Value("")).has_value());
  EXPECT_EQ(CastObject<std::string>(Value("")), "");
}

TEST(CastObject, BuildsRecordsFromSnapshotsAndPassesTypedRecords) {
  auto point = CastObject<std::shared_ptr<Point>>(Value(Snapshot{{"x", 1}, {"y", "2"}}));
  ASSERT_TRUE(point.has_value());
  EXPECT_EQ((*point)->x, 1);
  EXPECT_EQ((*point)->y, 2);
  // The comparison is between shared pointers, so it shows that no second Point is made.
  auto same = CastObject<std::shared_ptr<Point>>(MakeTyped(*point));
  EXPECT_EQ(same, point) << "an object already of the right type passes unchanged";
}

TEST(CastObject, ExplainsWhyARecordCannotBeBuilt) {
  std::string error;
  EXPECT_FALSE(CastObject<std::shared_ptr<Point>>(Value(Snapshot{{"x", 1}}), &error));
  EXPECT_EQ(error, "missing key \"y\" for tw::common::cast_test::Point");
  // Shape declares no fields, so no key can be missing; the failure comes from its pure virtual
  // Corners alone.
  EXPECT_FALSE(CastObject<std::shared_ptr<Shape>>(Value(Snapshot{}), &error));
  EXPECT_EQ(error, "tw::common::cast_test::Shape cannot be created without arguments");
  EXPECT_FALSE(CastObject<int32_t>(Value(Snapshot{{"x", 1}}), &error));
  EXPECT_EQ(error, "Cannot convert tw::common::Snapshot of 1 keys to int32_t");
}

TEST(CastList, ConvertsEveryElementInOrderOrNothing) {
  // 2.5 rounds to the even neighbour 2, as in field binding.
  EXPECT_EQ(CastList<int32_t>({Value(1), Value("2"), Value(2.5)}), (std::vector<int32_t>{1, 2, 2}));
  std::string error;
  EXPECT_FALSE(CastList<int32_t>({Value(1), Value("two")}, &error).has_value());
  // The index counts from zero, so "element 1" is the second value, "two".
  EXPECT_EQ(error,
            "element 1: Cannot convert std::string \"two\" to int32_t: not a whole decimal number");
  // Booleans become capitalised text.
  EXPECT_EQ(CastArray<std::string>({Value(true), Value(3)}),
            (std::vector<std::string>{"True", "3"}));
}

TEST(CastDictionary, KeepsKeysInOrder) {
  auto dictionary = CastDictionary<int32_t>(Snapshot{{"b", 2}, {"a", "1"}});
  ASSERT_TRUE(dictionary.has_value());
  EXPECT_EQ(dictionary->entries(),
            (std::vector<std::pair<std::string, int32_t>>{{"b", 2}, {"a", 1}}));
  std::string error;
  // A null element fails the dictionary, and the message names its key where a list would give the
  // index.
  EXPECT_FALSE(CastDictionary<int32_t>(Snapshot{{"b", nullptr}}, &error).has_value());
  EXPECT_EQ(error, "key \"b\": null element where int32_t was expected");
}

}  // namespace tw::common::cast_test
