// The battle's frame at scale: the battle controller's Update (its collections, the physics
// taking over the moved enemies, the board, the other entities) with 100 to 10,000 enemies
// walking the paths of a large open board and 50 or 200 heroes picking and tracking targets in
// box queries, against the same moves and queries in Box2D 2.4 (SetTransform, QueryAABB and an
// exact overlap test), with a check that both find the same hits, and the heap allocations of a
// steady frame.
//
// The enemies and heroes here are stand-ins, named as such: walkers that step along the board's
// paths as enemies do, and query callers that pick and track targets as heroes do, both driven
// by the battle's own collections until the real kinds take their place.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/random.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_board.hpp"
#include "game/battle/game.hpp"
#include "game/battle/game_behavior.hpp"
#include "support/bench_results.hpp"
#include "support/frame_allocations.hpp"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

constexpr game::BoardSize kBoard{96, 96};
constexpr int kEnemyLayer = 9;
constexpr int32_t kEnemyMask = 1 << kEnemyLayer;
// Every coordinate stays on a lattice of 1/64 of a tile, exact in float: enemies step 1/32 of a
// tile a frame from tile centres, their boxes reach 5/32 either side, and the heroes' squares
// end on odd 64ths, so no box ever just touches a query and both physics agree exactly.
constexpr int kStepsPerTile = 32;
constexpr float kEnemyHalfSize = 5.0f / 32;
constexpr float kHeroOffset = 0.25f + 1.0f / 64;
constexpr float kHeroRange = 1.5f;  // half-width of the square a hero looks in
constexpr size_t kMaxHits = 256;

// One enemy's walk along the board's paths: from a tile's centre to the next tile's, one
// lattice step a frame; at a destination it comes back in at the next entry of a fixed cycle of
// starting tiles, so that the count stays steady and both sides replay the same moves.
struct Walk {
  const game::GameTile* to = nullptr;
  engine::Vec2 fromPosition, toPosition;  // the two tiles' centres, read once per tile
  int step = 0;
  size_t nextStart = 0;

  // Sets out from the tile towards its next one (a destination's next is itself).
  void Enter(const game::GameTile& from) {
    to = from.NextTileOnPath() ? from.NextTileOnPath() : &from;
    engine::Vec3 a = from.LocalPosition(), b = to->LocalPosition();
    fromPosition = {a.x, a.y};
    toPosition = {b.x, b.y};
  }

  engine::Vec2 Position() const {
    float t = static_cast<float>(step) / kStepsPerTile;
    return {fromPosition.x + (toPosition.x - fromPosition.x) * t,
            fromPosition.y + (toPosition.y - fromPosition.y) * t};
  }

  void Advance(std::span<const game::GameTile* const> starts) {
    if (++step < kStepsPerTile) return;
    step = 0;
    if (to->NextTileOnPath()) {
      Enter(*to);
    } else {  // reached a destination
      Enter(*starts[nextStart]);
      nextStart = (nextStart + 1) % starts.size();
    }
  }
};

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

// Starting tiles drawn once, so that every run and both physics walk the same routes.
std::vector<const game::GameTile*> DrawStarts(game::GameBoard& board, size_t count, uint64_t seed) {
  engine::Random random(seed);
  std::vector<const game::GameTile*> starts;
  for (size_t i = 0; i < count; ++i)
    starts.push_back(board.GetTile(
        engine::Vec3Int{random.Range(0, kBoard.x), random.Range(0, kBoard.y / 2), 0}));
  return starts;
}

std::vector<Walk> StartWalks(std::span<const game::GameTile* const> starts, int count) {
  std::vector<Walk> walks;
  for (int i = 0; i < count; ++i) {
    Walk walk;
    walk.Enter(*starts[static_cast<size_t>(i) % starts.size()]);
    walk.step = i % kStepsPerTile;
    walk.nextStart = (static_cast<size_t>(i) * 7919) % starts.size();
    walks.push_back(walk);
  }
  return walks;
}

std::vector<engine::Vec2> PlaceHeroes(int count) {
  engine::Random random(99);
  std::vector<engine::Vec2> heroes;
  for (int i = 0; i < count; ++i)
    heroes.push_back({static_cast<float>(random.Range(0, kBoard.x)) + 0.5f + kHeroOffset,
                      static_cast<float>(random.Range(0, kBoard.y)) + 0.5f + kHeroOffset});
  return heroes;
}

// Stand-in enemy: walks its route in the enemy collection and carries a box collider on its
// target point, as an enemy does.
class StandInWalker : public game::GameBehavior {
 public:
  Walk walk;
  std::span<const game::GameTile* const> starts;
  int index = 0;

