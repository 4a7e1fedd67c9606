// The battle's frame at scale: the world's frame with the battle controller's Update (its
// collections, the physics taking over the moved enemies, the board, the other entities) and
// the enemies' animation graphs, with 100 to 10,000 enemies walking the paths of a large open
// board and 50 or 200 heroes of all four kinds (laser, melee, mortar, thunder) picking, tracking
// and blasting them, against the same moves and queries in Box2D 2.4 (SetTransform, QueryAABB
// and an exact overlap test for every hero's box query and every blast's area query), with a
// check that both find the same hits; the heap allocations of a steady frame, apart from those
// of making new enemies; and the allocations of making one enemy.
//
// Everything is the game's own, made from its content templates and definitions: the enemies
// come through the stage's spawning path (a stage whose one endless sequence spawns through the
// battle controller's SpawnEnemy: definition lookup, enemy factory, a random spawn point), the
// heroes are instantiated from the hero templates and initialised from hero definitions, and
// shells and explosions come from the war factory. The enemy count stays steady: the enemies
// have more hit points than the heroes can take in any run (2e9, the heroes deal a few points a
// second), so none dies; the spawner advances the stage by one spawn interval per enemy that
// walked into a destination, so that exactly one new enemy replaces it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/enemy_content.hpp"
#include "app/war_content.hpp"
#include "common/app/app_controller.hpp"
#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/random.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/board/game_tile.hpp"
#include "game/battle/enemies/enemy.hpp"
#include "game/battle/enemies/enemy_factory.hpp"
#include "game/battle/game.hpp"
#include "game/battle/game_behavior.hpp"
#include "game/battle/heroes/continuous_hero.hpp"
#include "game/battle/heroes/fixed_rate_hero.hpp"
#include "game/battle/heroes/hero.hpp"
#include "game/battle/heroes/laser_hero.hpp"
#include "game/battle/heroes/mele_hero.hpp"
#include "game/battle/heroes/mortar_hero.hpp"
#include "game/battle/heroes/thunder_hero.hpp"
#include "game/battle/stages/stage_state.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/battle/war/explosion.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "support/allocation_counter.hpp"
#include "support/bench_results.hpp"

