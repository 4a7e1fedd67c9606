// Animation graphs: clip player time, speed, pause and duration; mixer cross-fades and rest
// values; colour and alpha targets; playing, stopping and scaled time; destroyed driven objects
// and graphs; handles; a mixer of many inputs; and a steady frame of many graphs that allocates
// nothing.
#include "engine/animation/animation_graph.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_fakes.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "support/allocation_counter.hpp"

namespace tw::engine {
namespace {

using animation_fakes::Clip;
using animation_fakes::Constant;
using animation_fakes::FakeAlpha;
using animation_fakes::FakeColor;
using animation_fakes::FakePosition;
using animation_fakes::Ramp;

// Frames of 1/8 s add up exactly, so times and durations meet on frame boundaries.
constexpr float kFrame = 0.125f;
// Room for rounding in blended and interpolated values.
constexpr float kTolerance = 1e-4f;

// One second of x going from 0 to 1.
std::shared_ptr<const AnimationClip> RampX(bool loop = false) {
  // In the first second x equals the player's time, so a test can read the time straight off the
  // driven object.
  return Clip("rampX", 1, {Ramp("", AnimatedProperty::PositionX, 0, 1, 1)}, loop);
}

std::shared_ptr<const AnimationClip> HoldX(float x) {
  return Clip("holdX", 1, {Constant("", AnimatedProperty::PositionX, x)});
}

// The driven object rests at (5, 7, 0). An x of 5 therefore means that nothing was written or that
// the rest value was, and y = 7 shows that a value without a track is left alone.
class AnimationGraphTest : public ::testing::Test {
 protected:
  AnimationGraphTest() {
    world.time().SetFixedFrameTime(kFrame);
    driven.transform().SetLocalPosition({5, 7, 0});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step();
  }
  float x() const { return driven.transform().localPosition().x; }

  // A playing graph whose one output plays `clip` straight onto the driven object.
  ClipPlayer PlaySingle(AnimationGraph& g, std::shared_ptr<const AnimationClip> clip) {
    // The output takes the player directly, with no mixer and so no weight to set. No frame runs
    // here, so a caller can still change speed, pause or duration before the first one.
    ClipPlayer player = g.CreateClipPlayer(std::move(clip));
    g.CreateOutput("Driven", driven, player);
    g.Play();
    return player;
  }