  bool GameUpdate() override {
    walk.Advance(starts);
    engine::Vec2 p = walk.Position();
    transform().SetLocalPosition({p.x, p.y, 0});
    return true;
  }
  void Recycle() override {}
};

// Stand-in hero: in the other collection, after the physics has taken over the moves, it looks
// in its square, keeps its target while it stays in range and otherwise takes the first found.
class StandInQueryCaller : public game::GameBehavior {
 public:
  engine::Vec2 position;
  engine::Collider2D* target = nullptr;
  std::array<engine::Collider2D*, kMaxHits>* buffer = nullptr;
  int lastHitCount = 0;

  bool GameUpdate() override {
    auto& physics = engine::Physics2D::Of(world());
    lastHitCount =
        physics.OverlapBox(position, {2 * kHeroRange, 2 * kHeroRange}, 0, kEnemyMask, *buffer);
    auto found = std::span(buffer->data(), static_cast<size_t>(lastHitCount));
    if (!target || std::find(found.begin(), found.end(), target) == found.end())
      target = found.empty() ? nullptr : found.front();
    return true;
  }
  void Recycle() override {}
};

// The battle as the game drives it, with stand-in enemies and heroes in its collections.
struct BattleScene {
  std::unique_ptr<engine::World> world;
  game::GameBoard* board = nullptr;
  game::Game* battle = nullptr;
  std::vector<const game::GameTile*> starts;
  std::vector<StandInWalker*> walkers;
  std::vector<StandInQueryCaller*> heroes;
  std::unordered_map<const engine::Collider2D*, int> enemyOfCollider;
  std::array<engine::Collider2D*, kMaxHits> buffer{};

  BattleScene(int enemyCount, int heroCount) {
    world = BuildBoardWorld(board);
    starts = DrawStarts(*board, 4096, 5);
    battle = &world->CreateObject("Battle").AddComponent<game::Game>();
    battle->board = board;
    std::vector<Walk> walks = StartWalks(starts, enemyCount);
    for (int i = 0; i < enemyCount; ++i) {
      engine::Object& enemy = world->CreateObject("Enemy");
      auto& walker = enemy.AddComponent<StandInWalker>();
      walker.walk = walks[static_cast<size_t>(i)];
      walker.starts = starts;
      walker.index = i;
      engine::Vec2 p = walker.walk.Position();
      enemy.transform().SetLocalPosition({p.x, p.y, 0});
      auto& collider = enemy.CreateChild("TargetPoint").AddComponent<engine::BoxCollider2D>();
      collider.SetSize({2 * kEnemyHalfSize, 2 * kEnemyHalfSize});
      collider.SetLayer(kEnemyLayer);
      enemyOfCollider[&collider] = i;
      battle->enemies().Add(walker);
      walkers.push_back(&walker);
    }
    for (engine::Vec2 position : PlaceHeroes(heroCount)) {
      auto& hero = world->CreateObject("Hero").AddComponent<StandInQueryCaller>();
      hero.position = position;
      hero.buffer = &buffer;
      battle->nonEnemies().Add(hero);
      heroes.push_back(&hero);
    }
    world->Step();  // starts everything
  }

  void Frame() { world->Step(); }

  // The enemies each hero's last query found, by index, sorted.
  std::vector<int> HitsOf(StandInQueryCaller& hero) {
    int count = engine::Physics2D::Of(*world).OverlapBox(
        hero.position, {2 * kHeroRange, 2 * kHeroRange}, 0, kEnemyMask, buffer);
    std::vector<int> hits;
    for (int i = 0; i < count; ++i)
      hits.push_back(enemyOfCollider.at(buffer[static_cast<size_t>(i)]));
    std::sort(hits.begin(), hits.end());
    return hits;
  }
};

// The same moves and queries in Box2D: one body per enemy moved with SetTransform, one
// QueryAABB per hero, each candidate confirmed with Box2D's separating-axis polygon test. Skin
// radii are 0, so that Box2D's boxes are the same size as ours. (Its GJK overlap test,
// b2TestOverlap, misses small boxes lying wholly inside the square on this lattice, so it cannot
// serve as the exact test.)
class Box2DScene {
 public:
  Box2DScene(int enemyCount, int heroCount) : world_(b2Vec2(0, 0)) {
    boardWorld_ = BuildBoardWorld(board_);  // only its tiles are read
    starts_ = DrawStarts(*board_, 4096, 5);
    walks_ = StartWalks(starts_, enemyCount);
    enemyShape_.SetAsBox(kEnemyHalfSize, kEnemyHalfSize);
    enemyShape_.m_radius = 0;
    queryShape_.SetAsBox(kHeroRange, kHeroRange);
    queryShape_.m_radius = 0;
    for (int i = 0; i < enemyCount; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      engine::Vec2 p = walks_[static_cast<size_t>(i)].Position();
      def.position.Set(p.x, p.y);
      def.userData.pointer = static_cast<uintptr_t>(i);
      b2Body* body = world_.CreateBody(&def);
      body->CreateFixture(&enemyShape_, 0);
      bodies_.push_back(body);
    }
    heroes_ = PlaceHeroes(heroCount);
    targets_.assign(heroes_.size(), -1);
  }