namespace {

using namespace tw;

constexpr game::BoardSize kBoard{96, 96};
constexpr int32_t kEnemyMask = game::TargetPoint::enemyLayerMask;
constexpr size_t kMaxHits = 256;
// Where the Box2D side parks the bodies of enemies that cannot be found (intro, outro, gone).
constexpr float kParked = -1000;
// Enemies whose circle lies this close to just touching a query's square are left out of the
// comparison: there float rounding, not the physics, decides.
constexpr float kTouchTolerance = 1e-4f;
constexpr int32_t kEnemyDefId = 1;
constexpr int32_t kStageDefId = 1;
constexpr int32_t kWaveDefId = 1;
// More than every hero together can take in any run: no enemy dies.
constexpr float kUndyingHitPoints = 2e9f;
// Stage seconds between two spawns of the endless sequence.
constexpr float kSpawnInterval = 1;

enum class HeroKind { Laser, Melee, Mortar, Thunder };

// The kinds in turn, each as one of the content's hero types with a definition of its own.
struct HeroKindSetup {
  HeroKind kind;
  game::HeroType type;
  int32_t range;
  float attacksPerSecond;
};
constexpr std::array<HeroKindSetup, 4> kHeroKinds{{
    {HeroKind::Laser, game::HeroType::Hunter_1, 2, 1},
    {HeroKind::Melee, game::HeroType::Warrior_1, 1, 1},
    {HeroKind::Mortar, game::HeroType::Mage_1, 3, 1},
    {HeroKind::Thunder, game::HeroType::Buffer_1, 2, 0.5f},
}};

// A large open board with destinations spread along its edges and spawn points on every other
// tile of its lower half; every tile has a path.
void LayOutBoard(game::GameBoard& board) {
  board.LayOutBare(kBoard);
  for (int32_t i = 4; i < kBoard.x; i += 16) {
    board.GetTile(engine::Vec3Int{i, kBoard.y - 1, 0})
        ->SetBareContentType(game::GameTileContentType::Destination);
    board.GetTile(engine::Vec3Int{kBoard.x - 1, i, 0})
        ->SetBareContentType(game::GameTileContentType::Destination);
  }
  for (int32_t y = 0; y < kBoard.y / 2; ++y)
    for (int32_t x = y % 2; x < kBoard.x; x += 2) {
      game::GameTile* tile = board.GetTile(engine::Vec3Int{x, y, 0});
      if (tile->ContentType() == game::GameTileContentType::Empty) board.AddBareSpawnPoint(*tile);
    }
  if (!board.FindPaths()) {
    std::fprintf(stderr, "battle_frame_bench: the board has tiles without a path\n");
    std::exit(1);
  }
}

std::vector<engine::Vec2> PlaceHeroes(int count) {
  engine::Random random(99);
  std::vector<engine::Vec2> heroes;
  for (int i = 0; i < count; ++i)
    heroes.push_back({static_cast<float>(random.Range(0, kBoard.x)) + 0.5f,
                      static_cast<float>(random.Range(0, kBoard.y)) + 0.5f});
  return heroes;
}

template <typename T>
std::shared_ptr<T> Record(int32_t defId) {
  auto record = std::make_shared<T>();
  record->id = defId;
  record->def_id = defId;
  return record;
}

// The battle's definitions: one undying enemy, one stage of one wave whose one sequence spawns
// it without end, one spawn interval apart, and a definition for every hero kind.
std::shared_ptr<game::DefinitionData> BattleDefinitions() {
  auto data = std::make_shared<game::DefinitionData>();
  auto enemy = Record<game::EnemyDefinition>(kEnemyDefId);
  enemy->speed = 1;
  enemy->hp_base = kUndyingHitPoints;
  data->Enemies.emplace({enemy});
  auto sequence = Record<game::SequenceDefinition>(1);
  sequence->wawe_id = kWaveDefId;
  sequence->enemy_def_id = kEnemyDefId;
  sequence->amount = std::numeric_limits<int32_t>::max();
  sequence->cooldown = kSpawnInterval;
  data->Waves.emplace({sequence});
  auto stage = Record<game::StageDefinition>(kStageDefId);
  stage->waves = std::to_string(kWaveDefId);
  data->Stages.emplace({stage});
  std::vector<std::shared_ptr<game::HeroDefinition>> heroes;
  for (const HeroKindSetup& setup : kHeroKinds) {
    auto hero = Record<game::HeroDefinition>(static_cast<int32_t>(setup.type));
    hero->attack_range = setup.range;
    hero->attacks_per_second = setup.attacksPerSecond;
    hero->damage_base = 1;
    heroes.push_back(hero);
  }
  data->Heroes.emplace(std::move(heroes));
  // Flat level functions: the hit points and damage are the definitions' own.
  std::vector<std::shared_ptr<game::LevelFunctionDefinition>> functions;
  for (std::string_view stat :
       {game::LevelFunctionDefinition::Stat_enemy_HP, game::LevelFunctionDefinition::Stat_damage}) {
    auto function =
        Record<game::LevelFunctionDefinition>(static_cast<int32_t>(functions.size()) + 1);
    function->stat = std::string(stat);
    function->x = std::string(game::LevelFunctionDefinition::X_stage);
    function->d = 1;
    functions.push_back(function);
  }
  data->Level_functions.emplace(std::move(functions));
  return data;
}

// Keeps the enemy count steady through the stage's spawning path: each enemy missing (one that
// walked into a destination) advances the stage by one spawn interval, which spawns one.
class StageSpawner : public game::GameBehavior {
 public:
  game::Game* battle = nullptr;
  std::unique_ptr<game::StageState> stage;
  size_t count = 0;
  bool begun = false;
  int64_t made = 0;
  size_t spawnAllocations = 0;  // made while making enemies

  bool GameUpdate() override {
    while (battle->enemies().Count() < count) Spawn();
    return true;
  }
  void Recycle() override {}

  void Spawn() {
    size_t before = battle->enemies().Count();
    tw::testing::AllocationCounter counter;
    // The first enemy comes at once; each later one one interval after the one before.
    stage->Progress(begun ? kSpawnInterval : 0.0f);
    spawnAllocations += counter.count();
    begun = true;
    if (battle->enemies().Count() != before + 1) {
      std::fprintf(stderr, "battle_frame_bench: the stage did not spawn exactly one enemy\n");
      std::exit(1);
    }
    ++made;
  }
};

// Runs the heroes' frame, as the board does for the heroes placed on it.
class HeroDriver : public game::GameBehavior {
 public:
  std::vector<game::Hero*> heroes;

