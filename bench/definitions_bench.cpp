// Speed of the definitions at start-up and in the battle's hot paths: binding the shipped
// database, lookups by id, and an enemy's hit points evaluated at spawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tw/build_info.hpp>

#include "common/app/app_controller.hpp"
#include "common/data/json_value.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "platform/settings/service_settings.hpp"

namespace {

using namespace tw;

// Parsed on the first call and kept in a function-local static, so later calls cost only a
// reference, which stays valid until the program ends.
const common::Snapshot& ShippedDefinitions() {
  static const common::Snapshot snapshot = [] {
    // A file that cannot be opened reads as empty input, on which parse throws.
    auto root = nlohmann::ordered_json::parse(
        std::ifstream(std::filesystem::path(build::kContentDir) / "database.json"));
    return common::SnapshotFromJson(root[std::string(platform::kDefaultDefinitionsDocumentId)]);
  }();
  return snapshot;
}

// A host with a registry holding the shipped definitions, as after start-up.
struct LoadedRegistry {
  engine::World world;
  // Non-owning: the component hangs on an object of the world above, so use it only while this
  // struct lives.
  game::DefinitionsManager* definitions = nullptr;
  LoadedRegistry() {
    engine::log::SetConsoleEnabled(false);
    engine::World::BuildScope scope(world);
    auto& app = world.CreateObject("App");
    app.AddComponent<common::AppController>();
    definitions = &app.CreateChild("Definitions").AddComponent<game::DefinitionsManager>();
    auto data = std::make_shared<game::DefinitionData>();
    data->BindFromSnapshot(ShippedDefinitions());
    definitions->SetDefinitionData(data);
  }
};

void BindShippedDefinitions(benchmark::State& state) {
  // Fetched before the loop, so that reading and parsing the JSON stay out of the timing.
  const auto& snapshot = ShippedDefinitions();
  for (auto _ : state) {
    // A new object every iteration makes each bind start from empty; its construction and
    // destruction are therefore timed too.
    game::DefinitionData data;
    data.BindFromSnapshot(snapshot);
    benchmark::DoNotOptimize(data.Heroes);
  }
}
BENCHMARK(BindShippedDefinitions)->Unit(benchmark::kMicrosecond);

void StageLookupById(benchmark::State& state) {
  LoadedRegistry registry;
  int32_t id = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(registry.definitions->GetDefinition<game::StageDefinition>(id));
    // Cycles through the ids 1 to 30, so lookups don't repeat a single id: 1 gives 2, 29 gives 30,
    // and 30 % 30 + 1 returns to 1.
    id = id % 30 + 1;
  }
}
BENCHMARK(StageLookupById);

void EnemyHitPointsAtSpawn(benchmark::State& state) {
  LoadedRegistry registry;
  // Looked up once outside the loop, which leaves only HP() in the timing.
  auto enemy = registry.definitions->GetDefinition<game::EnemyDefinition>(7);
  for (auto _ : state) benchmark::DoNotOptimize(enemy->HP());
}
BENCHMARK(EnemyHitPointsAtSpawn);

}  // namespace

BENCHMARK_MAIN();
