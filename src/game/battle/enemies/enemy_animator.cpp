// Building an enemy's clip graph and cross-fading between its clips.
#include "game/battle/enemies/enemy_animator.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace tw::game {
namespace {

// Wires four clip players into one mixer and moves weight between them. Configure must come first,
// as it builds the graph and mixer the rest relies on, and PlayIntro then sets the starting state.
// BeginTransition only records which two clips take part, leaving GameUpdate to shift their
// weights frame by frame until transitionProgress goes back to -1.
const std::shared_ptr<const engine::AnimationClip>& OrEmpty(
    const std::shared_ptr<const engine::AnimationClip>& clip) {
  static const auto kEmpty = std::make_shared<const engine::AnimationClip>();
  return clip ? clip : kEmpty;
}

}  // namespace

void EnemyAnimator::Configure(engine::Object& driven, const EnemyAnimationConfig& config) {
  world_ = &driven.world();
  graph = engine::AnimationGraph(*world_);
  mixer = graph.CreateMixer(4);
  AddPlayer(config.Move(), Clip::Move, /*oneShot=*/false, /*paused=*/true);
  AddPlayer(config.Intro(), Clip::Intro, true, false);
  AddPlayer(config.Outro(), Clip::Outro, true, true);
  AddPlayer(config.Dying(), Clip::Dying, true, true);
  graph.CreateOutput("Enemy", driven, mixer);
}

engine::ClipPlayer EnemyAnimator::AddPlayer(
    const std::shared_ptr<const engine::AnimationClip>& clip, Clip input, bool oneShot,
    bool paused) {
  const auto& played = OrEmpty(clip);
  engine::ClipPlayer player = graph.CreateClipPlayer(played);
  // The duration is what lets IsDone turn true and the enemy leave its intro, outro or dying
  // state.
  if (oneShot) player.SetDuration(played->length);
  if (paused) player.Pause();
  mixer.ConnectInput(Input(input), player);
  return player;
}

void EnemyAnimator::PlayIntro() {
  SetWeight(Clip::Intro, 1);
  CurrentClip = Clip::Intro;
  graph.Play();
  transitionProgress = -1;
}

void EnemyAnimator::PlayMove(float speed) {
  GetPlayable(Clip::Move).SetSpeed(speed);
  BeginTransition(Clip::Move);
}

void EnemyAnimator::BeginTransition(Clip nextClip) {
  // Saved before CurrentClip is overwritten, or the fade would lose the clip it comes from.
  previousClip = CurrentClip;
  transitionProgress = 0;
  CurrentClip = nextClip;
  GetPlayable(nextClip).Play();
}

void EnemyAnimator::GameUpdate() {
  if (transitionProgress < 0 || !world_) return;
  // A frame of 0.05 s adds 0.25, so the first such frame gives weights of 0.25 and 0.75.
  transitionProgress += world_->time().deltaTime() * transitionSpeed;
  if (transitionProgress >= 1) {
    transitionProgress = -1;
    SetWeight(CurrentClip, 1);
    SetWeight(previousClip, 0);
    GetPlayable(previousClip).Pause();
  } else {
    SetWeight(CurrentClip, transitionProgress);
    SetWeight(previousClip, 1 - transitionProgress);
  }
}

}  // namespace tw::game