  bool GameUpdate() override {
    for (game::Hero* hero : heroes) hero->GameUpdate();
    return true;
  }
  void Recycle() override {}
};

// The battle controller, timing its own frame update (collections, enemies, physics, board,
// heroes) apart from the rest of the world's frame (the enemies' animation graphs above all).
class TimedBattle : public game::Game {
 public:
  std::chrono::nanoseconds updateTime{};

 protected:
  void Update() override {
    auto start = std::chrono::steady_clock::now();
    game::Game::Update();
    updateTime += std::chrono::steady_clock::now() - start;
  }
};

// An area query of a blast: the square of half-width `range` round `centre`.
struct Blast {
  engine::Vec2 centre;
  float range = 0;
};

// The enemies the frame can find, by a slot that each enemy keeps while it lives, and where
// they are; enemies that cannot be found are parked. And the blasts that went off in the frame.
struct EnemySnapshot {
  std::vector<engine::Vec2> positions;  // by slot
  float radius = 0;
  std::vector<Blast> blasts;
};

// A hero as the Box2D side needs it.
struct HeroPlace {
  HeroKind kind;
  engine::Vec2 position;
  float range = 0;
  float shotsPerSecond = 0;  // fixed-rate kinds
};

// The battle as the game drives it, with the content's enemies and heroes.
struct BattleScene {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  common::AppController* host = nullptr;
  game::DefinitionsManager* definitions = nullptr;
  game::GameBoard* board = nullptr;
  TimedBattle* battle = nullptr;
  StageSpawner* spawner = nullptr;
  HeroDriver* heroes = nullptr;
  std::vector<HeroPlace> places;
  std::unordered_map<const game::Enemy*, int> slotOf;
  std::unordered_set<const game::Explosion*> blastsSeen;  // those alive after the last frame
  std::array<engine::Collider2D*, kMaxHits> buffer{};

  // `kinds`: how many of the four kinds take turns (2: laser and melee only).
  BattleScene(int enemyCount, int heroCount, size_t kinds = kHeroKinds.size()) {
    {
      engine::World::BuildScope scope(*world);
      engine::Object& root = world->CreateObject("App");
      host = &root.AddComponent<common::AppController>();
      definitions = &root.CreateChild("Definitions").AddComponent<game::DefinitionsManager>();
      battle = &root.CreateChild("Battle").AddComponent<TimedBattle>();
      board = &world->CreateObject("Board").AddComponent<game::GameBoard>();
    }
    // The host's own start-up would look for the backends of a whole game; the battle needs
    // only the definitions.
    host->SetEnabled(false);
    definitions->SetDefinitionData(BattleDefinitions());
    LayOutBoard(*board);
    battle->board = board;
    battle->enemyFactory = app::MakeEnemyFactory(*world);
    battle->warFactory = app::MakeWarFactory(*world);
    spawner = &world->CreateObject("Spawner").AddComponent<StageSpawner>();
    spawner->battle = battle;
    spawner->stage = game::StageState::Begin(
        definitions->GetDefinition<game::StageDefinition>(kStageDefId), *definitions, *battle);
    if (!spawner->stage) {
      std::fprintf(stderr, "battle_frame_bench: the stage cannot begin\n");
      std::exit(1);
    }
    spawner->count = static_cast<size_t>(enemyCount);
    battle->nonEnemies().Add(*spawner);
    heroes = &world->CreateObject("Heroes").AddComponent<HeroDriver>();
    MakeHeroes(heroCount, kinds);
    battle->nonEnemies().Add(*heroes);
    world->Step();  // starts everything and spawns the enemies
    WalkPastIntros();
  }

  void Frame() { world->Step(); }

