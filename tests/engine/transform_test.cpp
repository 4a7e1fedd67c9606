// Cached world transforms: reads after changes above, change counts, and reparenting that keeps
// the world pose.
#include <gtest/gtest.h>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "support/vec_expect.hpp"

namespace tw::engine {
namespace {

using tw::testing::ExpectNear;

TEST(Transform, CachedPoseFollowsChangesAnywhereAbove) {
  World world;
  Object& root = world.CreateObject("root");
  Object& middle = root.CreateChild("middle");
  Object& leaf = middle.CreateChild("leaf");
  leaf.transform().SetLocalPosition({1, 0, 0});
  ExpectNear(leaf.transform().position(), {1, 0, 0});  // cached from here on
  // From here each change is made above the leaf, whose pose was already read: the move gives (5 +
  // 1, 5) = (6, 5).
  root.transform().SetLocalPosition({5, 5, 0});
  ExpectNear(leaf.transform().position(), {6, 5, 0});
  // A quarter turn of the middle object swings the leaf's offset from (1, 0) to (0, 1), hence (5,
  // 6).
  middle.transform().SetLocalRotation(90);
  ExpectNear(leaf.transform().position(), {5, 6, 0});
  // The root scales the offset after the turn: (0, 1) becomes (0, 3), hence (5, 8). The reported
  // scale is not swapped by the 90 degree turn between them.
  root.transform().SetLocalScale({2, 3, 1});
  ExpectNear(leaf.transform().position(), {5, 8, 0});
  EXPECT_FLOAT_EQ(leaf.transform().rotation(), 90);
  ExpectNear(leaf.transform().lossyScale(), {2, 3, 1});
  ExpectNear(leaf.transform().InverseTransformPoint(leaf.transform().position()), {0, 0, 0});
}

TEST(Transform, ChangeCountGrowsWhenThePoseMayHaveChanged) {
  World world;
  Object& root = world.CreateObject("root");
  Object& child = root.CreateChild("child");
  Object& grandchild = child.CreateChild("grandchild");
  grandchild.transform().SetLocalPosition({1, 0, 0});
  uint32_t seen = child.transform().changeCount();
  uint32_t seenBelow = grandchild.transform().changeCount();
  EXPECT_EQ(child.transform().changeCount(), seen);  // reading changes nothing
  for (int i = 0; i < 3; ++i) {
    // Several moves above between reads: each read sees a new count, two levels down as well,
    // whichever of them is read first.
    root.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    root.transform().SetLocalRotation(10.0f * static_cast<float>(i));
    // The grandchild is read before the child on purpose: bringing the lower one up to date must
    // not hide the change from the one between it and the root.
    uint32_t below = grandchild.transform().changeCount();
    uint32_t now = child.transform().changeCount();
    EXPECT_NE(now, seen);
    EXPECT_NE(below, seenBelow);
    seen = now;
    seenBelow = below;
    // The child has no rotation or scale of its own, so the grandchild's local (1, 0, 0) can
    // simply be added to the child's local position before the root's transform is applied.
    ExpectNear(grandchild.transform().position(),
               root.transform().TransformPoint(child.transform().localPosition() + Vec3{1, 0, 0}));
  }
  // The position was read since the count was taken; reading a pose must not count as a change.
  EXPECT_EQ(grandchild.transform().changeCount(), seenBelow);
  Object& other = world.CreateObject("other");
  // A new parent counts as a change by itself, without any setter being called on the child.
  child.SetParent(&other);
  EXPECT_NE(child.transform().changeCount(), seen);
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
  World world;
  Object& from = world.CreateObject("from");
  from.transform().SetLocalPosition({1, 2, 0});
  from.transform().SetLocalRotation(30);
  from.transform().SetLocalScale({2, 2, 1});
  Object& to = world.CreateObject("to");
  to.transform().SetLocalPosition({-3, 0, 0});
  to.transform().SetLocalRotation(-60);
  // Uneven on purpose, so that the local scale has to be worked out separately for x and y.
  to.transform().SetLocalScale({4, 0.5f, 1});
  Object& moved = from.CreateChild("moved");
  moved.transform().SetLocalPosition({1, 1, 0});
  moved.transform().SetLocalRotation(15);
  // A copy taken before the move: rotation 30 + 15 = 45 and scale 2 in x and y. All three parts
  // are compared with it afterwards.
  Transform::Pose before = moved.transform().worldPose();
  moved.SetParent(&to, -1, true);
  ExpectNear(moved.transform().position(), before.position);
  EXPECT_NEAR(moved.transform().rotation(), before.rotation, 1e-4);
  ExpectNear(moved.transform().lossyScale(), before.scale);
  // Without it the local pose stays and the world pose follows the new parent.
  moved.SetParent(&from);
  // These are the local values worked out under the other parent, where world scale 2 needed 2 / 4
  // = 0.5 in x and 2 / 0.5 = 4 in y. The plain SetParent must carry them over as they are.
  ExpectNear(moved.transform().localScale(), {0.5f, 4, 1});
  // The local rotation is likewise kept from the other parent: 45 - (-60) = 105, so the world
  // rotation is now 30 + 105 = 135.
  EXPECT_NEAR(moved.transform().rotation(), 30 + moved.transform().localRotation(), 1e-4);
}

TEST(Transform, ReparentingIntoAnInactiveParentDisablesAndBack) {
  class Watch : public Component {
   public:
    int enables = 0, disables = 0;

   protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  World world;
  Object& sleeping = world.CreateObject("sleeping");
  sleeping.SetActive(false);
  Object& o = world.CreateObject("o");
  auto& watch = o.AddComponent<Watch>();
  // The object's own active flag is not touched; the inactive parent alone makes it inactive in
  // the hierarchy and disables its component, once.
  o.SetParent(&sleeping);
  EXPECT_FALSE(o.activeInHierarchy());
  EXPECT_EQ(watch.disables, 1);
  EXPECT_FALSE(watch.isActiveAndEnabled());
  EXPECT_EQ(world.CallbackCount(FrameCallback::Update), 0u);
  o.SetParent(nullptr);
  // Two, because adding the component to an active object already enabled it once; coming back to
  // the top level is the second time.
  EXPECT_EQ(watch.enables, 2);
  EXPECT_TRUE(watch.isActiveAndEnabled());
}

}  // namespace
}  // namespace tw::engine