  // The order of these members matters: the object and the graph are made from the world, and in
  // reverse order the graph is released before the world goes.
  World world;
  Object& driven = world.CreateObject("driven");
  AnimationGraph graph{world};
};

// The fixture of the tests that run a table of cases.
template <typename Case>
class AnimationGraphCaseTest : public AnimationGraphTest,
                               public ::testing::WithParamInterface<Case> {};

// --- Clip players ---

struct PlayerCase {
  const char* what;
  float speed;
  bool paused;
  float duration;
  int frames;
  float time;
  bool done;
};

using ClipPlayerTimeTest = AnimationGraphCaseTest<PlayerCase>;

// Time grows by frames × 0.125 × speed, and a player is done once its time has reached the
// duration. At speed 2, two frames give 2 × 0.125 × 2 = 0.5, which meets a duration of 0.5. Being
// done does not stop the clock: six frames at speed 1 read 0.75.
TEST_P(ClipPlayerTimeTest, TimeAndDoneFollowSpeedPauseAndDuration) {
  const PlayerCase& c = GetParam();
  ClipPlayer player = PlaySingle(graph, RampX());
  player.SetSpeed(c.speed);
  if (c.paused) player.Pause();
  player.SetDuration(c.duration);
  Frames(c.frames);
  EXPECT_FLOAT_EQ(player.time(), c.time) << c.what;
  EXPECT_EQ(player.IsDone(), c.done) << c.what;
  EXPECT_EQ(player.IsPaused(), c.paused) << c.what;
}

constexpr float kNone = ClipPlayer::kNoDuration;
// The last case runs no frame at all: a time of 0 already meets a duration of 0, even while
// paused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipPlayerTimeTest,
    ::testing::Values(
        PlayerCase{"plain", 1, false, kNone, 4, 0.5f, false},
        PlayerCase{"double speed", 2, false, kNone, 4, 1.0f, false},
        PlayerCase{"half speed", 0.5f, false, kNone, 4, 0.25f, false},
        PlayerCase{"paused keeps its time", 1, true, kNone, 4, 0, false},
        PlayerCase{"no duration is never done", 1, false, kNone, 40, 5, false},
        PlayerCase{"one frame short of the duration", 1, false, 0.5f, 3, 0.375f, false},
        PlayerCase{"done when the duration is reached", 1, false, 0.5f, 4, 0.5f, true},
        PlayerCase{"speed reaches the duration sooner", 2, false, 0.5f, 2, 0.5f, true},
        PlayerCase{"time goes on past the duration", 1, false, 0.5f, 6, 0.75f, true},
        PlayerCase{"a zero duration is done at once", 1, true, 0, 0, 0, true}));

TEST_F(AnimationGraphTest, APlayerResumesFromTheTimeItKeptAndSetTimeMovesIt) {
  ClipPlayer player = PlaySingle(graph, RampX());
  Frames(2);
  player.Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(player.time(), 0.25f);
  EXPECT_NEAR(x(), 0.25f, kTolerance);  // a paused player still shows its pose
  player.Play();
  Frames(1);
  EXPECT_FLOAT_EQ(player.time(), 0.375f);
  // The next frame first advances the time and then samples, so both the time and x read 0.75 +
  // 0.125 = 0.875.
  player.SetTime(0.75f);
  Frames(1);
  EXPECT_FLOAT_EQ(player.time(), 0.875f);
  EXPECT_NEAR(x(), 0.875f, kTolerance);
}

TEST_F(AnimationGraphTest, APlayerKeepsItsClip) {
  auto clip = RampX();
  ClipPlayer player = graph.CreateClipPlayer(clip);
  // The same clip object is shared with the player, not copied.
  EXPECT_EQ(player.clip(), clip.get());
  EXPECT_EQ(player.speed(), 1);
  // The duration does not come from the clip: this one lasts a second, yet the player has none
  // until SetDuration is called.
  EXPECT_EQ(player.duration(), ClipPlayer::kNoDuration);
}

struct GraphSampleCase {
  const char* what;
  bool loop;
  int frames;
  float x;
};

using ClipSamplingTest = AnimationGraphCaseTest<GraphSampleCase>;

// Ten frames are 1.25 s on a clip of one second. A looping clip shows x at 0.25, while one that
// plays once stays at its end value 1. Nineteen frames are 2.375 s, two whole loops and 0.375.
TEST_P(ClipSamplingTest, LoopingClipsWrapAndOthersHoldTheirEnd) {
  const GraphSampleCase& c = GetParam();
  PlaySingle(graph, RampX(c.loop));
  Frames(c.frames);
  EXPECT_NEAR(x(), c.x, kTolerance) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipSamplingTest,
                         ::testing::Values(GraphSampleCase{"within, looping", true, 2, 0.25f},
                                           GraphSampleCase{"within, once", false, 2, 0.25f},
                                           GraphSampleCase{"past the end, looping", true, 10,
                                                           0.25f},
                                           GraphSampleCase{"past the end, once", false, 10, 1.0f},
                                           GraphSampleCase{"two loops on", true, 19, 0.375f}));

// --- Mixer ---

// A fade at 0.05 s a frame: the incoming clip's weight set each frame before the graph runs.
TEST_F(AnimationGraphTest, CrossFadeBlendsByTheWeightsOfEachFrame) {
  world.time().SetFixedFrameTime(0.05f);
  AnimationMixer mixer = graph.CreateMixer(2);
  ClipPlayer outgoing = graph.CreateClipPlayer(HoldX(2));
  ClipPlayer incoming = graph.CreateClipPlayer(RampX());
  mixer.ConnectInput(0, outgoing);
  mixer.ConnectInput(1, incoming);
  // The fade starts wholly on the outgoing clip; input 1 gets its first weight in the loop below.
  mixer.SetInputWeight(0, 1);
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();

  // x = (1 - w) × 2 + w × (the ramp at 0.05 × frame).
  struct Step {
    float weight;
    float x;
  };
  // In frame 1 the ramp already stands at 0.05, so x = 0.75 × 2 + 0.25 × 0.05 = 1.5125. In frame 4
  // the outgoing weight is 0 and only the ramp's 0.2 is left.
  const std::vector<Step> steps{{0.25f, 1.5125f}, {0.5f, 1.05f}, {0.75f, 0.6125f}, {1.0f, 0.2f}};
  for (size_t i = 0; i < steps.size(); ++i) {
    mixer.SetInputWeight(1, steps[i].weight);
    // The two weights add up to 1 in each frame, so the rest value of 5 has no share in x.
    mixer.SetInputWeight(0, 1 - steps[i].weight);
    world.Step();
    EXPECT_NEAR(x(), steps[i].x, kTolerance) << "frame " << i + 1;
  }
  // The outgoing clip has weight 0 by now, so pausing it changes nothing in the pose. The ramp
  // goes on to its fifth frame, 5 × 0.05 = 0.25.
  outgoing.Pause();
  world.Step();
  EXPECT_NEAR(x(), 0.25f, kTolerance);
}

struct WeightCase {
  float first;
  float second;
  float x;
};

using MixerWeightTest = AnimationGraphCaseTest<WeightCase>;

// Inputs hold x at 1 and at 3; the driven object rests at x = 5.
TEST_P(MixerWeightTest, WeightsBelowOneFillUpWithTheRestValue) {
  const WeightCase& c = GetParam();
  AnimationMixer mixer = graph.CreateMixer(2);
  mixer.ConnectInput(0, graph.CreateClipPlayer(HoldX(1)));
  mixer.ConnectInput(1, graph.CreateClipPlayer(HoldX(3)));
  mixer.SetInputWeight(0, c.first);
  mixer.SetInputWeight(1, c.second);
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();
  // The second frame proves that the missing weight is filled from the stored rest value and not
  // from what the last frame wrote. With weights 0.25 and 0, starting again from the written 4
  // would give 0.25 × 1 + 0.75 × 4 = 3.25 instead of 4.
  Frames(2);
  EXPECT_NEAR(x(), c.x, kTolerance) << c.first << " + " << c.second;
  EXPECT_EQ(driven.transform().localPosition().y, 7);  // not animated: left alone
}

// Below a total weight of 1 the remainder goes to the rest value: 0.25 and 0.25 give 0.25 × 1 +
// 0.25 × 3 + 0.5 × 5 = 3.5. Above 1 nothing is scaled down: 1 and 1 give 1 + 3 = 4, where an
// average would give 2.
INSTANTIATE_TEST_SUITE_P(Cases, MixerWeightTest,
                         ::testing::Values(WeightCase{0, 0, 5}, WeightCase{0.25f, 0, 4},
                                           WeightCase{1, 0, 1}, WeightCase{0, 1, 3},
                                           WeightCase{0.25f, 0.25f, 3.5f},
                                           WeightCase{0.5f, 0.5f, 2}, WeightCase{1, 1, 4}));

TEST_F(AnimationGraphTest, TheRestValueIsTheOneCapturedWhenTheOutputWasBound) {
  AnimationMixer mixer = graph.CreateMixer(1);
  mixer.ConnectInput(0, graph.CreateClipPlayer(HoldX(1)));
  mixer.SetInputWeight(0, 1);
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();
  Frames(1);
  EXPECT_NEAR(x(), 1, kTolerance);
  // At weight 0 the input is still connected, so x is still written, now wholly from the rest
  // value. It returns to 5 although the Transform held 1 just before.
  mixer.SetInputWeight(0, 0);
  Frames(1);
  EXPECT_NEAR(x(), 5, kTolerance);
}

TEST_F(AnimationGraphTest, PlayersConnectedAfterBindingAreBoundOnTheNextFrame) {
  AnimationMixer mixer = graph.CreateMixer(2);
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();
  Frames(1);
  // The expected 4 is 0.5 × 2 + 0.5 × 6. A rest value taken when the output was made would be 5
  // and give 3.5.
  driven.transform().SetLocalPosition({6, 7, 0});  // the rest of x is taken when first bound
  mixer.ConnectInput(1, graph.CreateClipPlayer(HoldX(2)));
  mixer.SetInputWeight(1, 0.5f);
  Frames(1);
  EXPECT_NEAR(x(), 4, kTolerance);
  // Disconnecting differs from a weight of 0: x is no longer written at all, so the 9 set next
  // stays instead of falling back to a rest value.
  mixer.DisconnectInput(1);
  driven.transform().SetLocalPosition({9, 7, 0});
  Frames(1);
  EXPECT_NEAR(x(), 9, kTolerance);  // nothing animates x any more
}

TEST_F(AnimationGraphTest, MixerInputsReadBackAndBadOnesAreIgnored) {
  AnimationMixer mixer = graph.CreateMixer(4);
  ClipPlayer player = graph.CreateClipPlayer(RampX());
  mixer.ConnectInput(2, player);
  mixer.SetInputWeight(2, 0.5f);
  // Input 7 of four and input -1 are out of range. Writing to them does nothing, and reading such
  // an input gives an invalid player and a weight of 0.
  mixer.SetInputWeight(7, 1);
  mixer.ConnectInput(-1, player);
  EXPECT_EQ(mixer.inputCount(), 4);
  EXPECT_EQ(mixer.GetInput(2), player);
  EXPECT_FALSE(mixer.GetInput(0).IsValid());
  EXPECT_FALSE(mixer.GetInput(7).IsValid());
  EXPECT_EQ(mixer.GetInputWeight(2), 0.5f);
  EXPECT_EQ(mixer.GetInputWeight(7), 0);

  AnimationGraph other(world);
  // A player can only feed a mixer of its own graph, so input 0 stays empty.
  mixer.ConnectInput(0, other.CreateClipPlayer(RampX()));
  EXPECT_FALSE(mixer.GetInput(0).IsValid());
}

// Small mixers keep their inputs in place and larger ones apart: both sides of the boundary
// read back, also after later mixers have moved the graph's mixers in memory.
TEST_F(AnimationGraphTest, MixersOfAnySizeKeepTheirInputsWhenMoreMixersAreMade) {
  for (int count : {1, 4, 5, 9}) {
    AnimationGraph local(world);
    AnimationMixer mixer = local.CreateMixer(count);
    ClipPlayer player = local.CreateClipPlayer(RampX());
    // The last input is used because it is the one that falls on either side of the storage
    // boundary as the count changes.
    mixer.ConnectInput(count - 1, player);
    mixer.SetInputWeight(count - 1, 0.25f);
    mixer.ConnectInput(count, player);  // one past the end: ignored
    for (int more = 0; more < 8; ++more) local.CreateMixer(count);
    EXPECT_EQ(mixer.inputCount(), count) << count << " inputs";
    EXPECT_EQ(mixer.GetInput(count - 1), player) << count << " inputs";
    EXPECT_EQ(mixer.GetInputWeight(count - 1), 0.25f) << count << " inputs";
    EXPECT_FALSE(mixer.GetInput(count).IsValid()) << count << " inputs";
    // With a single input, input 0 is the connected one, so it is empty only in the larger mixers.
    if (count > 1) {
      EXPECT_FALSE(mixer.GetInput(0).IsValid()) << count << " inputs";
    }
  }
}

// --- What the output writes ---

TEST_F(AnimationGraphTest, ChildPathsAndScaleAndRotationAreWritten) {
  Object& head = driven.CreateChild("Body").CreateChild("Head");
  // Paths run from the driven object down through its children. Half a second in, the scale ramp
  // from 1 to 3 stands at 2.
  PlaySingle(graph, Clip("pose", 1,
                         {Ramp("Body/Head", AnimatedProperty::ScaleY, 1, 3, 1),
                          Constant("Body", AnimatedProperty::RotationZ, 90),
                          Constant("Body/Missing", AnimatedProperty::PositionX, 4)}));
  Frames(4);
  EXPECT_NEAR(head.transform().localScale().y, 2, kTolerance);
  // The track animates y alone, so the x scale keeps its 1.
  EXPECT_EQ(head.transform().localScale().x, 1);
  EXPECT_NEAR(driven.FindChild("Body")->transform().localRotation(), 90, kTolerance);
  // The track whose path finds no child is dropped; it must not fall back to the driven object and
  // move it to 4.
  EXPECT_EQ(x(), 5);
}

TEST_F(AnimationGraphTest, ColourAlphaAndPositionTargetsBlendWithTheirRestValues) {
  auto& color = driven.AddComponent<FakeColor>();  // rests at (10, 20, 30, 40)
  auto& alpha = driven.AddComponent<FakeAlpha>();  // rests at 0.5
  auto& position = driven.AddComponent<FakePosition>();
  AnimationMixer mixer = graph.CreateMixer(1);
  mixer.ConnectInput(
      0, graph.CreateClipPlayer(Clip(
             "tint", 1,
             {Constant("", AnimatedProperty::ColorR, 1), Constant("", AnimatedProperty::ColorA, 0),
              Constant("", AnimatedProperty::Alpha, 1),
              Constant("", AnimatedProperty::PositionX, 9)})));
  // A quarter weight makes the rest values show in the result. Alpha becomes 0.25 × 1 + 0.75 × 0.5
  // = 0.625.
  mixer.SetInputWeight(0, 0.25f);
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();
  Frames(1);
  // Green and blue have no track and keep 20 and 30. The alpha channel is 0.25 × 0 + 0.75 × 40 =
  // 30.
  EXPECT_EQ(color.value, (Color{71, 20, 30, 30}));  // 0.25 × 255 + 0.75 × 10, rounded
  EXPECT_NEAR(alpha.value, 0.625f, kTolerance);
  EXPECT_NEAR(position.value.x, 3, kTolerance);  // 0.25 × 9 + 0.75 × 1
  EXPECT_EQ(x(), 5);                             // the target took it, not the Transform
}

// The frame's animation phase lies between Update and LateUpdate.
class WeightSetter : public Component {
 public:
  AnimationMixer mixer;
  float weight = 0;
  float seenInLateUpdate = 0;

