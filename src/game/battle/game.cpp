// The battle controller's start-up, stage start and frame update.
#include "game/battle/game.hpp"

#include <algorithm>

#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/sounds/sounds_manager.hpp"
#include "engine/log.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/transform.hpp"
#include "engine/type_name.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/effects/drop_item.hpp"
#include "game/battle/effects/game_effect_entity_factory.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/enemies/enemy_factory.hpp"
#include "game/battle/popups/end_game_view.hpp"
#include "game/battle/popups/game_updated_view.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/battle/war/explosion.hpp"
#include "game/battle/war/shell.hpp"
#include "game/battle/war/shell_shadow.hpp"
#include "game/data/data_error.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/stage_definition.hpp"

namespace tw::game {

namespace {

// The world's enabled battle controller.
struct EnabledBattleController {
  Game* game = nullptr;
};

}  // namespace

// Null in two cases: no controller was ever enabled in this world, so the service is not found, or
// the last one registered has since cleared its pointer in OnDisable.
Game* Game::Of(engine::World& world) {
  const auto* enabled = world.services().Find<EnabledBattleController>();
  return enabled ? enabled->game : nullptr;
}

// The latest controller to be enabled takes the world's single slot, replacing any other that held
// it.
void Game::OnEnable() { world().services().Get<EnabledBattleController>().game = this; }

void Game::OnDisable() {
  auto* enabled = world().services().Find<EnabledBattleController>();
  // Clears the slot only while it still points here; otherwise disabling an older controller would
  // unregister one enabled after it.
  if (enabled && enabled->game == this) enabled->game = nullptr;
}

void Game::Initialize(std::function<void()> onComplete,
                      std::function<void(const std::string&)> /*onFailed*/) {
  // Must come before BuildBoard, which reads the board id from the model and falls back to id 0
  // without one.
  model_ = app()->GetExtension<GameModel>();
  BuildBoard();
  // Called whatever BuildBoard returned; a failure lives on in boardError_, which makes
  // BeginNewGame refuse to start a stage.
  onComplete();
  // Both targets are converted to world points once, here. Items spawned later fly to these stored
  // points, so a camera or HUD element that moves afterwards is not followed.
  goldTargetPosition_ = HudTargetPosition(goldTargetRect);
  gemTargetPosition_ = HudTargetPosition(gemTargetRect);
  if (auto* start = OpenPopup<StartGameView>()) start->Initialize();
  const auto* manager = app()->GetExtension<GameManager>();
  if (manager && manager->NewVersionAvailable()) OpenPopup<GameUpdatedView>();
}

bool Game::BuildBoard() {
  int32_t boardId = model_ ? model_->CurrentBoardId() : 0;
  auto gameplan = GetDefinition<GameplanDefinition>(boardId);
  if (!gameplan)
    boardError_ = fmt::format("There is no gameplan {} to build the board from.", boardId);
  else if (!board || !tileContentFactory)
    boardError_ = "The battle has no board to build.";
  else if (!board->Initialize(*gameplan, *tileContentFactory))
    boardError_ = board->buildError();
  if (!boardError_.empty()) engine::log::Error("No battle: {}", boardError_);
  return boardError_.empty();
}

engine::Vec3 Game::HudTargetPosition(const engine::Ref<engine::ui::RectTransform>& target) const {
  engine::Camera* camera = engine::Camera::Main(world());
  if (!target || !camera) return {};
  return camera->ScreenToWorldPoint(target->transform().position().xy());
}

template <typename TPopup>
TPopup* Game::OpenPopup() {
  common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world());
  if (!manager) {
    engine::log::Error("No popup manager to open {}", engine::TypeName<TPopup>());
    return nullptr;
  }
  return &manager->Open<TPopup>();
}

void Game::BeginNewGame() {
  // The old stage is torn down before any check, so each early return below leaves an empty battle
  // without a scenario instead of a half-running one.
  enemies_.Clear();
  nonEnemies_.Clear();
  activeScenario_.reset();
  stats_ = {};
  if (!model_ || !boardError_.empty()) {
    engine::log::Error("No stage can begin: {}",
                       model_ ? boardError_ : std::string("the game model is missing"));
    return;
  }
  model_->SetPlayerHealth(model_->StartingHealth());
  int32_t stageId = model_->CurrentStageId();
  auto stage = GetDefinition<StageDefinition>(stageId);
  const DefinitionsManager* definitions = DefinitionsManager::Of(app());
  stageError_.clear();
  if (!stage || !definitions) {
    engine::log::Error("Stage {} does not exist; no stage is played", stageId);
    ReportStageError(fmt::format("Stage {} does not exist.", stageId));
    return;
  }
  // The scenario gets this controller as its EnemySpawner, so its waves come back through
  // SpawnEnemy. A null result is treated as a stage without playable waves.
  activeScenario_ = StageState::Begin(stage, *definitions, *this);
  if (!activeScenario_) {
    ReportStageError(
        fmt::format("Stage {} has no waves that can be played (\"{}\").", stageId, stage->waves));
    return;
  }
  engine::log::Info("GOING TO PLAY STAGE def id {0}", stage->def_id);
}