  // Heroes of the four kinds in turn, from the content's templates and the kinds' definitions.
  void MakeHeroes(int count, size_t kinds) {
    std::unordered_map<game::HeroType, std::string> templates;
    for (const auto& mapping : app::RegisterHeroTemplates(*world))
      templates.emplace(mapping.type, mapping.templateName);
    std::vector<engine::Vec2> positions = PlaceHeroes(count);
    for (size_t i = 0; i < positions.size(); ++i) {
      const HeroKindSetup& setup = kHeroKinds[i % kinds];
      engine::Object* object = world->templates().Instantiate(templates[setup.type]);
      game::Hero* hero = object ? object->GetComponent<game::Hero>() : nullptr;
      if (!hero || !IsOfKind(*hero, setup.kind)) {
        std::fprintf(stderr,
                     "battle_frame_bench: hero type %d's template made no hero of its kind\n",
                     static_cast<int>(setup.type));
        std::exit(1);
      }
      hero->Initialize(
          definitions->GetDefinition<game::HeroDefinition>(static_cast<int32_t>(setup.type)));
      object->transform().SetPosition({positions[i].x, positions[i].y, 0});
      heroes->heroes.push_back(hero);
      auto* fixedRate = dynamic_cast<game::FixedRateHero*>(hero);
      places.push_back({setup.kind, positions[i], hero->targetingRange,
                        fixedRate ? fixedRate->shotsPerSecond : 0});
    }
  }

  static bool IsOfKind(game::Hero& hero, HeroKind kind) {
    switch (kind) {
      case HeroKind::Laser:
        return dynamic_cast<game::LaserHero*>(&hero) != nullptr;
      case HeroKind::Melee:
        return dynamic_cast<game::MeleHero*>(&hero) != nullptr;
      case HeroKind::Mortar:
        return dynamic_cast<game::MortarHero*>(&hero) != nullptr;
      case HeroKind::Thunder:
        return dynamic_cast<game::ThunderHero*>(&hero) != nullptr;
    }
    return false;
  }

  // Steps until every enemy walks (a bounded number of frames).
  void WalkPastIntros() {
    for (int frame = 0; frame < 600 && !AllWalk(); ++frame) Frame();
    if (!AllWalk()) {
      std::fprintf(stderr, "battle_frame_bench: enemies still play their intro\n");
      std::exit(1);
    }
  }

  bool AllWalk() {
    return std::ranges::all_of(battle->enemies().behaviors, [](const auto& behavior) {
      auto* enemy = dynamic_cast<game::Enemy*>(behavior.get());
      return enemy && enemy->IsValidTarget();
    });
  }

  int SlotOf(const game::Enemy* enemy) {
    return slotOf.try_emplace(enemy, static_cast<int>(slotOf.size())).first->second;
  }

  // Where the findable enemies are after the last frame, and the blasts it set off.
  EnemySnapshot Snapshot() {
    EnemySnapshot snapshot;
    for (const auto& behavior : battle->enemies().behaviors) {
      auto* enemy = dynamic_cast<game::Enemy*>(behavior.get());
      if (!enemy) continue;
      auto slot = static_cast<size_t>(SlotOf(enemy));
      if (snapshot.positions.size() <= slot)
        snapshot.positions.resize(slot + 1, {kParked, kParked});
      auto* point = enemy->object().GetComponentInChildren<game::TargetPoint>(true);
      auto* collider = point ? point->GetComponent<engine::CircleCollider2D>() : nullptr;
      if (!collider || !collider->isActiveAndEnabled()) continue;
      snapshot.positions[slot] = point->Position().xy();
      snapshot.radius = collider->radius();
    }
    snapshot.positions.resize(slotOf.size(), {kParked, kParked});
    // Explosions hit once, when they are made: the new ones are this frame's blasts.
    std::unordered_set<const game::Explosion*> alive;
    for (const auto& behavior : battle->nonEnemies().behaviors) {
      auto* explosion = dynamic_cast<game::Explosion*>(behavior.get());
      if (!explosion) continue;
      alive.insert(explosion);
      if (!blastsSeen.contains(explosion))
        snapshot.blasts.push_back({explosion->centre.xy(), explosion->scale / 2});
    }
    blastsSeen = std::move(alive);
    return snapshot;
  }

  size_t heroCount() const { return heroes->heroes.size(); }

  // The slots of the enemies our physics finds in the square, sorted.
  std::vector<int> HitsIn(engine::Vec2 centre, float range) {
    int count = engine::Physics2D::Of(*world).OverlapBox(centre, {2 * range, 2 * range}, 0,
                                                         kEnemyMask, buffer);
    std::vector<int> hits;
    for (int i = 0; i < count; ++i) {
      auto* point = buffer[static_cast<size_t>(i)]->GetComponent<game::TargetPoint>();
      if (point && point->Enemy()) hits.push_back(SlotOf(point->Enemy()));
    }
    std::sort(hits.begin(), hits.end());
    return hits;
  }