 protected:
  // The mixer is a handle, so the component can keep a copy of it and still reach the graph's own
  // mixer.
  void Update() override { mixer.SetInputWeight(0, weight); }
  void LateUpdate() override { seenInLateUpdate = object().transform().localPosition().x; }
};

TEST_F(AnimationGraphTest, WeightsSetInUpdateShowBeforeLateUpdateOfTheSameFrame) {
  AnimationMixer mixer = graph.CreateMixer(1);
  mixer.ConnectInput(0, graph.CreateClipPlayer(HoldX(1)));
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();
  auto& setter = driven.AddComponent<WeightSetter>();
  setter.mixer = mixer;
  setter.weight = 0.5f;
  Frames(1);
  // Half of 1 and half of the rest value 5 make 3. If the graph ran before Update, the weight
  // would still be 0; if it ran after LateUpdate, the position would not be written yet. Either
  // way this would read 5.
  EXPECT_NEAR(setter.seenInLateUpdate, 3, kTolerance);
}

// --- Playing, stopping, scaled time ---

TEST_F(AnimationGraphTest, AStoppedGraphAdvancesAndWritesNothing) {
  ClipPlayer player = graph.CreateClipPlayer(RampX());
  graph.CreateOutput("Driven", driven, player);
  EXPECT_FALSE(graph.IsPlaying());  // a new graph waits for Play
  Frames(2);
  EXPECT_EQ(player.time(), 0);
  EXPECT_EQ(x(), 5);

  graph.Play();
  Frames(2);
  EXPECT_FLOAT_EQ(player.time(), 0.25f);
  graph.Stop();
  EXPECT_FALSE(graph.IsPlaying());
  // The object is moved by hand while the graph is stopped. Had the graph still written, x would
  // not stay at 8.
  driven.transform().SetLocalPosition({8, 7, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(player.time(), 0.25f);
  EXPECT_EQ(x(), 8);

  graph.Play();
  // The kept 0.25 plus one frame gives 0.375. A graph entered twice among the playing ones would
  // advance twice and read 0.5.
  graph.Play();  // playing twice is playing once
  Frames(1);
  EXPECT_FLOAT_EQ(player.time(), 0.375f);
}

TEST_F(AnimationGraphTest, StoppingSomeGraphsLeavesTheOthersPlaying) {
  std::vector<AnimationGraph> graphs;
  std::vector<ClipPlayer> players;
  for (int i = 0; i < 4; ++i) {
    // Adding to the vector may move the graphs made earlier, so this reference is good only until
    // the next round. The player handles are kept instead and stay usable.
    AnimationGraph& g = graphs.emplace_back(world);
    players.push_back(g.CreateClipPlayer(RampX()));
    g.Play();
  }
  // Two graphs stop out of order, so the ones that keep playing must not lose their place or be
  // advanced twice.
  graphs[1].Stop();
  graphs[0].Stop();
  Frames(2);
  graphs[0].Play();
  graphs[3].Destroy();
  Frames(1);
  std::vector<float> times;
  for (const auto& player : players) times.push_back(player.time());
  // Graph 0 sat out two frames and played one, graph 1 never ran, and graph 2 ran all three. Graph
  // 3 ran two frames, but its player reads 0 because the graph behind the handle is gone.
  EXPECT_EQ(times, (std::vector<float>{kFrame, 0, 3 * kFrame, 0}));
  EXPECT_TRUE(graphs[2].IsPlaying());
  EXPECT_FALSE(graphs[1].IsPlaying());
}

struct ScaleCase {
  float timeScale;
  float time;
};

using TimeScaleTest = AnimationGraphCaseTest<ScaleCase>;

// Four frames at scale 2 are 4 × 0.125 × 2 = 1 s. At scale 0 the time stands still but the graph
// still writes its pose, so x is the ramp's start of 0 and not the rest value 5.
TEST_P(TimeScaleTest, GraphsAdvanceWithScaledFrameTime) {
  ClipPlayer player = PlaySingle(graph, RampX());
  world.time().SetTimeScale(GetParam().timeScale);
  Frames(4);
  EXPECT_FLOAT_EQ(player.time(), GetParam().time);
  EXPECT_NEAR(x(), GetParam().time, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleTest,
                         ::testing::Values(ScaleCase{1, 0.5f}, ScaleCase{2, 1.0f},
                                           ScaleCase{0.5f, 0.25f}, ScaleCase{0, 0}));

// --- Destruction and handles ---

TEST_F(AnimationGraphTest, ADestroyedDrivenObjectOrChildIsNoLongerWritten) {
  Object& arm = driven.CreateChild("Arm");
  auto& tint = arm.AddComponent<FakeColor>();
  ClipPlayer player = PlaySingle(graph, Clip("wave", 1,
                                             {Ramp("Arm", AnimatedProperty::PositionX, 0, 1, 1),
                                              Constant("Arm", AnimatedProperty::ColorG, 1),
                                              Ramp("", AnimatedProperty::PositionX, 0, 1, 1)}));
  Frames(1);
  // Only the component goes here; the arm stays, so the tracks on its Transform must keep working
  // beside the dead colour track.
  world.Destroy(tint);
  Frames(2);  // the colour target is gone; the arm's position is still written
  EXPECT_NEAR(arm.transform().localPosition().x, 0.375f, kTolerance);
  // From here on neither x() nor the arm may be read, so the test looks only at the graph and its
  // player.
  world.Destroy(driven);
  Frames(2);
  EXPECT_TRUE(graph.IsValid());
  EXPECT_TRUE(graph.IsPlaying());
  // One, two and two frames make 5 × 0.125 = 0.625: the clock goes on with nothing left to write
  // to.
  EXPECT_FLOAT_EQ(player.time(), 0.625f);
}

TEST_F(AnimationGraphTest, AGraphThatIsDestroyedLeavesItsHandlesInvalid) {
  AnimationMixer mixer = graph.CreateMixer(1);
  ClipPlayer player = graph.CreateClipPlayer(RampX());
  mixer.ConnectInput(0, player);
  AnimationOutput output = graph.CreateOutput("Enemy", driven, mixer);
  EXPECT_EQ(output.name(), "Enemy");
  EXPECT_EQ(output.drivenObject(), &driven);
  graph.Play();
  graph.Destroy();
  EXPECT_FALSE(graph.IsValid());
  EXPECT_FALSE(graph.IsPlaying());
  // A new graph may take the freed slot: the old handles must not reach it.
  AnimationGraph next(world);
  ClipPlayer newPlayer = next.CreateClipPlayer(RampX());
  for (bool valid : {player.IsValid(), mixer.IsValid(), output.IsValid()}) EXPECT_FALSE(valid);
  // These writes go through handles of the destroyed graph. The new player's time staying at 0
  // shows that they did not land in the slot it may have taken over.
  player.SetTime(3);
  mixer.SetInputWeight(0, 1);
  EXPECT_EQ(player.time(), 0);
  EXPECT_EQ(mixer.GetInputWeight(0), 0);
  EXPECT_EQ(newPlayer.time(), 0);
  EXPECT_EQ(output.drivenObject(), nullptr);
  Frames(1);
  // The destroyed graph was playing, but no frame ran before its end, so x must still be at rest.
  EXPECT_EQ(x(), 5);
}

TEST_F(AnimationGraphTest, MovingAGraphMovesItsOwnership) {
  ClipPlayer player = PlaySingle(graph, RampX());
  // The player handle was made before the move and keeps working, because the move passes on
  // ownership and leaves the nodes as they are.
  AnimationGraph moved(std::move(graph));
  EXPECT_TRUE(moved.IsValid());
  EXPECT_FALSE(graph.IsValid());  // NOLINT(bugprone-use-after-move): a moved-from graph is empty
  Frames(1);
  EXPECT_FLOAT_EQ(player.time(), kFrame);

  AnimationGraph assigned(world);
  // The target already owns a graph of its own, so this covers assignment over a live graph as
  // well as the transfer.
  assigned = std::move(moved);
  EXPECT_TRUE(player.IsValid());
  { AnimationGraph scoped = std::move(assigned); }
  EXPECT_FALSE(player.IsValid());  // released with the value that owned it
}

TEST_F(AnimationGraphTest, DefaultValuesAreInvalidAndDoNothing) {
  // A graph made without a world has nothing to create nodes in, so its create calls return
  // invalid handles, and calls on those do nothing or read neutral values.
  AnimationGraph none;
  none.Play();
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE(none.CreateClipPlayer(RampX()).IsValid());
  EXPECT_FALSE(none.CreateMixer(2).IsValid());
  ClipPlayer player;
  player.Play();
  EXPECT_FALSE(player.IsDone());
  EXPECT_EQ(player.clip(), nullptr);
  EXPECT_EQ(AnimationMixer{}.inputCount(), 0);
}

// A target that ends its own graph while being written: the pass must not read freed nodes.
class SelfEndingColor : public FakeColor {
 public:
  AnimationGraph* graph = nullptr;
  void SetAnimatedColor(Color c) override {
    // The colour is recorded before the graph goes, so the test can see that the write took place.
    FakeColor::SetAnimatedColor(c);
    graph->Destroy();
  }
};

TEST_F(AnimationGraphTest, AGraphDestroyedByATargetDuringItsWriteEndsSafely) {
  auto& color = driven.AddComponent<SelfEndingColor>();
  color.graph = &graph;
  PlaySingle(graph, Clip("tint", 1,
                         {Constant("", AnimatedProperty::ColorR, 1),
                          Constant("", AnimatedProperty::PositionX, 2)}));
  AnimationGraph later(world);
  PlaySingle(later, HoldX(3));
  // The second frame checks that the playing graphs are still in order after one was removed in
  // the middle of a pass.
  Frames(2);
  EXPECT_FALSE(graph.IsValid());
  EXPECT_EQ(color.value.r, 255);
  EXPECT_NEAR(x(), 3, kTolerance);  // the graph after it still ran
}

// A graph far larger than an enemy's: each of many inputs moves a child of its own.
TEST_F(AnimationGraphTest, AMixerOfManyInputsBlendsEveryInput) {
  constexpr int kInputs = 48;
  AnimationMixer mixer = graph.CreateMixer(kInputs);
  std::vector<Object*> children;
  for (int i = 0; i < kInputs; ++i) {
    std::string name = "Part" + std::to_string(i);
    children.push_back(&driven.CreateChild(name));
    auto clip = Clip(name, 1,
                     {Constant(name, AnimatedProperty::PositionX, static_cast<float>(i)),
                      Ramp(name, AnimatedProperty::ScaleY, 1, 2, 1)});
    mixer.ConnectInput(i, graph.CreateClipPlayer(clip));
    // The weights come to 48 in total, yet nothing is scaled or summed across inputs: weight
    // counts for each animated value by itself, and each child is moved by just one input.
    mixer.SetInputWeight(i, 1);
  }
  graph.CreateOutput("Driven", driven, mixer);
  graph.Play();
  Frames(4);
  for (int i = 0; i < kInputs; ++i) {
    EXPECT_NEAR(children[i]->transform().localPosition().x, static_cast<float>(i), kTolerance)
        << "part " << i;
    // The ramp from 1 to 2 is half way after four frames, or 0.5 s.
    EXPECT_NEAR(children[i]->transform().localScale().y, 1.5f, kTolerance) << "part " << i;
  }
}

// --- Steady state ---

// Ten graphs the way an enemy uses them: four players on a mixer, one of them fading.
TEST_F(AnimationGraphTest, ASteadyFrameOfManyGraphsAllocatesNothing) {
  auto walk = Clip("walk", 1,
                   {Ramp("Body", AnimatedProperty::PositionY, 0, 0.1f, 1),
                    Ramp("Body", AnimatedProperty::RotationZ, -5, 5, 1)},
                   true);
  // The fade animates only the colour's alpha channel, which the walk leaves alone, so below full
  // weight its missing share comes from the rest value.
  auto fade = Clip("fade", 0.5f, {Ramp("Body", AnimatedProperty::ColorA, 1, 0, 0.5f)});
  std::vector<AnimationGraph> graphs;
  std::vector<AnimationMixer> mixers;
  for (int i = 0; i < 200; ++i) {
    Object& enemy = world.CreateObject("enemy");
    enemy.CreateChild("Body").AddComponent<FakeColor>();
    AnimationGraph& g = graphs.emplace_back(world);
    AnimationMixer mixer = g.CreateMixer(4);
    for (int input = 0; input < 4; ++input) {
      ClipPlayer player = g.CreateClipPlayer(input == 0 ? walk : fade);
      // Inputs 2 and 3 are connected but paused and keep weight 0, so the frame also pays for
      // inputs that add nothing to the pose.
      if (input > 1) player.Pause();
      player.SetDuration(0.5f);
      mixer.ConnectInput(input, player);
    }
    g.CreateOutput("Enemy", enemy, mixer);
    g.Play();
    mixers.push_back(mixer);
  }
  // Players are bound on the first frame after they are connected, so one frame runs before
  // counting starts.
  Frames(1);
  // Anything that may allocate during setup has to stay above this line.
  tw::testing::AllocationCounter allocations;
  for (int frame = 0; frame < 8; ++frame) {
    for (auto& mixer : mixers) {
      // The weights cross over while the count runs, since changing them is part of a steady
      // frame. In frame 2 they are 0.75 and 0.25.
      mixer.SetInputWeight(0, 1 - frame / 8.0f);
      mixer.SetInputWeight(1, frame / 8.0f);
    }
    world.Step();
  }
  EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace tw::engine
