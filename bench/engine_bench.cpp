// Speed of the engine core at battle scale: stepping a world of 10,000 enemies shaped as the
// battle builds them, destroying them all in one frame, and the heap allocations of a steady
// frame, each against a plain loop over the same work; an animation graph per enemy; and a
// physics frame of 10,000 moving colliders with the heroes' box queries.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_graph.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/bench_results.hpp"
#include "support/frame_allocations.hpp"

namespace {

using namespace tw::engine;

constexpr int kEnemies = 10'000;

// The one component of an enemy that the frame loop calls: it walks a little every frame.
class Walker : public Component {
 public:
  float progress = 0;
  void Update() override { progress += 0.016f; }
};

// The other parts of an enemy (sprites, collider, health bar, shadow): driven by the battle's
// own collections, never by the frame loop.
class Part : public Component {};

// An enemy as the battle builds it: a root with six children, one component on each object.
Walker& BuildEnemy(World& world) {
  Object& root = world.CreateObject("Enemy");
  auto& walker = root.AddComponent<Walker>();
  static const char* const kParts[] = {"Body", "Sprite", "Shadow", "HpBar", "HpFill", "Collider"};
  for (const char* name : kParts) root.CreateChild(name).AddComponent<Part>();
  return walker;
}

std::vector<Walker*> BuildEnemies(World& world, int count) {
  std::vector<Walker*> walkers;
  walkers.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) walkers.push_back(&BuildEnemy(world));
  world.Step();  // starts them
  return walkers;
}

