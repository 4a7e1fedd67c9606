// The entity collections: one update per entity per pass with finished entities swapped out,
// clearing that recycles in order, and entities destroyed behind the collection's back.
#include "game/battle/game_behavior_collection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/battle/float_range.hpp"

namespace tw::game {
namespace {

// Lives for a set number of updates, writing every call into a shared journal.
class CountedEntity : public GameBehavior {
 public:
  // Not owned, and used without a check, so it must be set before the first update or Recycle.
  std::vector<std::string>* journal = nullptr;
  // High enough to outlast the tests here unless one asks for less.
  int updatesLeft = 1000;

  // The name is written before the count goes down, so the last update is in the journal too. With
  // updatesLeft at 1 the first call recycles the entity and returns false, which tells the
  // collection to drop the entry without recycling it again.
  bool GameUpdate() override {
    journal->push_back(name());
    if (--updatesLeft > 0) return true;
    Recycle();
    return false;
  }
  // The destruction waits for the end of the frame, so the object is still there for the rest of
  // the pass.
  void Recycle() override {
    journal->push_back("recycle " + name());
    world().Destroy(object());
  }
};

class CollectionTest : public ::testing::Test {
 protected:
  CountedEntity& Add(const std::string& name, int updates = 1000) {
    auto& entity = world.CreateObject(name).AddComponent<CountedEntity>();
    entity.journal = &journal;
    entity.updatesLeft = updates;
    collection.Add(entity);
    return entity;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // An entry whose entity is gone tests false and is listed as a dash, which keeps dead entries
    // visible in a comparison.
    for (const auto& entity : collection.behaviors) names.push_back(entity ? entity->name() : "-");
    return names;
  }

  engine::World world;
  GameBehaviorCollection collection;
  std::vector<std::string> journal;
};

TEST_F(CollectionTest, AFinishedEntityIsReplacedByTheLastWhichIsUpdatedInTheSamePass) {
  Add("a");
  Add("b", 1);  // finishes in the middle of the list
  Add("c");
  Add("d");
  Add("e", 1);  // moved into b's place, updated there, and finishes too
  collection.GameUpdate();
  // b ends at index 1 and e takes its slot, is visited there and ends too; then d takes the slot,
  // and c follows at index 2. That is why d now stands before c.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "recycle b", "e", "recycle e", "d", "c"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "d", "c"}));
  journal.clear();
  collection.GameUpdate();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "d", "c"}));
}

TEST_F(CollectionTest, TheLastEntityFinishingEmptiesTheListWithoutAnExtraVisit) {
  Add("only", 1);
  // With one entry nothing is left to move into the slot, so the pass has to stop there instead of
  // visiting it again.
  collection.GameUpdate();
  EXPECT_TRUE(collection.IsEmpty());
  EXPECT_EQ(journal, (std::vector<std::string>{"only", "recycle only"}));
}

// Clear calls Recycle alone; an update would have put the bare names in the journal as well.
TEST_F(CollectionTest, ClearRecyclesEveryEntityInListOrder) {
  Add("a");
  Add("b");
  Add("c");
  collection.Clear();
  EXPECT_TRUE(collection.IsEmpty());
  EXPECT_EQ(journal, (std::vector<std::string>{"recycle a", "recycle b", "recycle c"}));
}

TEST_F(CollectionTest, AnEntityDestroyedElsewhereIsDroppedWithoutACall) {
  Add("a");
  CountedEntity& b = Add("b");
  Add("c");
  world.Destroy(b.object());
  world.Step();  // the destruction happens at the end of the frame
  // The entry of b is empty by now: it is removed without a call, and c moves into its slot and is
  // still updated in this pass.
  collection.GameUpdate();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
  collection.Clear();
  EXPECT_EQ(journal.back(), "recycle c");
}

TEST(FloatRangeTest, AMaxBelowMinBecomesMin) {
  struct Case {
    FloatRange range;
    float min, max;
  };
  // 2 to 1 becomes 2 to 2: the min is kept and the max is raised to it. Equal ends pass unchanged,
  // negative ones included.
  for (const Case& c : {Case{FloatRange(2, 1), 2, 2}, Case{FloatRange(1, 2), 1, 2},
                        Case{FloatRange(3), 3, 3}, Case{FloatRange(-1, -1), -1, -1}}) {
    EXPECT_EQ(c.range.Min(), c.min);
    EXPECT_EQ(c.range.Max(), c.max);
  }
  FloatRangeSliderAttribute slider(5, 4);
  EXPECT_EQ(slider.Min, 5);
  EXPECT_EQ(slider.Max, 5);
}

TEST(FloatRangeTest, RandomValuesStayInsideBothEnds) {
  // The fixed seed gives the same draws in each run, so the bounds checked below cannot fail now
  // and then.
  engine::Random random(7);
  FloatRange range(0.5f, 1.5f);
  // Both start outside the range on the far side, so the first value drawn replaces them.
  float lowest = 2, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    float value = range.RandomValueInRange(random);
    ASSERT_GE(value, 0.5f);
    ASSERT_LE(value, 1.5f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // 0.52 and 1.48 mark off the outer 2% at each end; an even spread puts about 200 of the 10000
  // draws in each.
  EXPECT_LT(lowest, 0.52f);
  EXPECT_GT(highest, 1.48f);
  EXPECT_EQ(FloatRange(4).RandomValueInRange(random), 4);
}

}  // namespace
}  // namespace tw::game
