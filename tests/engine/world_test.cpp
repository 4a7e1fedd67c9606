// Objects, components and the frame loop: life-cycle order, deferred destruction, weak refs,
// hierarchy and templates.
#include "engine/world.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "support/allocation_counter.hpp"

namespace tw::engine {
namespace {

// Drives a World by hand, frame by frame through Step(), and checks what its objects and
// components did. The life-cycle tests hang Recorder components on objects; each callback appends
// its tag and name to the fixture's list through g_calls, and a test compares the whole list, so a
// missing, extra or misplaced call fails it. The other tests read state directly: refs, hierarchy,
// transforms, templates and lookups. The pointer is set only between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  // Stays -1 until Awake runs, so an Awake that saw no children (0) differs from one that never
  // came.
  int childCountAtAwake = -1;

 protected:
  void Awake() override {
    Note("Awake");
    childCountAtAwake = static_cast<int>(object().children().size());
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) {
    if (g_calls) g_calls->push_back(tag_ + "." + call);
  }
  std::string tag_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // The fixture's members outlive TearDown, so callbacks made while the world is torn down find a
  // null pointer and record nothing.
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  World world;
};

TEST_F(WorldTest, LifeCycleRunsInEngineOrder) {
  Object& o = world.CreateObject("o");
  o.AddComponent<Recorder>();
  world.Step();
  world.Step();
  // A component asked to go is not updated again; it goes at the end of the frame.
  world.Destroy(o);
  world.Step();
  // The first Step ends at the first OnGUI, the second adds three calls without a Start, and the
  // third adds only OnDisable and OnDestroy.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                             "r.LateUpdate", "r.OnGUI", "r.Update", "r.LateUpdate",
                                             "r.OnGUI", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectsWaitForActivationAndDisablingStopsUpdates) {
  Object& o = world.CreateObject("o");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  world.Step();
  EXPECT_TRUE(calls.empty());
  o.SetActive(true);
  // Compared before the next Step: activation itself runs Awake and OnEnable, while Start waits
  // for a frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  r.SetEnabled(false);
  world.Step();
  // Disabled before its first frame, the component gets no Start either.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(WorldTest, DeactivatingAParentDisablesActiveDescendantsOnly) {
  Object& parent = world.CreateObject("p");
  Object& child = parent.CreateChild("c");
  Object& sleeping = parent.CreateChild("s");
  sleeping.SetActive(false);
  child.AddComponent<Recorder>("child");
  sleeping.AddComponent<Recorder>("sleeping");
  // Drops the calls made while the components were added, leaving only what the deactivation
  // causes.
  calls.clear();
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  // Deactivating the parent leaves the child's own flag set; only the state derived from the chain
  // changes.
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(WorldTest, RefsReadEmptyOnlyAfterTheFrameEnds) {
  Object& o = world.CreateObject("o");
  Ref<Recorder> component(&o.AddComponent<Recorder>());
  Ref<Object> object(&o);
  world.Destroy(o);
  EXPECT_TRUE(object);
  EXPECT_TRUE(component);
  // The object is already marked as destroyed here although both refs still resolve; they turn
  // empty only in the Step below.
  EXPECT_TRUE(o.isDestroyed());
  world.Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(component.get(), nullptr);
}

TEST_F(WorldTest, DestroyedComponentLeavesItsObject) {
  Object& o = world.CreateObject("o");
  auto& a = o.AddComponent<Recorder>("a");
  o.AddComponent<Recorder>("b");
  world.Destroy(a);
  world.Step();
  EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(WorldTest, AnObjectWithOneComponentIsTwoBlocks) {
  // The first component's place is in the object: making many enemies, and freeing them, costs
  // no list of components each.
  class Quiet : public Component {};
  // Once made and gone, so that the world's own lists have room.
  world.Destroy(world.CreateObject("warm-up"));
  world.CreateObject("o").AddComponent<Quiet>();
  world.Step();
  // The object made two lines up is the newest root, hence the last one.
  world.Destroy(*world.activeScene().roots().back());
  world.Step();

  // Counting starts after the rehearsal, so the two blocks are the object and its component.
  tw::testing::AllocationCounter allocations;
  world.CreateObject("o").AddComponent<Quiet>();
  EXPECT_EQ(allocations.count(), 2u);
}

TEST_F(WorldTest, SiblingOrderAndReparenting) {
  Object& root = world.CreateObject("root");
  Object& a = root.CreateChild("a");
  Object& b = root.CreateChild("b");
  Object& c = root.CreateChild("c");
  c.SetAsFirstSibling();
  EXPECT_EQ(root.children()[0].get(), &c);
  // The order is now c, a, b.
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  a.SetAsLastSibling();
  EXPECT_EQ(root.children()[2].get(), &a);
  b.SetParent(&a);
  EXPECT_EQ(b.parent(), &a);
  // The order was c, b, a; moving b under a leaves c and a.
  EXPECT_EQ(root.children().size(), 2u);
  a.SetParent(&b);  // never under its own descendant
  EXPECT_EQ(a.parent(), &root);
}

TEST_F(WorldTest, WorldTransformsComposeTheParentChain) {
  Object& parent = world.CreateObject("p");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2, 1});
  Object& child = parent.CreateChild("c");
  child.transform().SetLocalPosition({1, 0, 0});
  Vec3 p = child.transform().position();
  // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10, 0)
  // to (10, 2).
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  child.transform().SetPosition({10, 4, 0});
  // The way back: (10, 4) less (10, 0) is (0, 4), turned back it is (4, 0), and halved by the
  // scale (2, 0).
  EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-5);
  EXPECT_NEAR(child.transform().localPosition().y, 0, 1e-5);
  EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
}

