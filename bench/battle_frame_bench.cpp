// The battle's frame at scale: the battle controller's Update (its collections, the physics
// taking over the moved enemies, the board, the other entities) with 100 to 10,000 enemies
// walking the paths of a large open board and 50 or 200 laser heroes picking and tracking them
// in box queries, against the same moves and queries in Box2D 2.4 (SetTransform, QueryAABB and an
// exact overlap test), with a check that both find the same hits, and the heap allocations of a
// steady frame, apart from those of making new enemies.
//
// The enemies and heroes are the game's own, made from its content templates: enemies from the
// enemy factory placed with SpawnOn, laser heroes that do no damage, so that the count stays
// steady; an enemy that walks into a destination is replaced by a new one at a starting tile.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/enemy_content.hpp"
#include "app/war_content.hpp"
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
#include "game/battle/heroes/laser_hero.hpp"
#include "game/battle/targeting/target_point.hpp"
#include "game/data/enemy_definition.hpp"
#include "support/allocation_counter.hpp"
#include "support/bench_results.hpp"

namespace {

using namespace tw;

constexpr game::BoardSize kBoard{96, 96};
constexpr int32_t kEnemyMask = game::TargetPoint::enemyLayerMask;
constexpr size_t kMaxHits = 256;
// Where the Box2D side parks the bodies of enemies that cannot be found (intro, outro, gone).
constexpr float kParked = -1000;
// Enemies whose circle lies this close to just touching a hero's square are left out of the
// comparison: there float rounding, not the physics, decides.
constexpr float kTouchTolerance = 1e-4f;

// A large open board with destinations spread along its edges; every tile has a path.
std::unique_ptr<engine::World> BuildBoardWorld(game::GameBoard*& board) {
  auto world = std::make_unique<engine::World>();
  engine::Object& object = world->CreateObject("Board");
  board = &object.AddComponent<game::GameBoard>();
  board->LayOutBare(kBoard);
  for (int32_t i = 4; i < kBoard.x; i += 16) {
    board->GetTile(engine::Vec3Int{i, kBoard.y - 1, 0})
        ->SetBareContentType(game::GameTileContentType::Destination);
    board->GetTile(engine::Vec3Int{kBoard.x - 1, i, 0})
        ->SetBareContentType(game::GameTileContentType::Destination);
  }
  if (!board->FindPaths()) {
    std::fprintf(stderr, "battle_frame_bench: the board has tiles without a path\n");
    std::exit(1);
  }
  return world;
}

// Starting tiles drawn once, so that every run walks the same routes.
std::vector<game::GameTile*> DrawStarts(game::GameBoard& board, size_t count, uint64_t seed) {
  engine::Random random(seed);
  std::vector<game::GameTile*> starts;
  for (size_t i = 0; i < count; ++i)
    starts.push_back(board.GetTile(
        engine::Vec3Int{random.Range(0, kBoard.x), random.Range(0, kBoard.y / 2), 0}));
  return starts;
}

std::vector<engine::Vec2> PlaceHeroes(int count) {
  engine::Random random(99);
  std::vector<engine::Vec2> heroes;
  for (int i = 0; i < count; ++i)
    heroes.push_back({static_cast<float>(random.Range(0, kBoard.x)) + 0.5f,
                      static_cast<float>(random.Range(0, kBoard.y)) + 0.5f});
  return heroes;
}

// Keeps the enemy count steady: in the other collection, it replaces the enemies that walked
// into a destination with new ones at the next of the starting tiles.
class EnemySpawner : public game::GameBehavior {
 public:
  game::Game* battle = nullptr;
  game::EnemyFactory* factory = nullptr;
  game::EnemyDefinition definition;
  std::span<game::GameTile* const> starts;
  size_t count = 0;
  size_t nextStart = 0;
  int64_t made = 0;
  size_t spawnAllocations = 0;  // made while making enemies

  bool GameUpdate() override {
    while (battle->enemies().Count() < count) Spawn();
    return true;
  }
  void Recycle() override {}

  void Spawn() {
    tw::testing::AllocationCounter counter;
    SpawnOne();
    spawnAllocations += counter.count();
  }

  void SpawnOne() {
    game::Enemy* enemy = factory->Get(definition);
    if (!enemy) {
      std::fprintf(stderr, "battle_frame_bench: the enemy factory made no enemy\n");
      std::exit(1);
    }
    enemy->SpawnOn(*starts[nextStart]);
    ++made;
    nextStart = (nextStart + 1) % starts.size();
    battle->enemies().Add(*enemy);
  }
};

// Runs the heroes' frame, as the board does for the heroes placed on it.
class HeroDriver : public game::GameBehavior {
 public:
  std::vector<game::LaserHero*> heroes;

