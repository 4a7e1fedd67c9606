// An enemy's steps along the path, its life states and its end.
#include "game/battle/enemies/enemy.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/enemies/enemy_factory.hpp"
#include "game/battle/enemies/enemy_hp_bar.hpp"
#include "game/battle/game.hpp"
#include "game/battle/recycle_to_origin.hpp"
#include "game/data/enemy_definition.hpp"

namespace tw::game {

using Clip = EnemyAnimator::Clip;

void Enemy::Awake() {
  engine::Object* animated = model.get();
  if (!animated) animated = &object();
  if (!animated->children().empty()) animated = animated->children().front().get();
  animator_.Configure(*animated, animationConfig ? *animationConfig : EnemyAnimationConfig{});
}

void Enemy::Initialize(const EnemyDefinition& definition, float pathOffset) {
  Initialize(1, definition.speed, pathOffset, static_cast<float>(definition.HP()));
  goldDrop_ = definition.GoldDrop();
}

void Enemy::Initialize(float scale, float speed, float pathOffset, float health) {
  Scale = scale;
  speed_ = speed;
  pathOffset_ = pathOffset;
  maxHealth_ = health;
  health_ = health;
  shownHealth_ = std::numeric_limits<float>::quiet_NaN();  // the next frame draws the bar
  animator_.PlayIntro();
  SetTargetable(false);
}

void Enemy::SpawnOn(GameTile& tile) {
  tileFrom_ = &tile;
  tileTo_ = tile.NextTileOnPath();
  progress_ = 0;
  PrepareIntro();
}

void Enemy::TargetPointCollider(engine::Collider2D* collider) {
  targetPointCollider_ = collider;
  // Only a walking enemy can be found.
  SetTargetable(IsValidTarget());
}

void Enemy::SetTargetable(bool value) {
  if (engine::Collider2D* collider = targetPointCollider_.get()) collider->SetEnabled(value);
}

void Enemy::Highlight(bool value) {
  if (engine::Object* highlight = selectionHighlight.get()) highlight->SetActive(value);
}

void Enemy::Recycle() {
  animator_.Stop();
  RecycleToOrigin(originFactory, *this);
}

bool Enemy::GameUpdate() {
  animator_.GameUpdate();
  switch (animator_.CurrentClip) {
    case Clip::Intro:
      if (!animator_.IsDone()) return true;
      animator_.PlayMove(speed_ / Scale);
      SetTargetable(true);
      break;
    case Clip::Outro:
    case Clip::Dying:
      if (!animator_.IsDone()) return true;
      Recycle();
      return false;
    case Clip::Move:
      break;
  }
  ShowHealth();
  if (CheckDeath() || Walk(world().time().deltaTime())) SetTargetable(false);
  return true;
}

void Enemy::ShowHealth() {
  // An enemy made with no hit points shows an empty bar rather than a non-finite one.
  float fraction = maxHealth_ > 0 ? health_ / maxHealth_ : 0;
  // Most walkers are not hit in a frame: their bars are left alone.
  if (fraction == shownHealth_) return;
  if (EnemyHpBar* bar = hpBar.get()) bar->SetValue(fraction);
  shownHealth_ = fraction;
}

bool Enemy::CheckDeath() {
  if (health_ > 0) return false;
  if (Game* battle = Game::Of(world())) {
    if (goldDrop_ >= 1) battle->SpawnGoldItem(transform().position(), goldDrop_);
    battle->EnemyKilled();
  }
  animator_.PlayDying();
  return true;
}

bool Enemy::Walk(float frameTime) {
  progress_ += frameTime * progressFactor_;
  while (progress_ >= 1) {
    if (!tileTo_) {
      if (Game* battle = Game::Of(world())) battle->EnemyReachedDestination();
      animator_.PlayOutro();
      return true;
    }
    // The excess is time at the old step's rate, walked on at the new step's rate.
    progress_ = (progress_ - 1) / progressFactor_;
    PrepareNextState();
    progress_ *= progressFactor_;
  }
  transform().SetPosition(positionFrom_ + (positionTo_ - positionFrom_) * progress_);
  return false;
}

void Enemy::PrepareIntro() {
  positionFrom_ = tileFrom_->LocalPosition();
  transform().SetPosition(positionFrom_);
  positionTo_ = tileFrom_->ExitPoint();
  direction_ = tileFrom_->PathDirection;
  directionChange_ = DirectionChange::None;
  progressFactor_ = 2 * speed_;
}

void Enemy::PrepareNextState() {
  tileFrom_ = tileTo_;
  tileTo_ = tileFrom_->NextTileOnPath();
  positionFrom_ = positionTo_;
  if (!tileTo_) {
    PrepareOutro();
    return;
  }
  positionTo_ = tileFrom_->ExitPoint();
  directionChange_ =
      DirectionExtensions::GetDirectionChangeTo(direction_, tileFrom_->PathDirection);
  direction_ = tileFrom_->PathDirection;
  switch (directionChange_) {
    case DirectionChange::None:
      PrepareForward();
      break;
    case DirectionChange::TurnRight:
      PrepareTurnRight();
      break;
    case DirectionChange::TurnLeft:
      PrepareTurnLeft();
      break;
    case DirectionChange::TurnAround:
      PrepareTurnAround();
      break;
  }
}

void Enemy::PrepareForward() { progressFactor_ = speed_; }

// A turn walks a quarter circle round the tile's inner corner; the lane's offset shortens the
// radius on one side and lengthens it on the other.
void Enemy::PrepareTurnRight() { progressFactor_ = speed_ / ((0.5f - pathOffset_) * kHalfPi); }

void Enemy::PrepareTurnLeft() { progressFactor_ = speed_ / ((0.5f + pathOffset_) * kHalfPi); }

void Enemy::PrepareTurnAround() {
  progressFactor_ = speed_ / (std::max(std::abs(pathOffset_), 0.2f) * kPi);
}

void Enemy::PrepareOutro() {
  positionTo_ = tileFrom_->LocalPosition();
  directionChange_ = DirectionChange::None;
  progressFactor_ = 2 * speed_;
}

}  // namespace tw::game