TEST_F(WorldTest, TemplatesBuildFreshTreesAndAwakeSeesChildren) {
  world.templates().Register<Recorder>("enemy", [](Object& root) {
    root.AddComponent<Recorder>();
    root.CreateChild("body");
    root.CreateChild("shadow");
  });
  Object* first = world.templates().Instantiate("enemy");
  Object* second = world.templates().Instantiate("enemy");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second);
  // The builder adds the Recorder before the children, so a count of 2 means Awake waited until
  // the whole tree was built.
  EXPECT_EQ(first->GetComponent<Recorder>()->childCountAtAwake, 2);
  const Template* byType = world.templates().FindByRootType(typeid(Recorder));
  ASSERT_NE(byType, nullptr);
  EXPECT_EQ(byType->name, "enemy");
  // The lookup takes the exact type: Recorder's base class does not find the template.
  EXPECT_EQ(world.templates().FindByRootType(typeid(Component)), nullptr);
}

TEST_F(WorldTest, ComponentLookupsFollowHierarchyOrder) {
  Object& root = world.CreateObject("root");
  Object& a = root.CreateChild("a");
  Object& b = root.CreateChild("b");
  // Added to b first, so that a search in order of creation would return the wrong one below.
  auto& inB = b.AddComponent<Recorder>("b");
  auto& inA = a.AddComponent<Recorder>("a");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &inA);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &inB);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &inA);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST(Time, FixedAndMeasuredFrameTimes) {
  Time time;
  time.BeginFrame(5.0f);  // fixed by default: the measurement is ignored
  EXPECT_FLOAT_EQ(time.deltaTime(), Time::kDefaultFixedFrameTime);
  // Zero turns the fixed step off, so the next frame uses the measured time.
  time.SetFixedFrameTime(0);
  time.SetTimeScale(2);
  time.BeginFrame(5.0f);  // measured, clamped
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), Time::kMaxFrameTime);
  // The clamp comes before the scale, so scaled time may exceed the maximum frame time.
  EXPECT_FLOAT_EQ(time.deltaTime(), 2 * Time::kMaxFrameTime);
  EXPECT_EQ(time.frameCount(), 2);
  time.SetTimeScale(-1);
  // A negative scale is held at zero, so time cannot run backwards.
  EXPECT_EQ(time.timeScale(), 0);
}

}  // namespace
}  // namespace tw::engine