  bool GameUpdate() override {
    for (game::LaserHero* hero : heroes) hero->GameUpdate();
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

// The enemies the frame can find, by a slot that each enemy keeps while it lives, and where
// they are; enemies that cannot be found are parked.
struct EnemySnapshot {
  std::vector<engine::Vec2> positions;  // by slot
  float radius = 0;
};

// The battle as the game drives it, with the content's enemies and laser heroes.
struct BattleScene {
  std::unique_ptr<engine::World> world;
  game::GameBoard* board = nullptr;
  TimedBattle* battle = nullptr;
  std::shared_ptr<game::EnemyFactory> enemyFactory;
  std::vector<game::GameTile*> starts;
  EnemySpawner* spawner = nullptr;
  HeroDriver* heroes = nullptr;
  std::unordered_map<const game::Enemy*, int> slotOf;
  std::array<engine::Collider2D*, kMaxHits> buffer{};

  BattleScene(int enemyCount, int heroCount) {
    world = BuildBoardWorld(board);
    starts = DrawStarts(*board, 4096, 5);
    battle = &world->CreateObject("Battle").AddComponent<TimedBattle>();
    battle->board = board;
    enemyFactory = app::MakeEnemyFactory(*world);
    spawner = &world->CreateObject("Spawner").AddComponent<EnemySpawner>();
    spawner->battle = battle;
    spawner->factory = enemyFactory.get();
    spawner->definition.def_id = static_cast<int32_t>(enemyFactory->mappings.front().type);
    spawner->definition.speed = 1;
    spawner->definition.hp_base = 1000;
    spawner->starts = starts;
    spawner->count = static_cast<size_t>(enemyCount);
    battle->nonEnemies().Add(*spawner);
    heroes = &world->CreateObject("Heroes").AddComponent<HeroDriver>();
    MakeHeroes(heroCount);
    battle->nonEnemies().Add(*heroes);
    world->Step();  // starts everything and spawns the enemies
    WalkPastIntros();
  }

  void Frame() { world->Step(); }

  // Laser heroes from the content's template, without definition, so that they deal no damage.
  void MakeHeroes(int count) {
    std::string laser;
    for (const auto& mapping : app::RegisterHeroTemplates(*world))
      if (mapping.type == game::HeroType::Hunter_1) laser = mapping.templateName;
    for (engine::Vec2 position : PlaceHeroes(count)) {
      engine::Object* object = world->templates().Instantiate(laser);
      auto* hero = object ? object->GetComponent<game::LaserHero>() : nullptr;
      if (!hero) {
        std::fprintf(stderr, "battle_frame_bench: the laser hero's template made no hero\n");
        std::exit(1);
      }
      hero->Initialize(nullptr);
      object->transform().SetPosition({position.x, position.y, 0});
      heroes->heroes.push_back(hero);
    }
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

  // Where the findable enemies are after the last frame.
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
    return snapshot;
  }

  size_t heroCount() const { return heroes->heroes.size(); }
  engine::Vec2 HeroPosition(size_t hero) const {
    return heroes->heroes[hero]->transform().position().xy();
  }
  float HeroRange(size_t hero) const { return heroes->heroes[hero]->targetingRange; }

  // The slots of the enemies our physics finds in the hero's square, sorted.
  std::vector<int> HitsOf(size_t hero) {
    float range = HeroRange(hero);
    int count = engine::Physics2D::Of(*world).OverlapBox(HeroPosition(hero), {2 * range, 2 * range},
                                                         0, kEnemyMask, buffer);
    std::vector<int> hits;
    for (int i = 0; i < count; ++i) {
      auto* point = buffer[static_cast<size_t>(i)]->GetComponent<game::TargetPoint>();
      if (point && point->Enemy()) hits.push_back(SlotOf(point->Enemy()));
    }
    std::sort(hits.begin(), hits.end());
    return hits;
  }

  int64_t TargetsHeld() const {
    return std::ranges::count_if(heroes->heroes,
                                 [](const game::LaserHero* hero) { return bool(hero->target); });
  }
};

// The same moves and queries in Box2D: one circle body per enemy slot moved with SetTransform to
// where the battle's enemies went, one QueryAABB per hero, each candidate confirmed with Box2D's
// exact polygon-circle test, and the same keep-or-pick of a target.
class Box2DScene {
 public:
  Box2DScene(std::vector<engine::Vec2> heroes, float range) : world_(b2Vec2(0, 0)) {
    heroes_ = std::move(heroes);
    targets_.assign(heroes_.size(), -1);
    queryShape_.SetAsBox(range, range);
    queryShape_.m_radius = 0;
    range_ = range;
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

  // The heroes' queries: each keeps its target while it is found, else takes the first found.
  void Query() {
    for (size_t h = 0; h < heroes_.size(); ++h) {
      QueryAt(heroes_[h]);
      int& target = targets_[h];
      if (target < 0 || std::find(hits_.begin(), hits_.end(), target) == hits_.end())
        target = hits_.empty() ? -1 : hits_.front();
    }
  }

  void Frame(const EnemySnapshot& snapshot) {
    Move(snapshot);
    Query();
  }

  std::vector<int> HitsOf(size_t hero) {
    QueryAt(heroes_[hero]);
    std::vector<int> hits = hits_;
    std::sort(hits.begin(), hits.end());
    return hits;
  }

 private:
  // Fills hits_ with the slots whose circles overlap the hero's square.
  void QueryAt(engine::Vec2 hero) {
    hits_.clear();
    queryTransform_.Set(b2Vec2(hero.x, hero.y), 0);
    b2AABB box;
    box.lowerBound.Set(hero.x - range_, hero.y - range_);
    box.upperBound.Set(hero.x + range_, hero.y + range_);
    world_.QueryAABB(&callback_, box);
  }

  struct Callback : b2QueryCallback {
    Box2DScene* scene = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* body = fixture->GetBody();
      b2Manifold manifold;
      b2CollidePolygonAndCircle(&manifold, &scene->queryShape_, scene->queryTransform_,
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
  std::vector<engine::Vec2> heroes_;
  std::vector<int> targets_;
  std::vector<int> hits_;
  b2CircleShape enemyShape_;
  b2PolygonShape queryShape_;
  b2Transform queryTransform_;
  float range_ = 0;
  Callback callback_ = MakeCallback(this);
};

Box2DScene MakeBox2DScene(const BattleScene& battle) {
  std::vector<engine::Vec2> heroes;
  for (size_t h = 0; h < battle.heroCount(); ++h) heroes.push_back(battle.HeroPosition(h));
  return Box2DScene(std::move(heroes), battle.heroCount() ? battle.HeroRange(0) : 0);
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
// stops the program when any hero's square finds other enemies in the two physics.
void CheckSameHits(int enemyCount, int heroCount) {
  BattleScene battle(enemyCount, heroCount);
  Box2DScene box2d = MakeBox2DScene(battle);
  for (int frame = 0; frame < 120; ++frame) {
    battle.Frame();
    EnemySnapshot snapshot = battle.Snapshot();
    box2d.Frame(snapshot);
    if (frame % 10 != 0) continue;
    for (size_t h = 0; h < battle.heroCount(); ++h) {
      engine::Vec2 square = battle.HeroPosition(h);
      float range = battle.HeroRange(h);
      auto ours = WithoutNearTouches(battle.HitsOf(h), snapshot, square, range);
      auto theirs = WithoutNearTouches(box2d.HitsOf(h), snapshot, square, range);
      if (ours == theirs) continue;
      std::fprintf(stderr,
                   "battle_frame_bench: hero %zu finds other enemies than Box2D in frame %d "
                   "(%d enemies, %d heroes)\n",
                   h, frame, enemyCount, heroCount);
      std::exit(1);
    }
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
// seconds. Enemies are made from templates and destroyed when they end (nothing is pooled), so
// the enemies that replace the arrived ones allocate as they are made: those allocations are
// counted apart, per enemy made; the figure is everything else the frames allocate (walking,
// picking, tracking, the physics, destroying the arrived enemies).
void BattleFrameAllocations(benchmark::State& state) {
  constexpr int kFrames = 600;
  BattleScene scene(10'000, 200);
  for (int i = 0; i < 3600; ++i) scene.Frame();
  double perFrame = 0;
  for (auto _ : state) {
    int64_t madeBefore = scene.spawner->made;
    size_t spawningBefore = scene.spawner->spawnAllocations;
    tw::testing::AllocationCounter counter;
    for (int i = 0; i < kFrames; ++i) scene.Frame();
    auto all = static_cast<double>(counter.count());
    auto made = static_cast<double>(scene.spawner->made - madeBefore);
    auto spawning = static_cast<double>(scene.spawner->spawnAllocations - spawningBefore);
    perFrame = (all - spawning) / kFrames;
    state.counters["enemies_made_per_frame"] = made / kFrames;
    state.counters["allocations_per_enemy_made"] = made > 0 ? spawning / made : 0;
  }
  state.counters["allocations_per_frame"] = perFrame;
  tw::bench::ReportFigure({"battle_frame_allocations", perFrame, 1, 0});
}
BENCHMARK(BattleFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tw::bench::RunBenchmarks(
      argc, argv, {{"battle_frame", "BattleFrame/10000/200", "Box2DFrame/10000/200", 0.2}});
}