void Game::ReportStageError(std::string error) {
  // Stored before the popup opens, because the popup's Initialize runs at once and the message has
  // to be in place by then.
  stageError_ = std::move(error);
  if (auto* start = OpenPopup<StartGameView>()) start->Initialize();
}

void Game::Update() {
  engine::World& owner = world();
  owner.time().SetTimeScale(playSpeed);
  // The time scale above is applied even while paused; everything after this line stands still.
  if (paused_) return;
  float frameTime = owner.time().deltaTime();
  // Runs before the stage advances, so a stage already lost cannot also be won in the same frame.
  // Health lost during the enemies' update below is therefore noticed one frame later.
  DetectDefeat();
  AdvanceStage(frameTime);
  enemies_.GameUpdate();
  // The enemies have just moved; syncing here lets physics queries made by the updates below see
  // this frame's positions.
  engine::Physics2D::Of(owner).SyncTransforms();
  if (GameBoard* battleBoard = board.get()) battleBoard->GameUpdate();
  nonEnemies_.GameUpdate();
}

void Game::DetectDefeat() {
  // Health 1 is still alive, 0 is a defeat. A starting health of 0 or less switches defeat off, as
  // the player would otherwise lose on the first frame.
  if (!model_ || model_->PlayerHealth() >= 1 || model_->StartingHealth() <= 0) return;
  // Health stays below 1 after a defeat, so this check, with the reset at the end, keeps later
  // frames from reporting the same defeat again.
  if (activeScenario_) {
    // Built before the model steps back, so that it carries the index of the stage just played.
    StageOutcome outcome{activeScenario_->stageDefinition().def_id, model_->CurrentStageIndex(),
                         false, stats_};
    model_->SetCurrentStageId(model_->PopPreviousStageId());
    model_->DecreaseStageIndex();
    model_->Save();
    PlaySound("defeat");
    OpenPopup<EndGameView>();
    StageEnded.Invoke(outcome);
  }
  activeScenario_.reset();
}

void Game::AdvanceStage(float frameTime) {
  if (!activeScenario_) return;
  // A false Progress alone does not win: the last enemies may still be walking, and the stage goes
  // on until their collection is empty.
  if (!activeScenario_->Progress(frameTime) && enemies_.IsEmpty()) Victory(frameTime);
  // Checked again because Victory may have put a new scenario in place, or left none if the next
  // stage could not begin.
  if (activeScenario_) activeScenario_->Progress(frameTime);
}

void Game::Victory(float frameTime) {
  engine::log::Info("VICTORY!");
  PlaySound("victory");
  int32_t stageId = model_->CurrentStageId();
  StageOutcome outcome{activeScenario_->stageDefinition().def_id, model_->CurrentStageIndex(), true,
                       stats_};
  if (auto stage = GetDefinition<StageDefinition>(stageId)) {
    // The counterpart of the steps in DetectDefeat: winning stage 4 with next stage 5 pushes 4 and
    // raises the index, and losing 5 then takes an id back from that list and lowers the index.
    model_->PushToPreviousStageIds(stageId);
    model_->SetCurrentStageId(stage->next_stage_def_id);
    model_->IncreaseStageIndex();
    model_->AddGems(stage->gem_reward);
    model_->Save();
  }
  // Raised before BeginNewGame, which resets stats_; the outcome holds its own copy of the counts.
  StageEnded.Invoke(outcome);
  BeginNewGame();
  // Has to follow BeginNewGame, which clears nonEnemies_ and would take the gem item with it.
  SpawnGemItem({0, 0, 0});
  if (activeScenario_) activeScenario_->Progress(frameTime);
}

StageProgress Game::stageProgress() const {
  StageProgress progress;
  if (!activeScenario_) return progress;
  progress.running = true;
  progress.waves = activeScenario_->waveCount();
  // The index is 0-based and may run past the last wave: with 3 waves, index 0 shows 1, index 2
  // shows 3, and index 3 is capped from 4 to 3.
  progress.wave = std::min(activeScenario_->index() + 1, progress.waves);
  progress.enemiesToCome = activeScenario_->enemiesToCome();
  progress.enemiesOnBoard = static_cast<int32_t>(enemies_.Count());
  return progress;
}