  // The objects and components of one walking enemy's tree.
  size_t PartsOfAnEnemy() {
    auto* enemy = dynamic_cast<game::Enemy*>(battle->enemies().behaviors.front().get());
    return enemy ? PartsOf(enemy->object()) : 0;
  }
  static size_t PartsOf(engine::Object& object) {
    size_t parts = 1 + object.components().size();
    for (const auto& child : object.children()) parts += PartsOf(*child);
    return parts;
  }

  int64_t TargetsHeld() const {
    return std::ranges::count_if(heroes->heroes, [](game::Hero* hero) {
      auto* continuous = dynamic_cast<game::ContinuousHero*>(hero);
      return continuous && bool(continuous->target);
    });
  }
};

// The same moves and queries in Box2D: one circle body per enemy slot moved with SetTransform to
// where the battle's enemies went; for every hero the queries its kind makes (a QueryAABB with
// each candidate confirmed by Box2D's exact polygon-circle test): a laser or melee hero keeps
// its target while it stays within reach and queries for a new one otherwise, a mortar or
// thunder hero queries once per shot that is due on its clock; and one such query per blast
// that went off in the battle's frame (the shells' explosions and the thunder heroes' blasts).
class Box2DScene {
 public:
  Box2DScene(std::vector<HeroPlace> heroes, float frameTime)
      : world_(b2Vec2(0, 0)), heroes_(std::move(heroes)), frameTime_(frameTime) {
    targets_.assign(heroes_.size(), -1);
    launchProgress_.assign(heroes_.size(), 0);
    for (const HeroPlace& hero : heroes_) heroShapes_.push_back(BoxOf(hero.range));
  }

  // Moves every body to its enemy's place, making bodies for new slots.
  void Move(const EnemySnapshot& snapshot) {
    enemyShape_.m_radius = snapshot.radius;
    while (bodies_.size() < snapshot.positions.size()) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position.Set(kParked, kParked);
      def.userData.pointer = static_cast<uintptr_t>(bodies_.size());
      b2Body* body = world_.CreateBody(&def);
      body->CreateFixture(&enemyShape_, 0);
      bodies_.push_back(body);
    }
    for (size_t i = 0; i < snapshot.positions.size(); ++i)
      bodies_[i]->SetTransform(b2Vec2(snapshot.positions[i].x, snapshot.positions[i].y), 0);
  }

  // The heroes' queries, kind by kind.
  void Query() {
    for (size_t h = 0; h < heroes_.size(); ++h) {
      const HeroPlace& hero = heroes_[h];
      if (hero.kind == HeroKind::Laser || hero.kind == HeroKind::Melee) {
        int& target = targets_[h];
        if (target >= 0 && Holds(hero, target)) continue;
        QueryAt(hero.position, hero.range, heroShapes_[h]);
        target = hits_.empty() ? -1 : hits_.front();
        continue;
      }
      float& progress = launchProgress_[h];
      progress += hero.shotsPerSecond * frameTime_;
      while (progress >= 1) {
        QueryAt(hero.position, hero.range, heroShapes_[h]);
        if (hits_.empty()) {
          progress = 0.999f;
          break;
        }
        progress -= 1;
      }
    }
  }

  void Blasts(const EnemySnapshot& snapshot) {
    for (const Blast& blast : snapshot.blasts) {
      b2PolygonShape shape = BoxOf(blast.range);
      QueryAt(blast.centre, blast.range, shape);
    }
  }

  void Frame(const EnemySnapshot& snapshot) {
    Move(snapshot);
    Query();
    Blasts(snapshot);
  }

  std::vector<int> HitsIn(engine::Vec2 centre, float range) {
    b2PolygonShape shape = BoxOf(range);
    QueryAt(centre, range, shape);
    std::vector<int> hits = hits_;
    std::sort(hits.begin(), hits.end());
    return hits;
  }

 private:
  static b2PolygonShape BoxOf(float range) {
    b2PolygonShape shape;
    shape.SetAsBox(range, range);
    shape.m_radius = 0;
    return shape;
  }

  // The target's body is found and within the hero's reach (range + 0.125 of its scale 1).
  bool Holds(const HeroPlace& hero, int target) const {
    b2Vec2 p = bodies_[static_cast<size_t>(target)]->GetPosition();
    if (p.x == kParked && p.y == kParked) return false;
    float dx = p.x - hero.position.x, dy = p.y - hero.position.y;
    float reach = hero.range + 0.125f;
    return dx * dx + dy * dy <= reach * reach;
  }

