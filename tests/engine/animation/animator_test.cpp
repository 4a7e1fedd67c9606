// Animator state machines: default states, transitions on exit time, triggers and bools, Play,
// normalised time, scaled and unscaled clocks, and the values written to transforms and targets.
#include "engine/animation/animator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/animation/animation_fakes.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::engine {
namespace {

// Frames of 1/8 s add up exactly, so exit times land on frame boundaries.
constexpr float kAnimatorFrame = 0.125f;

using animation_fakes::Clip;
using animation_fakes::FakeAlpha;
using animation_fakes::FakeColor;
using animation_fakes::FakePosition;
using animation_fakes::Ramp;

// Drives an Animator on one root object inside a private world and checks which state it is in,
// how far along it is, and what its tracks have written. A test builds a controller from a
// definition, hands it to the animator, then moves time either with Frames, which steps the world
// and its clock, or with Advance, which takes a number of seconds straight from the test.
// Parameters and Play steer the state between those steps. The last test needs no world, as it
// checks only which definitions Build accepts.
class AnimatorTest : public ::testing::Test {
 protected:
  // The body runs after world and root exist, so the fixed frame length is in place before a test
  // can step.
  AnimatorTest() { world.time().SetFixedFrameTime(kAnimatorFrame); }

  // Uses root as it stands: if root is active, the default state has been entered by the time this
  // returns, with no frame stepped. Children that tracks address by path must therefore exist
  // before the call.
  Animator& MakeAnimator(const AnimatorControllerDef& definition) {
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(AnimatorController::Build(definition));
    return animator;
  }
  // Goes through World::Step, so the time scale and the animator's update mode count here. Two
  // frames make 0.25 s, the length of the popup clips.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step();
  }

  // Must stay declared above root: members are initialised in declaration order, and root is
  // created by this world.
  World world;
  Object& root = world.CreateObject("root");
};

// The popup's contract: a closing clip, then a state without animation that it waits for.
AnimatorControllerDef PopupLike() {
  // Nothing leads from "PopupOpen" to "PopupClose", so a test has to call Play to start the
  // closing chain.
  return {
      .layers = {{.name = "Base",
                  .defaultState = "PopupOpen",
                  .states = {{.name = "PopupOpen", .clip = Clip("open", 0.25f)},
                             {.name = "PopupClose", .clip = Clip("close", 0.25f)},
                             {.name = "Close"}},
                  .transitions = {
                      {.from = "PopupClose", .to = "Close", .hasExitTime = true, .exitTime = 1}}}}};
}

// No frame runs before the checks, so entering the state is the work of SetController itself and
// leaves its time at 0.
TEST_F(AnimatorTest, EntersTheDefaultStateWhenEnabled) {
  Animator& animator = MakeAnimator(PopupLike());
  EXPECT_EQ(animator.CurrentStateName(), "PopupOpen");
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0);
  EXPECT_EQ(animator.CurrentStateName(1), "");  // no such layer
}

// Setting a controller on an inactive object starts nothing, and the state name reads as empty.
// Activation alone enters the default state, again without a frame.
TEST_F(AnimatorTest, AnInactiveAnimatorEntersItsDefaultStateOnlyOnceEnabled) {
  root.SetActive(false);
  Animator& animator = MakeAnimator(PopupLike());
  EXPECT_EQ(animator.CurrentStateName(), "");
  root.SetActive(true);
  EXPECT_EQ(animator.CurrentStateName(), "PopupOpen");
}

// One frame is 0.125 s of a 0.25 s clip, so the time reads 0.5. The second frame brings it to
// exactly 1, and the transition is taken in that same frame, not the one after.
TEST_F(AnimatorTest, ExitTimeChainReachesCloseInTheFrameTheClipEnds) {
  Animator& animator = MakeAnimator(PopupLike());
  animator.Play("PopupClose");
  Frames(1);
  EXPECT_TRUE(animator.IsInState("PopupClose"));
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0.5f);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Close"));
  // A state of length 0 reads as finished once entered.
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 1);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().length, 0);
}

