// Plan object roles, flags and the placeable-on list.
#include "game/data/plan_object_definition.hpp"

#include <gtest/gtest.h>

#include "definitions_fixture.hpp"
#include "engine/log.hpp"

namespace tw::game {
namespace {

using engine::log::Level;

// Sets just the two fields the role cases vary; the others keep their defaults.
PlanObjectDefinition Object(std::string aeType, int32_t isBlocker) {
  PlanObjectDefinition object;
  object.ae_type = std::move(aeType);
  object.is_blocker = isBlocker;
  return object;
}

TEST(PlanObjectDefinition, RoleIsTheFirstMatch) {
  struct Case {
    std::string aeType;
    int32_t isBlocker;
    TileContentType expected;
  };
  // The effect name is tested before the blocker flag, so an entrance that blocks is still a
  // SpawnPoint. A name without a role of its own, such as currency_drop_add, falls through to the
  // flag. Names must match exactly, including case and trailing blanks, and a flag of 2 does not
  // make a wall.
  const Case cases[] = {
      {"entrance", 0, TileContentType::SpawnPoint},
      {"entrance", 1, TileContentType::SpawnPoint},
      {"exit", 1, TileContentType::Destination},
      {"hero_slot", 1, TileContentType::Hero},
      {"hero_slot", 0, TileContentType::Hero},
      {"", 1, TileContentType::Wall},
      {"currency_drop_add", 1, TileContentType::Wall},
      {"Entrance", 0, TileContentType::Empty},
      {"exit ", 0, TileContentType::Empty},
      {"", 2, TileContentType::Empty},
      {"", 0, TileContentType::Empty},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Object(c.aeType, c.isBlocker).Type(), c.expected)
        << '"' << c.aeType << "\" " << c.isBlocker;
}

TEST(PlanObjectDefinition, FlagsAreTrueOnlyForOne) {
  // The values -1 and 2 tell a comparison with 1 from a plain non-zero test, which would accept
  // both.
  for (int32_t value : {-1, 0, 1, 2}) {
    PlanObjectDefinition object;
    object.is_blocker = value;
    object.has_ae = value;
    EXPECT_EQ(object.IsBlocker(), value == 1);
    EXPECT_EQ(object.HasAdditionalEffect(), value == 1);
  }
}

TEST(PlanObjectDefinition, PlaceableOnList) {
  struct Case {
    std::string text;
    std::vector<int32_t> expected;
    int errors;
  };
  // Blanks around a piece and a leading sign are accepted. A bad piece is dropped and logged while
  // its neighbours stay, so "3,x,5" still gives 3 and 5. An empty text is a valid empty list, but
  // a lone comma is an error. 1.5 is not cut to 1, and 99999999999, above the 32-bit limit of
  // 2147483647, is dropped, not clamped.
  const Case cases[] = {
      {"7", {7}, 0},        {"3,12", {3, 12}, 0},
      {"", {}, 0},          {" 3 , -12 ,+4", {3, -12, 4}, 0},
      {"3,x,5", {3, 5}, 1}, {"3,,5", {3, 5}, 1},
      {"x", {}, 1},         {",", {}, 1},
      {"1.5,2", {2}, 1},    {"99999999999,1", {1}, 1},
  };
  for (const Case& c : cases) {
    PlanObjectDefinition object;
    object.def_id = 42;
    object.is_placeable_on_id = c.text;
    engine::log::Capture capture;
    EXPECT_EQ(object.IsPlaceableOnId(), c.expected) << '"' << c.text << '"';
    // The expected text holds the record's id and the whole raw list, so a designer can find the
    // row from the log.
    EXPECT_EQ(capture.Count(Level::Error,
                            "Data error: plan object 42 has is_placeable_on_id \"" + c.text + "\""),
              c.errors)
        << '"' << c.text << '"';
  }
}

TEST(PlanObjectDefinition, PlaceableOnIsParsedOnceAndKept) {
  PlanObjectDefinition object;
  object.is_placeable_on_id = "3,x";
  engine::log::Capture capture;
  // Called for its effect: the first read parses "3,x", logs the bad piece and keeps the result. A
  // text assigned after that is ignored, so the field has to be set before the first read.
  object.IsPlaceableOnId();
  object.is_placeable_on_id = "8";
  EXPECT_EQ(object.IsPlaceableOnId(), std::vector<int32_t>{3});
  EXPECT_TRUE(object.IsPlaceableOn(3));
  EXPECT_FALSE(object.IsPlaceableOn(8));
  // Still one message after three more reads, two of them through IsPlaceableOn, which shares the
  // kept list.
  EXPECT_EQ(capture.Count(Level::Error, "is not an integer"), 1);
}

TEST(PlanObjectDefinition, AnEmptyListPlacesOnNothing) {
  PlanObjectDefinition object;
  // Id 0 matters here: an empty text must not be read as the number 0.
  for (int32_t id : {0, 1, -1}) EXPECT_FALSE(object.IsPlaceableOn(id));
}

// The shipped content writes an absent text as "", which a hosted database keeps; it must play
// exactly as the null it replaces.
TEST(PlanObjectDefinition, AnEmptyTextPlaysAsNull) {
  for (const testing::Json& absent : {testing::Json(""), testing::Json()}) {
    // Opened before Bind, so errors from binding the null are counted as well as those from the
    // reads below.
    engine::log::Capture capture;
    auto data =
        testing::Bind({{"Plan_objects",
                        {testing::Record<PlanObjectDefinition>({{"def_id", 1},
                                                                {"is_blocker", 1},
                                                                {"ae_type", absent},
                                                                {"is_placeable_on_id", absent},
                                                                {"ae_trigger", absent}})}}});
    ASSERT_TRUE(data->Plan_objects.has_value()) << absent;
    // The reference points into the bound data, so data has to stay in scope while object is used.
    const PlanObjectDefinition& object = *data->Plan_objects->front();
    EXPECT_EQ(object.Type(), TileContentType::Wall) << absent;
    EXPECT_TRUE(object.IsPlaceableOnId().empty()) << absent;
    EXPECT_FALSE(object.IsPlaceableOn(0)) << absent;
    EXPECT_EQ(object.ae_trigger, "") << absent;
    // An empty search text matches every message, so this demands no error of any kind.
    EXPECT_EQ(capture.Count(Level::Error, ""), 0) << absent;
  }
}

}  // namespace
}  // namespace tw::game
