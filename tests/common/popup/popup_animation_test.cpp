// The game's popup animation: grow and fade in, shrink and fade out, then "Close", on real time.
#include "common/popup/popup_animation.hpp"

#include <gtest/gtest.h>

#include "engine/animation/animation_targets.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::common {
namespace {

// Plays the shared popup animations on a bare object and checks its scale and alpha frame by
// frame. The fake component stands in for a canvas group by implementing AlphaTarget, so the
// animator writes to a plain float. The fixture fixes the frame at 0.125 s, which makes two steps
// cover one animation.
class FakeGroupAlpha : public engine::Component, public engine::AlphaTarget {
 public:
  float animatedAlpha() const override { return alpha; }
  void SetAnimatedAlpha(float value) override { alpha = value; }
  // Starts outside the range 0 to 1, so reading 0 right after Play proves that the animator wrote
  // it.
  float alpha = -1;
};

class PopupAnimationTest : public ::testing::Test {
 protected:
  PopupAnimationTest() { world.time().SetFixedFrameTime(0.125f); }
  engine::Vec3 scale() const { return root.transform().localScale(); }

  // Must stay first: members are built in declaration order, and those below are created from the
  // world.
  engine::World world;
  engine::Object& root = world.CreateObject("popup");
  FakeGroupAlpha& group = root.AddComponent<FakeGroupAlpha>();
  engine::Animator& animator = AddPopupAnimator(root);
};

TEST_F(PopupAnimationTest, OpeningGrowsAndFadesIn) {
  animator.Play("PopupOpen");
  EXPECT_FLOAT_EQ(scale().x, kPopupClosedScale);
  // Play applies the first pose at once, before any Step, so a popup does not show at full size
  // for a frame.
  EXPECT_FLOAT_EQ(group.alpha, 0);
  world.Step();
  EXPECT_GT(scale().y, 0.9f) << "eased: most of the way in half the time";
  EXPECT_LT(scale().y, 1);
  world.Step();
  EXPECT_EQ(scale(), engine::Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_TRUE(animator.IsInState("PopupOpen")) << "an open popup stays open";
}

TEST_F(PopupAnimationTest, ClosingShrinksFadesOutAndEndsInClose) {
  world.time().SetTimeScale(0);  // popups run on unscaled time
  animator.Play("PopupClose");
  EXPECT_FLOAT_EQ(scale().x, 1);
  world.Step();
  EXPECT_TRUE(animator.IsInState("PopupClose"));
  EXPECT_GT(group.alpha, 0);
  // The second step reaches 0.25 s, where the closing state hands over to "Close".
  world.Step();
  EXPECT_TRUE(animator.IsInState("Close"));
  EXPECT_FLOAT_EQ(scale().x, kPopupClosedScale);
  EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST(PopupAnimation, EveryPopupSharesOneController) {
  EXPECT_EQ(PopupAnimatorController(), PopupAnimatorController());
  EXPECT_EQ(PopupAnimatorController()->layers()[0].states.size(), 3u);
}

}  // namespace
}  // namespace tw::common