// The ramp takes the scale from 1 to 0.5. After 0.2 s it has not finished, and the second step
// asks for 0.4 s in total. "Gone" has no clip to write anything, so the 0.5 can only come from
// sampling "Shrink" at its exit point before leaving it.
TEST_F(AnimatorTest, AStateLeftOnExitTimeShowsItsValuesAtTheExitPoint) {
  Animator& animator = MakeAnimator(
      {.layers = {{.states = {{.name = "Shrink",
                               .clip = Clip("shrink", 0.25f,
                                            {Ramp("", AnimatedProperty::ScaleX, 1, 0.5f, 0.25f)})},
                              {.name = "Gone"}},
                   .transitions = {{.from = "Shrink", .to = "Gone", .hasExitTime = true}}}}});
  animator.Advance(0.2f);
  animator.Advance(0.2f);  // overshoots the end: the last key is written, not the value at 0.2
  EXPECT_TRUE(animator.IsInState("Gone"));
  EXPECT_FLOAT_EQ(root.transform().localScale().x, 0.5f);
}

// Ten frames are 1.25 s, five lengths of the clip, so the expected time is 5.
TEST_F(AnimatorTest, AStateWithoutTransitionsStaysWhenItsClipEnds) {
  Animator& animator = MakeAnimator(PopupLike());
  Frames(10);
  // "PopupOpen" has no transitions: it ends and stays, its normalised time growing.
  EXPECT_TRUE(animator.IsInState("PopupOpen"));
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 10 * kAnimatorFrame / 0.25f);
}

// "A" uses 0.5 s of the 0.7 s step and the other 0.2 s are spent in "B", whose clip lasts 1 s. The
// check allows a small error because 0.7 has no exact float form.
TEST_F(AnimatorTest, LeftoverTimeCarriesIntoTheNextState) {
  Animator& animator = MakeAnimator(
      {.layers = {
           {.states = {{.name = "A", .clip = Clip("a", 0.5f)},
                       {.name = "B", .clip = Clip("b", 1.0f)}},
            .transitions = {{.from = "A", .to = "B", .hasExitTime = true, .exitTime = 1}}}}});
  animator.Advance(0.7f);
  EXPECT_TRUE(animator.IsInState("B"));
  EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
}

// The exit time is a fraction of the clip, here 0.5 s into a 1 s clip. 0.375 s falls short of it,
// and the next 0.125 s lands on it exactly, which is enough to leave.
TEST_F(AnimatorTest, ExitTimeBeforeTheEndFiresPartWay) {
  Animator& animator = MakeAnimator(
      {.layers = {
           {.states = {{.name = "A", .clip = Clip("a", 1.0f)}, {.name = "B"}},
            .transitions = {{.from = "A", .to = "B", .hasExitTime = true, .exitTime = 0.5f}}}}});
  animator.Advance(0.375f);
  EXPECT_TRUE(animator.IsInState("A"));
  animator.Advance(kAnimatorFrame);
  EXPECT_TRUE(animator.IsInState("B"));
}

// Both states have no length and exit at 0, so no transition uses up time and following them while
// they fire would never end. The test asks only that Advance returns with some state current, and
// leaves open which one.
TEST_F(AnimatorTest, ACycleOfEmptyStatesDoesNotSpinForever) {
  Animator& animator = MakeAnimator(
      {.layers = {
           {.states = {{.name = "A"}, {.name = "B"}},
            .transitions = {{.from = "A", .to = "B", .hasExitTime = true, .exitTime = 0},
                            {.from = "B", .to = "A", .hasExitTime = true, .exitTime = 0}}}}});
  animator.Advance(kAnimatorFrame);
  EXPECT_FALSE(animator.CurrentStateName().empty());
}

// "Idle" loops and leaves on the trigger alone, since that transition has no exit time. "Jump"
// returns after 0.25 s without a condition.
AnimatorControllerDef JumpOnTrigger() {
  return {.parameters = {{.name = "jump", .type = AnimatorParameterType::Trigger}},
          .layers = {{.defaultState = "Idle",
                      .states = {{.name = "Idle", .clip = Clip("idle", 1, {}, true)},
                                 {.name = "Jump", .clip = Clip("jump", 0.25f)}},
                      .transitions = {
                          {.from = "Idle", .to = "Jump", .conditions = {{"jump"}}},
                          {.from = "Jump", .to = "Idle", .hasExitTime = true, .exitTime = 1}}}}};
}

// GetBool reads a trigger too, which shows it set before the frame and cleared after. Two more
// frames finish the 0.25 s jump, and the last four give a trigger that was left set the chance to
// start another.
TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
  Animator& animator = MakeAnimator(JumpOnTrigger());
  animator.SetTrigger("jump");
  EXPECT_TRUE(animator.GetBool("jump"));
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Jump"));
  EXPECT_FALSE(animator.GetBool("jump"));
  Frames(2);
  EXPECT_TRUE(animator.IsInState("Idle"));
  Frames(4);
  EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger fired a second time";
}

