// An enemy's four clips (walk, intro, outro, dying) in a small animation graph of its own, with
// cross-fades between them; the clip playing doubles as the enemy's life state.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animation_graph.hpp"

namespace tw::engine {
class Object;
class World;
}  // namespace tw::engine

namespace tw::game {

// The clips of one enemy kind, shared by all its enemies and never changed once made.
struct EnemyAnimationConfig {
  std::shared_ptr<const engine::AnimationClip> move;
  std::shared_ptr<const engine::AnimationClip> intro;
  std::shared_ptr<const engine::AnimationClip> outro;
  std::shared_ptr<const engine::AnimationClip> dying;

  const std::shared_ptr<const engine::AnimationClip>& Move() const { return move; }
  const std::shared_ptr<const engine::AnimationClip>& Intro() const { return intro; }
  const std::shared_ptr<const engine::AnimationClip>& Outro() const { return outro; }
  const std::shared_ptr<const engine::AnimationClip>& Dying() const { return dying; }
};

// A value held by the enemy; it owns its graph, so moving the enemy's animator moves the graph.
class EnemyAnimator {
 public:
  // Also the mixer's input numbers.
  enum class Clip : int32_t { Move = 0, Intro = 1, Outro = 2, Dying = 3 };
  // Cross-fade progress per second: a fade lasts 0.2 s.
  static constexpr float transitionSpeed = 5.0f;

  Clip CurrentClip = Clip::Intro;

  // Builds the graph in the driven object's world: the walk clip paused on input 0, the intro
  // playing on input 1, the outro and dying clips paused on inputs 2 and 3, the one-shot clips
  // done at their length. A missing clip plays as an empty one of no length.
  void Configure(engine::Object& driven, const EnemyAnimationConfig& config);

  // Intro at full weight, no fade, the graph playing.
  void PlayIntro();
  // The walk clip at playback speed `speed`, faded in.
  void PlayMove(float speed);
  void PlayOutro() { BeginTransition(Clip::Outro); }
  void PlayDying() { BeginTransition(Clip::Dying); }
  // Fades from the current clip to `nextClip` from the start, also over a fade still running:
  // the clip that was fading out then keeps its last weight.
  void BeginTransition(Clip nextClip);

  // Advances a running fade by the world's scaled frame time.
  void GameUpdate();

  // The current clip's player has reached its set duration; the walk clip never is.
  bool IsDone() const { return GetPlayable(CurrentClip).IsDone(); }
  bool IsFading() const { return transitionProgress >= 0; }
  float TransitionProgress() const { return transitionProgress; }
  Clip PreviousClip() const { return previousClip; }

  engine::ClipPlayer GetPlayable(Clip clip) const { return mixer.GetInput(Input(clip)); }
  void SetWeight(Clip clip, float weight) { mixer.SetInputWeight(Input(clip), weight); }
  float Weight(Clip clip) const { return mixer.GetInputWeight(Input(clip)); }

  bool IsPlaying() const { return graph.IsPlaying(); }
  // When the enemy recycles itself.
  void Stop() { graph.Stop(); }
  // When the enemy's object is destroyed.
  void Destroy() { graph.Destroy(); }

 private:
  static int Input(Clip clip) { return static_cast<int>(clip); }
  engine::ClipPlayer AddPlayer(const std::shared_ptr<const engine::AnimationClip>& clip, Clip input,
                               bool oneShot, bool paused);

  engine::World* world_ = nullptr;
  engine::AnimationGraph graph;
  engine::AnimationMixer mixer;
  Clip previousClip = Clip::Intro;
  float transitionProgress = -1;  // 0..1 while a fade runs
};

}  // namespace tw::game