  // Fills hits_ with the slots whose circles overlap the square.
  void QueryAt(engine::Vec2 centre, float range, const b2PolygonShape& shape) {
    hits_.clear();
    queryShape_ = &shape;
    queryTransform_.Set(b2Vec2(centre.x, centre.y), 0);
    b2AABB box;
    box.lowerBound.Set(centre.x - range, centre.y - range);
    box.upperBound.Set(centre.x + range, centre.y + range);
    world_.QueryAABB(&callback_, box);
  }

  struct Callback : b2QueryCallback {
    Box2DScene* scene = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* body = fixture->GetBody();
      b2Manifold manifold;
      b2CollidePolygonAndCircle(&manifold, scene->queryShape_, scene->queryTransform_,
                                static_cast<b2CircleShape*>(fixture->GetShape()),
                                body->GetTransform());
      if (manifold.pointCount > 0)
        scene->hits_.push_back(static_cast<int>(body->GetUserData().pointer));
      return true;
    }
  };

  static Callback MakeCallback(Box2DScene* scene) {
    Callback callback;
    callback.scene = scene;
    return callback;
  }

  b2World world_;
  std::vector<b2Body*> bodies_;
  std::vector<HeroPlace> heroes_;
  std::vector<b2PolygonShape> heroShapes_;
  std::vector<int> targets_;
  std::vector<float> launchProgress_;
  std::vector<int> hits_;
  float frameTime_ = 0;
  b2CircleShape enemyShape_;
  const b2PolygonShape* queryShape_ = nullptr;
  b2Transform queryTransform_;
  Callback callback_ = MakeCallback(this);
};

Box2DScene MakeBox2DScene(BattleScene& battle) {
  return Box2DScene(battle.places, battle.world->time().deltaTime());
}

// True when the circle lies so near to just touching the square that rounding decides.
bool NearlyTouches(engine::Vec2 centre, float radius, engine::Vec2 square, float range) {
  float dx = std::max(std::abs(centre.x - square.x) - range, 0.0f);
  float dy = std::max(std::abs(centre.y - square.y) - range, 0.0f);
  return std::abs(std::sqrt(dx * dx + dy * dy) - radius) < kTouchTolerance;
}

std::vector<int> WithoutNearTouches(std::vector<int> hits, const EnemySnapshot& snapshot,
                                    engine::Vec2 square, float range) {
  std::erase_if(hits, [&](int slot) {
    return NearlyTouches(snapshot.positions[static_cast<size_t>(slot)], snapshot.radius, square,
                         range);
  });
  return hits;
}

// Runs the battle for a while, moves Box2D's bodies to its enemies' places every frame, and
// stops the program when any hero's square or any blast's finds other enemies in the two
// physics.
void CheckSameHits(int enemyCount, int heroCount) {
  BattleScene battle(enemyCount, heroCount);
  Box2DScene box2d = MakeBox2DScene(battle);
  size_t blastsChecked = 0;
  auto same = [&](engine::Vec2 square, float range, const EnemySnapshot& snapshot) {
    auto ours = WithoutNearTouches(battle.HitsIn(square, range), snapshot, square, range);
    auto theirs = WithoutNearTouches(box2d.HitsIn(square, range), snapshot, square, range);
    return ours == theirs;
  };
  for (int frame = 0; frame < 180; ++frame) {
    battle.Frame();
    EnemySnapshot snapshot = battle.Snapshot();
    box2d.Frame(snapshot);
    for (const Blast& blast : snapshot.blasts) {
      ++blastsChecked;
      if (same(blast.centre, blast.range, snapshot)) continue;
      std::fprintf(stderr,
                   "battle_frame_bench: a blast finds other enemies than Box2D in frame %d "
                   "(%d enemies, %d heroes)\n",
                   frame, enemyCount, heroCount);
      std::exit(1);
    }
    if (frame % 10 != 0) continue;
    for (size_t h = 0; h < battle.heroCount(); ++h) {
      if (same(battle.places[h].position, battle.places[h].range, snapshot)) continue;
      std::fprintf(stderr,
                   "battle_frame_bench: hero %zu finds other enemies than Box2D in frame %d "
                   "(%d enemies, %d heroes)\n",
                   h, frame, enemyCount, heroCount);
      std::exit(1);
    }
  }
  if (blastsChecked == 0) {
    std::fprintf(stderr, "battle_frame_bench: no blast went off to be checked (%d enemies)\n",
                 enemyCount);
    std::exit(1);
  }
}