// No frame runs between setting and resetting, so "Idle" never gets to test the trigger while it
// is set.
TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
  Animator& animator = MakeAnimator(JumpOnTrigger());
  animator.SetTrigger("jump");
  animator.ResetTrigger("jump");
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// A trigger is cleared by the transition that uses it, not by the end of a frame.
TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionCanTakeIt) {
  Animator& animator = MakeAnimator(JumpOnTrigger());
  animator.Play("Jump");
  animator.SetTrigger("jump");  // "Jump" has no transition that needs it
  Frames(1);
  EXPECT_TRUE(animator.GetBool("jump"));
  // The frame "Jump" ends, "Idle" is entered and takes the waiting trigger at once.
  Frames(1);
  // Being in "Jump" looks the same as never having left it. The time of 0 tells them apart, as an
  // unbroken run would read 1 after two frames.
  EXPECT_TRUE(animator.IsInState("Jump"));
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0);
  EXPECT_FALSE(animator.GetBool("jump"));
}

// The transitions have no exit time and the states no clips, so the parameters alone decide when
// to move. "running" is given no default and starts out false, while "grounded" starts out true.
TEST_F(AnimatorTest, BoolConditionsCompareWithTheirValue) {
  Animator& animator = MakeAnimator(
      {.parameters = {{.name = "running"}, {.name = "grounded", .defaultValue = true}},
       .layers = {
           {.states = {{.name = "Idle"}, {.name = "Run"}},
            .transitions = {{.from = "Idle",
                             .to = "Run",
                             .conditions = {{"running", true}, {"grounded", true}}},
                            {.from = "Run", .to = "Idle", .conditions = {{"running", false}}}}}}});
  EXPECT_TRUE(animator.GetBool("grounded"));
  animator.SetBool("grounded", false);
  animator.SetBool("running", true);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Idle")) << "both conditions must hold";
  animator.SetBool("grounded", true);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Run"));
  // If taking the transition cleared "running", the condition for going back would hold and the
  // state would be "Idle" again by now.
  Frames(2);
  EXPECT_TRUE(animator.IsInState("Run")) << "a bool is not consumed";
  animator.SetBool("running", false);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// The write and the read each log one warning, hence the count of 2. The failed write does not
// create the parameter, so the read still gives false.
TEST_F(AnimatorTest, UnknownParametersWarnAndReadFalse) {
  log::Capture capture;
  Animator& animator = MakeAnimator(JumpOnTrigger());
  animator.SetBool("nope", true);
  EXPECT_FALSE(animator.GetBool("nope"));
  EXPECT_EQ(capture.Count(log::Level::Warning, "has no parameter \"nope\""), 2);
}

// Play acts at once: the time is back at 0 with no frame in between. Its second argument is the
// layer and its third the normalised time to start from, so 0.5 begins halfway through the clip.
TEST_F(AnimatorTest, PlayRestartsTheStateEvenWhenItIsCurrent) {
  Animator& animator = MakeAnimator(PopupLike());
  Frames(1);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0.5f);
  animator.Play("PopupOpen");
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0);
  animator.Play("PopupClose", 0, 0.5f);
  EXPECT_TRUE(animator.IsInState("PopupClose"));
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0.5f);
}

// The second call names a real state but on layer 3, which this controller lacks. It is treated
// like an unknown state, with the same warning and no change.
TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
  log::Capture capture;
  Animator& animator = MakeAnimator(PopupLike());
  animator.Play("Nowhere");
  animator.Play("PopupClose", 3);
  EXPECT_TRUE(animator.IsInState("PopupOpen"));
  EXPECT_EQ(capture.Count(log::Level::Warning, "has no state"), 2);
}

// The reported time and the sampled time differ. At 1.5 the first clip is sampled at its end,
// giving 1. At 2.25 the looping clip is sampled at the fraction 0.25, though the count itself does
// not wrap.
TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndLoopsKeepCounting) {
  AnimationTrack ramp = Ramp("", AnimatedProperty::PositionX, 0, 1, 1);
  Animator& animator =
      MakeAnimator({.layers = {{.states = {
                                    {.name = "Once", .clip = Clip("o", 1, {ramp})},
                                    {.name = "Loop", .clip = Clip("l", 1, {ramp}, true)},
                                }}}});
  animator.Advance(1.5f);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 1.5f);
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 1) << "a finished clip holds its end";
  animator.Play("Loop");
  animator.Advance(2.25f);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 2.25f);
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0.25f) << "a looping clip wraps";
}

