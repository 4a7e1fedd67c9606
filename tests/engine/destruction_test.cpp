// Deferred destruction: requests from inside callbacks, OnDestroy that creates or destroys,
// parents and children going in one frame, sibling order, and the world's own teardown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Runs the given actions from its callbacks and records the calls it gets.
class Scripted : public Component {
 public:
  // The log is held by reference and written as late as OnDestroy, so it must outlive the world
  // that owns the component.
  Scripted(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::function<void(Scripted&)> onStart, onUpdate, onDestroy;

 protected:
  void Start() override { Run("Start", onStart); }
  void Update() override { Run("Update", onUpdate); }
  void LateUpdate() override { log_.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { log_.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }

 private:
  // The call is logged before its action runs, so whatever the action sets off appears after it in
  // the log. An action left empty is skipped.
  void Run(const char* call, const std::function<void(Scripted&)>& action) {
    log_.push_back(tag_ + "." + call);
    if (action) action(*this);
  }
  std::vector<std::string>& log_;
  std::string tag_;
};

class DestructionTest : public ::testing::Test {
 protected:
  // With no parent the object becomes a root of the active scene. Object and component share the
  // tag, so names from NamesOf and entries in the log can be matched.
  Scripted& Make(const std::string& tag, Object* parent = nullptr) {
    Object& o = parent ? parent->CreateChild(tag) : world.CreateObject(tag);
    return o.AddComponent<Scripted>(log, tag);
  }
  std::vector<std::string> NamesOf(const std::vector<std::unique_ptr<Object>>& list) {
    std::vector<std::string> names;
    for (const auto& o : list) names.push_back(o->name());
    return names;
  }
  // Declared before the world because members are destroyed in reverse order: components torn down
  // with the world can still write here.
  std::vector<std::string> log;
  World world;
};

TEST_F(DestructionTest, DestroyRequestedInsideUpdateSkipsTheRestOfTheFrame) {
  Scripted& a = Make("a");
  Scripted& b = Make("b");
  // Reads as false once the object is gone, which the plain reference b could not show.
  Ref<Object> objectB(&b.object());
  // a destroys b before b's turn, and itself: neither gets another frame call.
  a.onUpdate = [&](Scripted& self) {
    world.Destroy(b.object());
    world.Destroy(self.object());
  };
  world.Step();
  // Both Starts come before the first Update. Teardown then follows the order of the requests, b
  // before a, and neither object reaches LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.OnDisable",
                                           "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(objectB);
  EXPECT_TRUE(world.activeScene().roots().empty());
}

TEST_F(DestructionTest, DestroyRequestedInsideStartPreventsUpdate) {
  Scripted& a = Make("a");
  // Only the component is destroyed here, not its object, so the object must remain as a root with
  // no components.
  a.onStart = [&](Scripted& self) { world.Destroy(self); };
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.OnDisable", "a.OnDestroy"}));
  ASSERT_EQ(world.activeScene().roots().size(), 1u);
  EXPECT_TRUE(world.activeScene().roots()[0]->components().empty());
}

TEST_F(DestructionTest, OnDestroyThatDestroysAndCreatesIsHandledInTheSameFrame) {
  Scripted& a = Make("a");
  Scripted& b = Make("b");
  a.onDestroy = [&](Scripted&) {
    world.Destroy(b.object());
    Make("spawned");
  };
  world.Destroy(a.object());
  world.Step();
  // One Step has to finish both requests made inside a.OnDestroy: b is already gone from the roots
  // and the new object is already among them.
  EXPECT_EQ(NamesOf(world.activeScene().roots()), (std::vector<std::string>{"spawned"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "b.OnDestroy"), 1);
  // Cleared so that the next Step shows spawned's first frame alone. Start in that log proves it
  // had not run in the frame that created the object.
  log.clear();
  world.Step();
  EXPECT_EQ(log,
            (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(DestructionTest, ParentAndChildInOneFrameTearDownChildFirstAndOnce) {
  // Both request orders must give the same log. The grandchild is never named in a request and
  // goes because its ancestors do.
  for (bool childFirst : {true, false}) {
    log.clear();
    Scripted& parent = Make("parent");
    Scripted& child = Make("child", &parent.object());
    Make("grandchild", &child.object());
    world.Step();
    // Drops the Start and frame calls of the first Step, leaving only teardown to compare.
    log.clear();
    if (childFirst) world.Destroy(child.object());
    world.Destroy(parent.object());
    if (!childFirst) world.Destroy(child.object());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"grandchild.OnDisable", "grandchild.OnDestroy",
                                             "child.OnDisable", "child.OnDestroy",
                                             "parent.OnDisable", "parent.OnDestroy"}))
        << "child destroyed first: " << childFirst;
    EXPECT_TRUE(world.activeScene().roots().empty());
  }
}

TEST_F(DestructionTest, ManyDestroyedSiblingsLeaveTheOthersInOrder) {
  Object& root = world.CreateObject("root");
  for (int i = 0; i < 100; ++i) root.CreateChild(std::to_string(i));
  // Indexing by i works because Destroy only records the request: the child list keeps its length
  // and order until Step. Multiples of 3 stay, so 0, 3, up to 99 leaves 34 of the 100.
  for (int i = 0; i < 100; ++i)
    if (i % 3 != 0) world.Destroy(*root.children()[static_cast<size_t>(i)]);
  world.Step();
  std::vector<std::string> expected;
  for (int i = 0; i < 100; i += 3) expected.push_back(std::to_string(i));
  EXPECT_EQ(NamesOf(root.children()), expected);
}

TEST_F(DestructionTest, DestroyedComponentsLeaveTheOthersInOrder) {
  // Counts on both sides of the first component (kept in the object) and of the growth of the
  // others' storage.
  for (int count : {1, 2, 5, 9}) {
    Object& o = world.CreateObject("o");
    std::vector<Scripted*> all;
    for (int i = 0; i < count; ++i)
      all.push_back(&o.AddComponent<Scripted>(log, std::to_string(i)));
    // Destroys the even positions, so the first component always goes. With count 5, components 0,
    // 2 and 4 go while 1 and 3 stay; with count 1 nothing is left.
    for (int i = 0; i < count; i += 2) world.Destroy(*all[static_cast<size_t>(i)]);
    world.Step();
    // Addresses are compared, not tags, so the survivors must be the same components in the same
    // places in memory.
    std::vector<Component*> expected, kept;
    for (int i = 1; i < count; i += 2) expected.push_back(all[static_cast<size_t>(i)]);
    for (const auto& c : o.components()) kept.push_back(c.get());
    EXPECT_EQ(kept, expected) << count << " components";
    // Adding after the removals checks that the storage still takes new components at the end,
    // even when it has just become empty.
    auto& late = o.AddComponent<Scripted>(log, "late");
    EXPECT_EQ(o.components().size(), expected.size() + 1) << count << " components";
    EXPECT_EQ(o.components().back().get(), &late) << count << " components";
    world.Destroy(o);
    world.Step();
  }
}

TEST_F(DestructionTest, FrameListsDropDestroyedAndDisabledComponents) {
  std::vector<Scripted*> all;
  for (int i = 0; i < 10; ++i) all.push_back(&Make(std::to_string(i)));
  world.Step();
  EXPECT_EQ(world.CallbackCount(FrameCallback::Update), 10u);
  world.Destroy(*all[2]);
  world.Destroy(all[5]->object());
  all[7]->SetEnabled(false);
  // Checked before any Step: one destroyed component, one destroyed object and one disabled
  // component leave the list at once, so 10 becomes 7.
  EXPECT_EQ(world.CallbackCount(FrameCallback::Update), 7u);
  log.clear();
  world.Step();
  world.Step();
  // Component 8 comes after all three dropped entries. Exactly two calls in two Steps shows that
  // closing the gaps neither skipped nor repeated it.
  EXPECT_EQ(std::count(log.begin(), log.end(), "8.Update"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "7.Update"), 0);
  all[7]->SetEnabled(true);
  // Enabling puts component 7 back without waiting for a Step, so 7 becomes 8. The two destroyed
  // ones stay out.
  EXPECT_EQ(world.CallbackCount(FrameCallback::Update), 8u);
}

TEST_F(DestructionTest, ObjectsMovedIntoOrOutOfADestroyedSubtreeGoWithIt) {
  Scripted& doomed = Make("doomed");
  Scripted& inside = Make("inside", &doomed.object());
  Scripted& newcomer = Make("newcomer");
  Object& live = world.CreateObject("live");
  world.Step();
  log.clear();
  // Marks the whole subtree as it stands now. The three changes below come between this request
  // and the Step that carries it out.
  world.Destroy(doomed.object());
  newcomer.object().SetParent(&doomed.object());                     // moved in after the request
  inside.object().SetParent(&live);                                  // moved out after the request
  auto& late = doomed.object().AddComponent<Scripted>(log, "late");  // added after the request
  (void)late;
  world.Step();
  // Each goes exactly once: inside although it now sits under live, newcomer and late although
  // they joined after the request.
  for (const char* tag : {"doomed", "inside", "newcomer", "late"})
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(tag) + ".OnDestroy"), 1) << tag;
  // The newcomer was never named in a request, yet moving it under a doomed parent already costs
  // it this frame's Update.
  EXPECT_EQ(std::count(log.begin(), log.end(), "newcomer.Update"), 0);
  EXPECT_EQ(NamesOf(world.activeScene().roots()), (std::vector<std::string>{"live"}));
  EXPECT_TRUE(live.children().empty());
}

TEST_F(DestructionTest, AParentThatOutlivesManyDestroyedChildrenStillTearsDownTheRest) {
  // The bookkeeping that lets destruction skip passive parts must stay exact as children come
  // and go under a parent that lives on.
  Object& board = world.CreateObject("board");
  // Each wave adds five children with components and removes them all, so the board returns to
  // having none three times before the last child arrives.
  for (int wave = 0; wave < 3; ++wave) {
    std::vector<Scripted*> spawned;
    for (int i = 0; i < 5; ++i) spawned.push_back(&Make("enemy", &board));
    world.Step();
    for (Scripted* enemy : spawned) world.Destroy(enemy->object());
    world.Step();
  }
  Scripted& last = Make("last", &board);
  world.Step();
  log.clear();
  world.Destroy(board);
  world.Step();
  // The board has no component of its own and logs nothing. The entries for last show that the
  // earlier waves did not make teardown pass over it.
  EXPECT_EQ(log, (std::vector<std::string>{"last.OnDisable", "last.OnDestroy"}));
  EXPECT_EQ(world.CallbackCount(FrameCallback::Update), 0u);
  (void)last;
}

TEST(WorldTeardown, OnDestroyThatCreatesAndDestroysDuringTeardownIsSafe) {
  // The log and the counter live outside the inner block, since the callbacks use them while the
  // world is being destroyed at its end.
  std::vector<std::string> log;
  int spawnedDestroyed = 0;
  {
    World world;
    // Enough roots that creating one more moves the storage of the root list.
    for (int i = 0; i < 64; ++i) {
      auto& c = world.CreateObject("r" + std::to_string(i)).AddComponent<Scripted>(log, "r");
      // i is captured by value because the callback runs at teardown, long after the loop variable
      // is gone.
      c.onDestroy = [&world, &log, &spawnedDestroyed, i](Scripted&) {
        auto& spawned = world.CreateObject("spawned").AddComponent<Scripted>(log, "spawned");
        spawned.onDestroy = [&spawnedDestroyed](Scripted&) { ++spawnedDestroyed; };
        // i % 4 gives four scene names, late0 to late3, so teardown meets scenes it did not have
        // at the start and later objects join scenes made moments before.
        world.GetOrCreateScene("late" + std::to_string(i % 4)).CreateObject("late");
        // Requests the next root while teardown is already under way. The bound stops the last
        // callback, with i at 63, from reaching past the original roots.
        if (i + 1 < 64) world.Destroy(*world.activeScene().roots()[static_cast<size_t>(i + 1)]);
      };
    }
  }
  // Each original is torn down once, although most are both requested by their neighbour and due
  // to go with the world.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDestroy"), 64);
  // Every one of the 64 callbacks made one object, and each of those must get its own OnDestroy
  // before the world is gone.
  EXPECT_EQ(spawnedDestroyed, 64);
}

}  // namespace
}  // namespace tw::engine