void Game::SpawnEnemy(int32_t enemyDefId) {
  GameBoard* battleBoard = board.get();
  if (!battleBoard || battleBoard->SpawnPointCount() == 0) {
    engine::log::Error("Enemy {} cannot spawn: the board has no spawn point", enemyDefId);
    return;
  }
  // Relies on the check above for at least one spawn point to choose from.
  GameTile& spawnTile =
      battleBoard->GetSpawnPoint(world().random().Range(0, battleBoard->SpawnPointCount()));
  auto definition = GetDefinition<EnemyDefinition>(enemyDefId);
  if (!definition) {
    ReportUnspawnableEnemy(enemyDefId, "there is no such enemy definition");
    return;
  }
  Enemy* enemy = enemyFactory ? enemyFactory->Get(*definition) : nullptr;
  if (!enemy) {
    ReportUnspawnableEnemy(enemyDefId, "the enemy factory has no template for it");
    return;
  }
  enemy->SpawnOn(spawnTile);
  enemies_.Add(*enemy);
  // Counts only enemies that really reached the board; the failed paths above return before it.
  ++stats_.spawned;
}

void Game::ReportUnspawnableEnemy(int32_t enemyDefId, const char* reason) {
  // insert reports true only for a new id, so a wave of twenty broken enemies logs one error. The
  // set is not cleared between stages.
  if (unspawnableEnemies_.insert(enemyDefId).second)
    LogDataError("enemy {} cannot be spawned: {}", enemyDefId, reason);
}

DropItem* Game::SpawnGoldItem(engine::Vec3 positionFrom, int32_t amount) {
  if (model_) model_->AddGold(amount);
  PlaySound("coin");
  GameEffectEntityFactory* factory = effectFactory.get();
  return SpawnDropItem(factory ? factory->GoldItem() : nullptr, positionFrom, goldTargetPosition_);
}

DropItem* Game::SpawnGemItem(engine::Vec3 positionFrom) {
  PlaySound("gem");
  GameEffectEntityFactory* factory = effectFactory.get();
  return SpawnDropItem(factory ? factory->GemItem() : nullptr, positionFrom, gemTargetPosition_);
}

DropItem* Game::SpawnDropItem(DropItem* item, engine::Vec3 positionFrom, engine::Vec3 positionTo) {
  // Covers both a missing effect factory and a factory that made no item, so the callers need no
  // check of their own.
  if (!item) return nullptr;
  nonEnemies_.Add(*item);
  item->Initialize(positionFrom, positionTo);
  return item;
}

void Game::EnemyReachedDestination() {
  ++stats_.leaked;
  PlaySound("leak");
  // Only lowers the number. Ending the stage is left to DetectDefeat in a later Update, so the
  // scenario is not dropped in the middle of the enemies' update.
  if (model_) model_->SetPlayerHealth(model_->PlayerHealth() - 1);
}

void Game::EnemyKilled() {
  ++stats_.killed;
  PlaySound("enemy_death");
}

void Game::PlaySound(const std::string& name) {
  auto* sounds = common::ExtensionOf<common::SoundsManager>(app());
  if (!sounds) return;
  double now = world().time().unscaledTime();
  auto [last, first] = soundStarts_.try_emplace(name, now);
  // A skipped request leaves the stored time alone, so a steady burst is thinned out, not
  // silenced. A sound started at 10.00 is skipped at 10.04 and plays again at 10.07, since 0.07 is
  // not below 0.06. Unscaled time keeps the gap the same at any playSpeed.
  if (!first && now - last->second < kSoundRepeatSeconds) return;
  last->second = now;
  sounds->PlaySound(name);
}

int32_t Game::GetPlanObjectIdAt(engine::Vec3Int cell) const {
  GameBoard* battleBoard = board.get();
  GameTile* tile = battleBoard ? battleBoard->GetTile(cell) : nullptr;
  return tile ? tile->planObjectDefId() : 0;
}

void Game::SpawnDestination(engine::Vec3Int cell) {
  GameBoard* battleBoard = board.get();
  if (GameTile* tile = battleBoard ? battleBoard->GetTile(cell) : nullptr)
    battleBoard->ToggleDestination(*tile);
}

template <typename T>
T* Game::SpawnWarEntity(T* (WarFactory::*make)()) {
  WarFactory* factory = warFactory.get();
  if (!factory) {
    engine::log::Error("No {} can spawn: the battle has no war factory", engine::TypeName<T>());
    return nullptr;
  }
  // Calls whichever factory method the caller passed, so the three spawners below share the null
  // checks and the registration in nonEnemies_.
  T* entity = (factory->*make)();
  if (entity) nonEnemies_.Add(*entity);
  return entity;
}

Shell* Game::SpawnShell() { return SpawnWarEntity(&WarFactory::Shell); }
ShellShadow* Game::SpawnShellShadow() { return SpawnWarEntity(&WarFactory::ShellShadow); }
Explosion* Game::SpawnExplosion() { return SpawnWarEntity(&WarFactory::Explosion); }

}  // namespace tw::game