void BattleFrame(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0)), heroes = static_cast<int>(state.range(1));
  CheckSameHits(enemies, heroes);
  BattleScene scene(enemies, heroes);
  scene.battle->updateTime = {};
  for (auto _ : state) scene.Frame();
  state.counters["targets_held"] = static_cast<double>(scene.TargetsHeld()) / heroes;
  // The battle controller's own update, without the engine's animation phase.
  state.counters["battle_update_us"] =
      std::chrono::duration<double, std::micro>(scene.battle->updateTime).count() /
      static_cast<double>(state.iterations());
}
BENCHMARK(BattleFrame)
    ->ArgsProduct({{100, 1'000, 10'000}, {50, 200}})
    ->Unit(benchmark::kMicrosecond);

// Box2D replays the enemies' moves of a few seconds of the battle, recorded beforehand.
void Box2DFrame(benchmark::State& state) {
  BattleScene battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<EnemySnapshot> frames;
  for (int frame = 0; frame < 240; ++frame) {
    battle.Frame();
    frames.push_back(battle.Snapshot());
  }
  for (auto& frame : frames) frame.positions.resize(battle.slotOf.size(), {kParked, kParked});
  Box2DScene scene = MakeBox2DScene(battle);
  scene.Move(frames.back());  // makes every body before timing
  size_t blasts = 0;
  for (const auto& frame : frames) blasts += frame.blasts.size();
  state.counters["blasts_per_frame"] = static_cast<double>(blasts) / frames.size();
  size_t next = 0;
  for (auto _ : state) {
    scene.Frame(frames[next]);
    next = (next + 1) % frames.size();
  }
}
BENCHMARK(Box2DFrame)
    ->ArgsProduct({{100, 1'000, 10'000}, {50, 200}})
    ->Unit(benchmark::kMicrosecond);

// Not a timing: the heap allocations of a steady frame after a minute of play, averaged over ten
// seconds, and those of making one enemy. Enemies are made from templates and destroyed when they
// end (nothing is pooled), so the enemies that replace the arrived ones allocate as they are
// made: those allocations are counted apart, per enemy made; the frame's figure is everything
// else the frames allocate (walking, picking, tracking, the physics, destroying the arrived
// enemies). The heroes here are laser and melee heroes: the mortar and thunder heroes make a
// shell, a shadow and an explosion per shot, from templates, which allocates as making an
// enemy does.
//
// Making an enemy is judged against the parts of its tree (objects and components): each part
// is an object of its own, so one allocation per part is what making one from its template
// costs at the least, by design.
void BattleFrameAllocations(benchmark::State& state) {
  constexpr int kFrames = 600;
  BattleScene scene(10'000, 200, 2);
  for (int i = 0; i < 3600; ++i) scene.Frame();
  double perFrame = 0, perEnemy = 0;
  for (auto _ : state) {
    int64_t madeBefore = scene.spawner->made;
    size_t spawningBefore = scene.spawner->spawnAllocations;
    tw::testing::AllocationCounter counter;
    for (int i = 0; i < kFrames; ++i) scene.Frame();
    auto all = static_cast<double>(counter.count());
    auto made = static_cast<double>(scene.spawner->made - madeBefore);
    auto spawning = static_cast<double>(scene.spawner->spawnAllocations - spawningBefore);
    perFrame = (all - spawning) / kFrames;
    perEnemy = made > 0 ? spawning / made : 0;
    state.counters["enemies_made_per_frame"] = made / kFrames;
  }
  double parts = static_cast<double>(scene.PartsOfAnEnemy());
  state.counters["allocations_per_frame"] = perFrame;
  state.counters["allocations_per_enemy_made"] = perEnemy;
  state.counters["parts_per_enemy"] = parts;
  tw::bench::ReportFigure({"battle_frame_allocations", perFrame, 1, 0});
  tw::bench::ReportFigure({"battle_frame_spawn_allocations", perEnemy, parts, 1.0});
}
BENCHMARK(BattleFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tw::bench::RunBenchmarks(
      argc, argv, {{"battle_frame", "BattleFrame/10000/200", "Box2DFrame/10000/200", 1.0}});
}