// Two frames are 0.25 s, and 2 * 0.5 leaves that unchanged on a 1 s clip. Using only one of the
// speeds would give 0.5 or 0.125.
TEST_F(AnimatorTest, StateSpeedAndAnimatorSpeedMultiply) {
  Animator& animator =
      MakeAnimator({.layers = {{.states = {{.name = "A", .clip = Clip("a", 1), .speed = 2}}}}});
  animator.speed = 0.5f;
  Frames(2);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 2 * kAnimatorFrame);
}

// At half scale a frame is worth 0.0625 s to the scaled animator, a quarter of its clip, and the
// full 0.125 s to the other, which is half. At scale 0 only the unscaled one moves on, from 0.5 to
// 1.
TEST_F(AnimatorTest, UnscaledAnimatorsIgnoreTheTimeScale) {
  Animator& scaled = MakeAnimator(PopupLike());
  Object& other = world.CreateObject("other");
  Animator& unscaled = other.AddComponent<Animator>();
  unscaled.updateMode = AnimatorUpdateMode::UnscaledTime;
  unscaled.SetController(AnimatorController::Build(PopupLike()));
  world.time().SetTimeScale(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(scaled.CurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(unscaled.CurrentStateInfo().normalizedTime, 0.5f);
  world.time().SetTimeScale(0);
  Frames(1);
  EXPECT_FLOAT_EQ(scaled.CurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(unscaled.CurrentStateInfo().normalizedTime, 1);
}

// An empty path means the animator's own object, and "Panel/Icon" goes down through children by
// name. Halfway through, InQuad gives 0.5 * 0.5 = 0.25, and a quarter of 90 is 22.5. The path that
// matches nothing must not disturb the other tracks.
TEST_F(AnimatorTest, TracksWriteTheTransformOfTheObjectAndOfChildrenByPath) {
  Object& panel = root.CreateChild("Panel");
  Object& icon = panel.CreateChild("Icon");
  root.transform().SetLocalPosition({0, 7, 0});
  Animator& animator = MakeAnimator(
      {.layers = {
           {.states = {
                {.name = "Move",
                 .clip = Clip("move", 1,
                              {Ramp("", AnimatedProperty::PositionX, 0, 4, 1),
                               Ramp("Panel/Icon", AnimatedProperty::ScaleY, 1, 3, 1),
                               Ramp("Panel", AnimatedProperty::RotationZ, 0, 90, 1, Ease::InQuad),
                               Ramp("Missing/Child", AnimatedProperty::ScaleX, 0, 5, 1)})}}}}});
  animator.Advance(0.5f);
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 2);
  EXPECT_FLOAT_EQ(root.transform().localPosition().y, 7) << "an unanimated axis is left alone";
  EXPECT_FLOAT_EQ(icon.transform().localScale().y, 2);
  EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(panel.transform().localRotation(), 22.5f);
}

// The scale is set by hand after "Still" begins. Had the animator gone on writing the values of
// "Grow", or put back earlier ones, the 9s would be lost.
TEST_F(AnimatorTest, AStateWithoutAClipLeavesEverythingAlone) {
  Animator& animator = MakeAnimator(
      {.layers = {
           {.states = {{.name = "Grow",
                        .clip = Clip("grow", 1, {Ramp("", AnimatedProperty::ScaleX, 1, 2, 1)})},
                       {.name = "Still"}}}}});
  animator.Advance(0.5f);
  animator.Play("Still");
  root.transform().SetLocalScale({9, 9, 9});
  animator.Advance(0.5f);
  EXPECT_EQ(root.transform().localScale(), Vec3(9, 9, 9));
}

// Only the animated channel changes: y becomes 5 while x and z stay 1 and 3, and green and blue
// stay 20 and 30. Red at 0.5 is 127.5 of 255 and is stored as 128. The second position component
// keeps its starting value.
TEST_F(AnimatorTest, PositionColourAndAlphaGoToTheFirstComponentThatTakesThem) {
  auto& position = root.AddComponent<FakePosition>();
  auto& secondPosition = root.AddComponent<FakePosition>();
  auto& color = root.AddComponent<FakeColor>();
  auto& alpha = root.AddComponent<FakeAlpha>();
  Animator& animator = MakeAnimator(
      {.layers = {{.states = {{.name = "Show",
                               .clip = Clip("show", 1,
                                            {Ramp("", AnimatedProperty::PositionY, 0, 10, 1),
                                             Ramp("", AnimatedProperty::ColorR, 0, 1, 1),
                                             Ramp("", AnimatedProperty::ColorA, 1, 1, 1),
                                             Ramp("", AnimatedProperty::Alpha, 0, 1, 1)})}}}}});
  animator.Advance(0.5f);
  EXPECT_EQ(position.value, Vec3(1, 5, 3));
  EXPECT_EQ(secondPosition.value, Vec3(1, 2, 3));
  EXPECT_EQ(root.transform().localPosition(), Vec3(0, 0, 0)) << "the target replaces the transform";
  EXPECT_EQ(color.value, (Color{128, 20, 30, 255}));
  EXPECT_FLOAT_EQ(alpha.value, 0.5f);
}

// The scale track comes last on purpose to the check: reaching 2, halfway from 1 to 3, shows that
// the two skipped tracks do not stop the ones after them.
TEST_F(AnimatorTest, ColourAndAlphaTracksWithoutATargetAreSkipped) {
  Animator& animator = MakeAnimator(
      {.layers = {{.states = {{.name = "Fade",
                               .clip = Clip("fade", 1,
                                            {Ramp("", AnimatedProperty::Alpha, 0, 1, 1),
                                             Ramp("", AnimatedProperty::ColorG, 0, 1, 1),
                                             Ramp("", AnimatedProperty::ScaleZ, 1, 3, 1)})}}}}});
  animator.Advance(0.5f);
  EXPECT_FLOAT_EQ(root.transform().localScale().z, 2);
}

TEST_F(AnimatorTest, BindingsAreResolvedWhenTheStateStarts) {
  Animator& animator = MakeAnimator(
      {.layers = {{.states = {{.name = "Fade",
                               .clip = Clip("fade", 1,
                                            {Ramp("Late", AnimatedProperty::Alpha, 0, 1, 1)})}}}}});
  // Created after "Fade" has started, so the running state has no target for the path "Late" and
  // the fake keeps its initial 0.5.
  Object& late = root.CreateChild("Late");
  auto& alpha = late.AddComponent<FakeAlpha>();
  animator.Advance(0.25f);
  EXPECT_FLOAT_EQ(alpha.value, 0.5f) << "bound before the state started";
  // Starting the state again looks the path up afresh. The ramp also begins again from 0, so 0.25
  // s gives 0.25.
  animator.Play("Fade");
  animator.Advance(0.25f);
  EXPECT_FLOAT_EQ(alpha.value, 0.25f);
  world.Destroy(alpha);
  world.Step();  // the destroyed target is skipped, never written through
  EXPECT_FALSE(late.GetComponent<FakeAlpha>());
}

// After 0.25 s "Open" has ended and moved its own layer to "Shut", while "A" is a quarter through
// on layer 0. The second argument of IsInState picks the layer.
TEST_F(AnimatorTest, LayersRunIndependently) {
  Animator& animator = MakeAnimator(
      {.layers = {{.name = "Base", .states = {{.name = "A", .clip = Clip("a", 1)}}},
                  {.name = "Blink",
                   .states = {{.name = "Open", .clip = Clip("o", 0.25f)}, {.name = "Shut"}},
                   .transitions = {{.from = "Open", .to = "Shut", .hasExitTime = true}}}}});
  Frames(2);
  EXPECT_TRUE(animator.IsInState("A", 0));
  EXPECT_TRUE(animator.IsInState("Shut", 1));
}

TEST(AnimatorController, BuildingRejectsNamesThatResolveToNothing) {
  // Wraps one layer in a controller whose only parameter is "p", so a condition on another name
  // has nothing to refer to.
  auto build = [](AnimatorLayerDef layer) {
    return AnimatorController::Build({.parameters = {{.name = "p"}}, .layers = {std::move(layer)}});
  };
  EXPECT_THROW(build({.name = "L", .states = {}}), std::invalid_argument);
  EXPECT_THROW(build({.name = "L", .defaultState = "X", .states = {{.name = "A"}}}),
               std::invalid_argument);
  EXPECT_THROW(
      build({.name = "L", .states = {{.name = "A"}}, .transitions = {{.from = "A", .to = "B"}}}),
      std::invalid_argument);
  // The transition goes from "A" to itself so that both state names are valid and the parameter
  // "q" is the only cause of the throw.
  EXPECT_THROW(build({.name = "L",
                      .states = {{.name = "A"}},
                      .transitions = {{.from = "A", .to = "A", .conditions = {{"q"}}}}}),
               std::invalid_argument);
  // Leaving out defaultState is allowed, unlike naming a state that does not exist.
  EXPECT_NO_THROW(build({.name = "L", .states = {{.name = "A"}}}));
}

}  // namespace
}  // namespace tw::engine
