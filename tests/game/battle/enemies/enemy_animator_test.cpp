// The enemy's clip graph: the intro played at once, cross-fades of a fifth of a second, a fade
// restarted over a running one, one-shot clips done at their length.
#include "game/battle/enemies/enemy_animator.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/battle/enemies/enemy_fixture.hpp"

namespace tw::game::testing {
namespace {

using Clip = EnemyAnimator::Clip;

class EnemyAnimatorTest : public ::testing::Test {
 protected:
  EnemyAnimatorTest() {
    world.time().SetFixedFrameTime(0.05f);
    driven = &world.CreateObject("Body");
    // Configure has to come before PlayIntro, since it builds the playables that the intro starts.
    // The three lengths are a quarter of a second each.
    animator.Configure(*driven, *TestAnimationConfig({0.25f, 0.25f, 0.25f}));
    animator.PlayIntro();
  }
  // A frame of the world (the graph advances), then the animator's own update.
  void Frame() {
    // The order matters: the step moves the clips' time on, then GameUpdate advances the fade and
    // sets the weights the tests read.
    world.Step();
    animator.GameUpdate();
  }

  // Members are destroyed in reverse order, so the world outlives the animator whose graph drives
  // one of its objects.
  engine::World world;
  engine::Object* driven = nullptr;
  EnemyAnimator animator;
};

TEST_F(EnemyAnimatorTest, TheIntroPlaysAtFullWeightWithoutAFade) {
  EXPECT_EQ(animator.CurrentClip, Clip::Intro);
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_FALSE(animator.IsFading());
  EXPECT_EQ(animator.Weight(Clip::Intro), 1);
  EXPECT_FALSE(animator.GetPlayable(Clip::Intro).IsPaused());
  // Clips that are not playing are held paused, so they do not run on before their turn.
  for (Clip clip : {Clip::Move, Clip::Outro, Clip::Dying})
    EXPECT_TRUE(animator.GetPlayable(clip).IsPaused());
}

TEST_F(EnemyAnimatorTest, AFadeAtAFrameOfAFiftiethSecondEndsInItsFourthFrame) {
  animator.PlayMove(2);
  EXPECT_FLOAT_EQ(animator.GetPlayable(Clip::Move).speed(), 2);
  EXPECT_FALSE(animator.GetPlayable(Clip::Move).IsPaused());
  // A frame of 0.05 s is a quarter of the 0.2 s fade. The two weights add up to 1, and the
  // outgoing clip keeps running until the fade ends.
  for (float progress : {0.25f, 0.5f, 0.75f}) {
    Frame();
    EXPECT_EQ(animator.TransitionProgress(), progress);
    EXPECT_EQ(animator.Weight(Clip::Move), progress);
    EXPECT_EQ(animator.Weight(Clip::Intro), 1 - progress);
    EXPECT_FALSE(animator.GetPlayable(Clip::Intro).IsPaused());
  }
  Frame();
  EXPECT_FALSE(animator.IsFading());
  EXPECT_EQ(animator.Weight(Clip::Move), 1);
  EXPECT_EQ(animator.Weight(Clip::Intro), 0);
  // Only the end of the fade pauses the clip that was left.
  EXPECT_TRUE(animator.GetPlayable(Clip::Intro).IsPaused());
}

TEST_F(EnemyAnimatorTest, ATransitionOverARunningFadeRestartsItFromTheCurrentClip) {
  animator.PlayMove(1);
  Frame();
  Frame();  // intro and walk at half weight each
  animator.PlayDying();
  EXPECT_EQ(animator.PreviousClip(), Clip::Move);
  EXPECT_EQ(animator.TransitionProgress(), 0);
  Frame();
  EXPECT_EQ(animator.Weight(Clip::Dying), 0.25f);
  // The walk stood at 0.5 when the new fade began but now gets 1 - 0.25, so its weight jumps up
  // and the three weights add up to 1.5 for a while.
  EXPECT_EQ(animator.Weight(Clip::Move), 0.75f);
  EXPECT_EQ(animator.Weight(Clip::Intro), 0.5f);  // kept as it was
  Frame();
  Frame();
  Frame();
  EXPECT_FALSE(animator.IsFading());
  EXPECT_TRUE(animator.GetPlayable(Clip::Move).IsPaused());
  // The end of a fade pauses just the previous clip, here the walk. The intro dropped out of the
  // fade when it was restarted, so it runs on.
  EXPECT_FALSE(animator.GetPlayable(Clip::Intro).IsPaused());
}

TEST_F(EnemyAnimatorTest, OneShotClipsAreDoneAtTheirLengthAndTheWalkNever) {
  // 0.0625 is exact in a float, so four frames add up to precisely the clip's 0.25 s.
  world.time().SetFixedFrameTime(0.0625f);
  std::vector<bool> done;
  for (int frame = 0; frame < 5; ++frame) {
    done.push_back(animator.IsDone());
    Frame();
  }
  // Each entry is read before its frame, so the fifth one shows the state after four frames.
  EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, true}));
  animator.PlayMove(1);
  // That is 6.25 s, many times the length of the clip, so time alone never finishes a walk.
  for (int frame = 0; frame < 100; ++frame) Frame();
  EXPECT_FALSE(animator.IsDone());
  animator.PlayOutro();
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_TRUE(animator.IsDone());
}

TEST_F(EnemyAnimatorTest, TheGraphDrivesTheObjectAndStopsAndGoes) {
  Frame();
  Frame();
  EXPECT_GT(driven->transform().localPosition().x, 0);
  animator.Stop();
  EXPECT_FALSE(animator.IsPlaying());
  animator.Destroy();
  EXPECT_FALSE(animator.GetPlayable(Clip::Intro).IsValid());
  // Without a graph the animator is not done, so waiting for IsDone after Destroy would never end.
  EXPECT_FALSE(animator.IsDone());
  animator.GameUpdate();  // harmless without a graph
}

TEST(EnemyAnimatorWithoutClips, MissingClipsPlayAsEmptyOnes) {
  engine::World world;
  engine::Object& driven = world.CreateObject("Body");
  EnemyAnimator animator;
  animator.Configure(driven, EnemyAnimationConfig{});
  animator.PlayIntro();
  // An empty one-shot clip is done at once, before any frame, so an enemy without clips does not
  // get stuck in its intro.
  EXPECT_TRUE(animator.IsDone());
  animator.PlayMove(1);
  // The walk is never done, even when its clip is empty.
  EXPECT_FALSE(animator.IsDone());
}

}  // namespace
}  // namespace tw::game::testing
