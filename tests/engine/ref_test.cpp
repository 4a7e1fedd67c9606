// Weak handles: compact, copied without cost, and empty once the target is gone or its slot reused.
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

class Target : public Component {};
class DerivedTarget : public Target {};

TEST(Ref, IsEightBytesAndHashable) {
  static_assert(sizeof(Ref<Component>) == 8);
  static_assert(sizeof(Handle) == 8);
  World world;
  std::unordered_set<Handle> seen;
  for (int i = 0; i < 100; ++i) seen.insert(world.CreateObject("o").handle());
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Ref, RecycledSlotReadsAsNone) {
  World world;
  Object& first = world.CreateObject("first");
  Ref<Object> stale(&first);
  Handle old = first.handle();
  world.Destroy(first);
  world.Step();
  // The next object takes the freed slot, with a new generation.
  Object& second = world.CreateObject("second");
  EXPECT_EQ(second.handle().index, old.index);
  EXPECT_NE(second.handle().generation, old.generation);
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<Object>(&second).get(), &second);
}

TEST(Ref, ConvertsToBaseAndOutlivesItsWorld) {
  Ref<Target> kept;
  Ref<Component> base;
  {
    World world;
    auto& target = world.CreateObject("o").AddComponent<DerivedTarget>();
    Ref<DerivedTarget> derived(&target);
    kept = derived;
    base = derived;
    EXPECT_EQ(kept.get(), &target);
    EXPECT_EQ(base.get(), &target);
    EXPECT_EQ(target.object().GetComponent<Target>(), &target);
  }
  EXPECT_FALSE(kept);
  EXPECT_FALSE(base);
}

}  // namespace
}  // namespace tw::engine