void EngineFrame(benchmark::State& state) {
  World world;
  auto walkers = BuildEnemies(world, kEnemies);
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(walkers.front()->progress);
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

// The same virtual Update calls over a vector of pointers, with nothing else. Walker is local to
// this file, so a call through Walker* would be resolved at compile time and inlined; the call
// goes through a member pointer the compiler cannot see through, so that it is the same
// dispatch through the vtable that the frame loop makes.
void PlainUpdateLoop(benchmark::State& state) {
  World world;
  auto walkers = BuildEnemies(world, kEnemies);
  std::vector<Component*> all(walkers.begin(), walkers.end());
  void (Walker::*update)() = &Walker::Update;
  benchmark::DoNotOptimize(update);
  for (auto _ : state)
    for (Component* c : all) (static_cast<Walker*>(c)->*update)();
  benchmark::DoNotOptimize(walkers.front()->progress);
}
BENCHMARK(PlainUpdateLoop)->Unit(benchmark::kMicrosecond);

// A plain tree of the same shape and the same number of heap blocks as an enemy.
struct PlainComponent {
  virtual ~PlainComponent() = default;
};
struct PlainNode {
  std::string name;
  std::vector<std::unique_ptr<PlainNode>> children;
  std::vector<std::unique_ptr<PlainComponent>> components;
};
std::unique_ptr<PlainNode> BuildPlainEnemy() {
  auto root = std::make_unique<PlainNode>();
  root->name = "Enemy";
  root->components.push_back(std::make_unique<PlainComponent>());
  for (const char* name : {"Body", "Sprite", "Shadow", "HpBar", "HpFill", "Collider"}) {
    auto child = std::make_unique<PlainNode>();
    child->name = name;
    child->components.push_back(std::make_unique<PlainComponent>());
    root->children.push_back(std::move(child));
  }
  return root;
}

using Clock = std::chrono::steady_clock;

void EngineDestroyAll(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  double requestSeconds = 0;
  for (auto _ : state) {
    World world;
    BuildEnemies(world, count);
    auto start = Clock::now();
    for (const auto& root : world.activeScene().roots()) world.Destroy(*root);
    auto requested = Clock::now();
    world.Step();
    requestSeconds += std::chrono::duration<double>(requested - start).count();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  // The share of the requests (the rest is the end of the frame: teardown and freeing).
  state.counters["request_us"] = 1e6 * requestSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(EngineDestroyAll)
    ->Arg(kEnemies)
    ->Arg(4 * kEnemies)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void PlainDeleteAll(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<std::unique_ptr<PlainNode>> enemies;
    for (int i = 0; i < count; ++i) enemies.push_back(BuildPlainEnemy());
    auto start = Clock::now();
    enemies.clear();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(PlainDeleteAll)->Arg(kEnemies)->UseManualTime()->Unit(benchmark::kMillisecond);

// Not a timing: the heap allocations of one steady frame, averaged over many frames.
void EngineFrameAllocations(benchmark::State& state) {
  World world;
  BuildEnemies(world, kEnemies);
  for (int i = 0; i < 10; ++i) world.Step();
  tw::bench::MeasureAllocationsPerFrame(state, "engine_frame_allocations", 100,
                                        [&world] { world.Step(); });
}
BENCHMARK(EngineFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// One animation graph per enemy as the battle's enemy animator builds it: four clip players on a
// mixer, the looping walk at full weight and the three one-shot clips paused at weight 0.
std::shared_ptr<const AnimationClip> WalkClip() {
  return std::make_shared<const AnimationClip>(
      AnimationClip{"walk",
                    1,
                    true,
                    {{"Body", AnimatedProperty::PositionY, {{0, 0}, {0.5f, 0.1f}, {1, 0}}},
                     {"Body", AnimatedProperty::RotationZ, {{0, -5}, {0.5f, 5}, {1, -5}}}}});
}

void AnimationGraphFrame(benchmark::State& state) {
  World world;
  auto walk = WalkClip();
  auto oneShot = std::make_shared<const AnimationClip>(AnimationClip{
      "fall", 0.5f, false, {{"Body", AnimatedProperty::ScaleY, {{0, 1}, {0.5f, 0}}}}});
  std::vector<AnimationGraph> graphs;
  graphs.reserve(kEnemies);
  for (int i = 0; i < kEnemies; ++i) {
    Object& enemy = world.CreateObject("Enemy");
    enemy.CreateChild("Body");
    AnimationGraph& graph = graphs.emplace_back(world);
    AnimationMixer mixer = graph.CreateMixer(4);
    for (int input = 0; input < 4; ++input) {
      ClipPlayer player = graph.CreateClipPlayer(input == 0 ? walk : oneShot);
      if (input > 0) player.Pause();
      mixer.ConnectInput(input, player);
    }
    mixer.SetInputWeight(0, 1);
    graph.CreateOutput("Enemy", enemy, mixer);
    graph.Play();
  }
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(AnimationGraphFrame)->Unit(benchmark::kMicrosecond);

// The same clip sampled and written by hand onto the same objects.
void PlainClipLoop(benchmark::State& state) {
  World world;
  auto walk = WalkClip();
  std::vector<Object*> bodies;
  for (int i = 0; i < kEnemies; ++i)
    bodies.push_back(&world.CreateObject("Enemy").CreateChild("Body"));
  float time = 0;
  for (auto _ : state) {
    world.Step();
    time += world.time().deltaTime();
    float clipTime = walk->SampleTime(time);
    for (Object* body : bodies) {
      Vec3 p = body->transform().localPosition();
      p.y = walk->tracks[0].Evaluate(clipTime);
      body->transform().SetLocalPosition(p);
      body->transform().SetLocalRotation(walk->tracks[1].Evaluate(clipTime));
    }
  }
}
BENCHMARK(PlainClipLoop)->Unit(benchmark::kMicrosecond);

// 10,000 enemy colliders walking across a 40 × 40 board (argument 1: turning as well; 2: all
// standing still), then the physics takes over their poses and 200 heroes query a square of
// half-width 1.5 each.
void Physics2DFrame(benchmark::State& state) {
  bool turning = state.range(0) == 1, still = state.range(0) == 2;
  World world;
  Physics2D& physics = Physics2D::Of(world);
  Random random(7);
  std::vector<Transform*> enemies;
  for (int i = 0; i < kEnemies; ++i) {
    Object& enemy = world.CreateObject("Enemy");
    enemy.transform().SetPosition({random.Range(0.0f, 40.0f), random.Range(0.0f, 40.0f), 0});
    auto& collider = enemy.CreateChild("TargetPoint").AddComponent<BoxCollider2D>();
    collider.SetSize({0.3f, 0.3f});
    collider.SetLayer(9);
    enemies.push_back(&enemy.transform());
  }
  std::vector<Vec2> heroes;
  for (int i = 0; i < 200; ++i)
    heroes.push_back({random.Range(0.0f, 40.0f), random.Range(0.0f, 40.0f)});
  std::array<Collider2D*, 100> buffer{};
  int frame = 0;
  int64_t found = 0;
  double syncSeconds = 0;
  for (auto _ : state) {
    float step = (frame++ % 400 < 200) ? 0.02f : -0.02f;  // back and forth over the board
    for (Transform* enemy : enemies) {
      if (still) break;
      Vec3 p = enemy->localPosition();
      enemy->SetLocalPosition({p.x + step, p.y, 0});
      if (turning) enemy->SetLocalRotation(enemy->localRotation() + 1);
    }
    // The transforms recompute their world poses on the first read after the move, as they
    // would for drawing; only the physics' own work is timed.
    for (Transform* enemy : enemies) benchmark::DoNotOptimize(enemy->position());
    auto start = Clock::now();
    physics.SyncTransforms();
    auto synced = Clock::now();
    for (Vec2 hero : heroes) found += physics.OverlapBox(hero, {3, 3}, 0, 512, buffer);
    auto end = Clock::now();
    syncSeconds += std::chrono::duration<double>(synced - start).count();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  benchmark::DoNotOptimize(found);
  state.counters["sync_us"] = 1e6 * syncSeconds / static_cast<double>(state.iterations());
  state.counters["hits_per_query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations() * heroes.size());
}
BENCHMARK(Physics2DFrame)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor under any sync: the same walk, reading each collider's moved world pose once.
void ReadMovedPoses(benchmark::State& state) {
  World world;
  std::vector<Transform*> enemies, points;
  for (int i = 0; i < kEnemies; ++i) {
    Object& enemy = world.CreateObject("Enemy");
    points.push_back(&enemy.CreateChild("TargetPoint").transform());
    enemies.push_back(&enemy.transform());
  }
  float sum = 0;
  for (auto _ : state) {
    for (Transform* enemy : enemies) {
      Vec3 p = enemy->localPosition();
      enemy->SetLocalPosition({p.x + 0.01f, p.y, 0});
    }
    for (Transform* enemy : enemies) benchmark::DoNotOptimize(enemy->position());
    auto start = Clock::now();
    for (Transform* point : points) sum += point->position().x;
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(ReadMovedPoses)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string n = std::to_string(kEnemies), n4 = std::to_string(4 * kEnemies);
  return tw::bench::RunBenchmarks(
      argc, argv,
      {{"engine_frame", "EngineFrame", "PlainUpdateLoop", 1.2},
       {"engine_destroy", "EngineDestroyAll/" + n + "/manual_time",
        "PlainDeleteAll/" + n + "/manual_time", 2.0},
       // The cost per enemy at four times the count against the cost at one: 1 is perfectly linear.
       {"engine_destroy_linearity", "EngineDestroyAll/" + n4 + "/manual_time",
        "EngineDestroyAll/" + n + "/manual_time", 1.5, 4 * kEnemies, kEnemies},
       {"animation_graph_frame", "AnimationGraphFrame", "PlainClipLoop", 3.0}});
}