  void Frame() {
    for (size_t i = 0; i < walks_.size(); ++i) {
      walks_[i].Advance(starts_);
      engine::Vec2 p = walks_[i].Position();
      bodies_[i]->SetTransform(b2Vec2(p.x, p.y), 0);
    }
    for (size_t h = 0; h < heroes_.size(); ++h) {
      Query(heroes_[h]);
      int& target = targets_[h];
      if (target < 0 || std::find(hits_.begin(), hits_.end(), target) == hits_.end())
        target = hits_.empty() ? -1 : hits_.front();
    }
  }

  std::vector<int> HitsOf(size_t hero) {
    Query(heroes_[hero]);
    std::vector<int> hits = hits_;
    std::sort(hits.begin(), hits.end());
    return hits;
  }

  size_t heroCount() const { return heroes_.size(); }

 private:
  // Fills hits_ with the enemies whose boxes overlap the hero's square.
  void Query(engine::Vec2 hero) {
    hits_.clear();
    queryTransform_.Set(b2Vec2(hero.x, hero.y), 0);
    b2AABB box;
    box.lowerBound.Set(hero.x - kHeroRange, hero.y - kHeroRange);
    box.upperBound.Set(hero.x + kHeroRange, hero.y + kHeroRange);
    world_.QueryAABB(&callback_, box);
  }

  struct Callback : b2QueryCallback {
    Box2DScene* scene = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* body = fixture->GetBody();
      b2Manifold manifold;
      b2CollidePolygons(&manifold, static_cast<b2PolygonShape*>(fixture->GetShape()),
                        body->GetTransform(), &scene->queryShape_, scene->queryTransform_);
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
  std::unique_ptr<engine::World> boardWorld_;
  game::GameBoard* board_ = nullptr;
  std::vector<const game::GameTile*> starts_;
  std::vector<Walk> walks_;
  std::vector<b2Body*> bodies_;
  std::vector<engine::Vec2> heroes_;
  std::vector<int> targets_;
  std::vector<int> hits_;
  b2PolygonShape enemyShape_;
  b2PolygonShape queryShape_;
  b2Transform queryTransform_;
  Callback callback_ = MakeCallback(this);
};

// Runs both sides side by side for a while and stops the program when any hero's hits differ.
void CheckSameHits(int enemyCount, int heroCount) {
  BattleScene battle(enemyCount, heroCount);
  Box2DScene box2d(enemyCount, heroCount);
  box2d.Frame();  // the battle's first frame ran when it started
  for (int frame = 0; frame < 120; ++frame) {
    battle.Frame();
    box2d.Frame();
    if (frame % 10 != 0) continue;
    for (size_t h = 0; h < box2d.heroCount(); ++h) {
      auto ours = battle.HitsOf(*battle.heroes[h]), theirs = box2d.HitsOf(h);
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
  for (auto _ : state) scene.Frame();
  int64_t hits = 0;
  for (auto* hero : scene.heroes) hits += hero->lastHitCount;
  state.counters["hits_per_query"] = static_cast<double>(hits) / heroes;
}
BENCHMARK(BattleFrame)
    ->ArgsProduct({{100, 1'000, 10'000}, {50, 200}})
    ->Unit(benchmark::kMicrosecond);

void Box2DFrame(benchmark::State& state) {
  Box2DScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) scene.Frame();
}
BENCHMARK(Box2DFrame)
    ->ArgsProduct({{100, 1'000, 10'000}, {50, 200}})
    ->Unit(benchmark::kMicrosecond);

// Not a timing: the heap allocations of one steady frame, averaged over many frames. Warm means
// the walkers have gone round their routes once or twice (100 s of play): the physics' cells
// keep the storage of the most enemies they ever held, so the first frames of a battle still
// grow them (about 20 allocations a frame after one second, 0.1 after 100).
void BattleFrameAllocations(benchmark::State& state) {
  BattleScene scene(10'000, 200);
  for (int i = 0; i < 6000; ++i) scene.Frame();
  tw::bench::MeasureAllocationsPerFrame(state, "battle_frame_allocations", 600,
                                        [&scene] { scene.Frame(); });
}
BENCHMARK(BattleFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tw::bench::RunBenchmarks(
      argc, argv, {{"battle_frame", "BattleFrame/10000/200", "Box2DFrame/10000/200", 0.2}});
}
