// The battle controller: builds the board at start-up, opens the battle's popups, and drives the
// battle once per frame in a fixed order (stage, enemies, physics, heroes, other entities).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/app/app_extension.hpp"
#include "engine/event.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/tilemap/grid.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile_content_factory.hpp"
#include "game/battle/game_behavior_collection.hpp"
#include "game/battle/stages/enemy_spawner.hpp"
#include "game/battle/stages/stage_state.hpp"
#include "game/battle/war/war_factory.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/model/game_manager.hpp"
#include "game/model/game_model.hpp"
#include "game/type_module.hpp"

namespace tw::engine::ui {
class RectTransform;
}

namespace tw::game {

// What happened to the enemies of the current stage; counted from its BeginNewGame.
struct BattleStats {
  int32_t spawned = 0;
  int32_t killed = 0;
  int32_t leaked = 0;  // reached a destination
};

// Where the current stage stands, for the HUD; `running` is false between stages (before the
// first start, after a defeat or when a stage could not begin).
struct StageProgress {
  bool running = false;
  int32_t wave = 0;  // 1-based
  int32_t waves = 0;
  int32_t enemiesToCome = 0;  // still to be spawned
  int32_t enemiesOnBoard = 0;
};

class DropItem;
class EnemyFactory;
class GameEffectEntityFactory;

// How a stage ended, raised once per stage by the battle controller.
struct StageOutcome {
  int32_t stageDefId = 0;
  int32_t stageIndex = 0;  // the model's stage index while the stage was played
  bool victory = false;
  BattleStats stats;  // as they stood when the stage ended
};

class Game : public common::AppExtension, public EnemySpawner {
  TW_REGISTER_CLASS(Game, common::AppExtension)

 public:
  TW_EXTENSION_DEPENDENCIES(common::AppExtension, DefinitionsManager, GameManager, GameModel)

  // Set with the content.
  engine::Ref<GameBoard> board;
  std::shared_ptr<GameTileContentFactory> tileContentFactory;
  std::shared_ptr<WarFactory> warFactory;
  std::shared_ptr<EnemyFactory> enemyFactory;
  std::shared_ptr<GameEffectEntityFactory> effectFactory;  // gold and gem items
  // Where gold and gem items fly to; set by the HUD. Screen points of their transforms.
  engine::Ref<engine::ui::RectTransform> goldTargetRect;
  engine::Ref<engine::ui::RectTransform> gemTargetRect;
  // The engine's time scale while the battle runs, 1 to 10.
  float playSpeed = 1;

  // After the model has been moved on and saved, before the next stage begins (after a
  // victory, in the same frame); tools that play stages by themselves watch it.
  engine::Event<const StageOutcome&> StageEnded;

  // The enabled battle controller of that world, or null. Entities reach the battle through
  // their own world, so two worlds in one process never share one.
  static Game* Of(engine::World& world);

  // Builds the board, opens the start popup (and the update popup when a newer version is
  // published). Always completes: a board that cannot be built is reported on the start popup.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;

  // Starts, or restarts, the model's current stage; every entity of the old one is recycled.
  void BeginNewGame();
  void Pause(bool value) { paused_ = value; }
  bool paused() const { return paused_; }

  template <typename T>
  std::shared_ptr<T> GetDefinition(int32_t defId) const {
    const DefinitionsManager* definitions = DefinitionsManager::Of(app());
    return definitions ? definitions->GetDefinition<T>(defId) : nullptr;
  }

  // Spawns an enemy of that definition on a random spawn point.
  void SpawnEnemy(int32_t enemyDefId) override;
  // Credits the gold at once and sends an item with it from `positionFrom` to the gold counter;
  // null when no item could be made (the gold is credited all the same).
  DropItem* SpawnGoldItem(engine::Vec3 positionFrom, int32_t amount);
  // An item from `positionFrom` to the gem counter; the gems were credited by the victory.
  DropItem* SpawnGemItem(engine::Vec3 positionFrom);
  // One point of the player's health.
  void EnemyReachedDestination();
  // Counted for the stage's statistics; called by an enemy when it starts dying.
  void EnemyKilled();
  // The plan object of the board tile at that cell; 0 off the board or without one.
  int32_t GetPlanObjectIdAt(engine::Vec3Int cell) const;
  // Toggles a destination on the board tile at that cell (card placement); off the board,
  // nothing.
  void SpawnDestination(engine::Vec3Int cell);
  // A fresh entity from the war factory, added to the other entities for the caller to
  // initialise; null (logged) without a war factory.
  Shell* SpawnShell();
  ShellShadow* SpawnShellShadow();
  Explosion* SpawnExplosion();
  // Plays the named sound of the host's sounds manager; a sound started again within
  // kSoundRepeatSeconds (of real time) is not restarted, so a burst of kills does not stutter.
  void PlaySound(const std::string& name);
  static constexpr double kSoundRepeatSeconds = 0.06;

  // Empty when the board was built; otherwise why the battle could not be prepared.
  const std::string& boardError() const { return boardError_; }
  // Empty unless the last stage to begin could not: why (shown on the start popup).
  const std::string& stageError() const { return stageError_; }
  const StageState* activeScenario() const { return activeScenario_.get(); }
  const BattleStats& stats() const { return stats_; }
  StageProgress stageProgress() const;
  GameBehaviorCollection& enemies() { return enemies_; }
  GameBehaviorCollection& nonEnemies() { return nonEnemies_; }
  engine::Vec3 goldTargetPosition() const { return goldTargetPosition_; }
  engine::Vec3 gemTargetPosition() const { return gemTargetPosition_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool BuildBoard();
  // The stage could not begin: the start popup says why; the game goes on without a stage.
  void ReportStageError(std::string error);
  void DetectDefeat();
  void AdvanceStage(float frameTime);
  void Victory(float frameTime);
  engine::Vec3 HudTargetPosition(const engine::Ref<engine::ui::RectTransform>& target) const;
  template <typename TPopup>
  TPopup* OpenPopup();
  template <typename T>
  T* SpawnWarEntity(T* (WarFactory::*make)());
  DropItem* SpawnDropItem(DropItem* item, engine::Vec3 positionFrom, engine::Vec3 positionTo);
  // A data error naming the enemy, once per id.
  void ReportUnspawnableEnemy(int32_t enemyDefId, const char* reason);

  GameModel* model_ = nullptr;
  GameBehaviorCollection enemies_;
  GameBehaviorCollection nonEnemies_;
  std::unique_ptr<StageState> activeScenario_;
  bool paused_ = false;
  BattleStats stats_;
  // When each sound last started, in unscaled seconds.
  std::unordered_map<std::string, double> soundStarts_;
  std::string boardError_;
  std::string stageError_;
  engine::Vec3 goldTargetPosition_;
  engine::Vec3 gemTargetPosition_;
  std::unordered_set<int32_t> unspawnableEnemies_;  // reported already
};

}  // namespace tw::game
