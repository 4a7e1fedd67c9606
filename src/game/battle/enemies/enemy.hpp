// An enemy: placed on a spawn tile, it plays its intro, walks the board's path one tile step at a
// time until it dies or walks into a destination, and recycles itself after its last clip.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "game/battle/enemies/enemy_animator.hpp"
#include "game/battle/game_behavior.hpp"
#include "game/data/direction.hpp"
#include "game/type_module.hpp"

namespace tw::engine {
class Collider2D;
class Object;
}  // namespace tw::engine

namespace tw::game {

class EnemyDefinition;
class EnemyFactory;
class EnemyHpBar;
class GameTile;

class Enemy : public GameBehavior {
  TW_REGISTER_CLASS(Enemy, GameBehavior)

 public:
  // π/2 and π as the step durations take them.
  static constexpr float kHalfPi = 1.5707964f;
  static constexpr float kPi = 3.1415927f;

  // Set on the template.
  engine::Ref<engine::Object> model;  // the visual child; its first child is animated
  engine::Ref<engine::Object> selectionHighlight;
  std::shared_ptr<const EnemyAnimationConfig> animationConfig;
  engine::Ref<EnemyHpBar> hpBar;

  // Divides the walk clip's playback speed; 1 for enemies made from definitions.
  float Scale = 1;
  EnemyFactory* originFactory = nullptr;  // outlives its enemies (the content owns it)

  // Scale 1, the definition's speed and hit points, then its gold drop.
  void Initialize(const EnemyDefinition& definition, float pathOffset);
  // Full health, the intro playing, the target point off.
  void Initialize(float scale, float speed, float pathOffset, float health);
  // Placed at the tile's centre, with the intro step towards its exit point set up.
  void SpawnOn(GameTile& tile);

  // The frame: animator, then by life state: wait for a clip, die, or walk (possibly over
  // several tiles). False once the enemy has recycled itself.
  bool GameUpdate() override;
  // Stops the graph and hands the enemy to its factory.
  void Recycle() override;

  // Lowers health; the enemy reacts in its next frame.
  void ApplyDamage(float damage) { health_ -= damage; }
  void Highlight(bool value);
  // Its target point hands over its collider when it is made.
  void TargetPointCollider(engine::Collider2D* collider);

  // Only walking enemies may be aimed at.
  bool IsValidTarget() const { return animator_.CurrentClip == EnemyAnimator::Clip::Move; }

  float health() const { return health_; }
  float maxHealth() const { return maxHealth_; }
  float speed() const { return speed_; }
  float pathOffset() const { return pathOffset_; }
  int32_t goldDrop() const { return goldDrop_; }
  void SetGoldDrop(int32_t gold) { goldDrop_ = gold; }
  float progress() const { return progress_; }
  float progressFactor() const { return progressFactor_; }
  Direction direction() const { return direction_; }
  DirectionChange directionChange() const { return directionChange_; }
  const GameTile* tileFrom() const { return tileFrom_; }
  const GameTile* tileTo() const { return tileTo_; }
  const EnemyAnimator& animator() const { return animator_; }
  EnemyAnimator& animator() { return animator_; }

 protected:
  // Binds the animator to the model's first child (the model itself without children).
  void Awake() override;
  void OnDestroy() override { animator_.Destroy(); }

 private:
  void PrepareIntro();
  void PrepareNextState();
  void PrepareForward();
  void PrepareTurnRight();
  void PrepareTurnLeft();
  void PrepareTurnAround();
  void PrepareOutro();
  // Dies when health is gone, else walks; true once the enemy stopped walking this frame.
  void ShowHealth();
  bool CheckDeath();
  bool Walk(float frameTime);
  void SetTargetable(bool value);

  float maxHealth_ = 0;
  float health_ = 0;
  float shownHealth_ = 0;  // what the hit point bar shows, as a fraction of the maximum
  GameTile* tileFrom_ = nullptr;
  GameTile* tileTo_ = nullptr;
  engine::Vec3 positionFrom_;
  engine::Vec3 positionTo_;
  float progress_ = 0;
  float progressFactor_ = 0;
  Direction direction_ = Direction::North;
  DirectionChange directionChange_ = DirectionChange::None;
  float pathOffset_ = 0;
  float speed_ = 0;
  EnemyAnimator animator_;
  engine::Ref<engine::Collider2D> targetPointCollider_;
  int32_t goldDrop_ = 0;
};

}  // namespace tw::game
