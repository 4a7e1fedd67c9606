// Speed of the definitions at start-up and in the battle's hot paths: loading a large generated
// database as start-up does (read, parse, bind, check) against the JSON library's parse of the
// same bytes alone, binding the shipped database, lookups by id, and an enemy's hit points
// evaluated at spawn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tw/build_info.hpp>

#include "common/app/app_controller.hpp"
#include "common/data/json_value.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/enemy_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "platform/database/embedded_services.hpp"
#include "platform/dispatch/main_thread_queue.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/settings/service_settings.hpp"
#include "support/bench_results.hpp"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

nlohmann::ordered_json ShippedDatabase() {
  return nlohmann::ordered_json::parse(
      std::ifstream(std::filesystem::path(build::kContentDir) / "database.json"));
}

const common::Snapshot& ShippedDefinitions() {
  static const common::Snapshot snapshot = [] {
    auto root = ShippedDatabase();
    return common::SnapshotFromJson(root[std::string(platform::kDefaultDefinitionsDocumentId)]);
  }();
  return snapshot;
}

// A database of at least `kib` KiB: the shipped one, then copies of the records of every kind
// until it is that large. Copies take fresh ids and the names that must stay unique, and refer
// to the shipped records, so that the whole database still checks without a problem. The board
// is not copied: every placement is a cell of every gameplan, so a copy would fill the same
// cells twice.
struct GeneratedDatabase {
  std::filesystem::path file;
  std::string text;
  std::map<std::string, size_t> recordCounts;  // per list
  ~GeneratedDatabase() {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
};

void MakeCopy(const std::string& list, nlohmann::ordered_json& record, int copy) {
  constexpr int64_t kIdStride = 1'000'000;
  for (const char* key : {"id", "def_id"})
    if (record.contains(key)) record[key] = record[key].get<int64_t>() + copy * kIdStride;
  const std::string suffix = " " + std::to_string(copy);
  if (list == "Heroes" || list == "Price_categories")
    record["name"] = record["name"].get<std::string>() + suffix;
  if (list == "Hero_items") record["hero_name"] = record["hero_name"].get<std::string>() + suffix;
  // One level function computes each stat; a copy computes a stat of its own, which nothing reads.
  if (list == "Level_functions") record["stat"] = record["stat"].get<std::string>() + suffix;
}

const GeneratedDatabase& Generated(int64_t kib) {
  static std::map<int64_t, std::unique_ptr<GeneratedDatabase>> made;
  auto& slot = made[kib];
  if (slot) return *slot;
  slot = std::make_unique<GeneratedDatabase>();
  nlohmann::ordered_json root = ShippedDatabase();
  nlohmann::ordered_json& node = root[std::string(platform::kDefaultDefinitionsDocumentId)];
  const nlohmann::ordered_json shipped = node;
  const size_t target = static_cast<size_t>(kib) * 1024;
  size_t copies = 0;
  for (size_t copy = 1; copies == 0 || copy <= copies; ++copy) {
    if (copy == 2) {
      // One copy's size tells how many make the target.
      const size_t shippedBytes = ShippedDatabase().dump().size();
      const size_t perCopy = root.dump().size() - shippedBytes;
      copies = target > shippedBytes ? (target - shippedBytes + perCopy - 1) / perCopy : 1;
      if (copy > copies) break;
    }
    for (const auto& [list, records] : shipped.items()) {
      if (list == "Gameplans" || list == "Plan_placements") continue;
      for (nlohmann::ordered_json record : records) {
        MakeCopy(list, record, static_cast<int>(copy));
        node[list].push_back(std::move(record));
      }
    }
  }
  for (const auto& [list, records] : node.items()) slot->recordCounts[list] = records.size();
  slot->text = root.dump();
  slot->file =
      std::filesystem::temp_directory_path() /
      ("tw-definitions-bench-" + std::to_string(::getpid()) + "-" + std::to_string(kib) + ".json");
  std::ofstream(slot->file, std::ios::binary) << slot->text;
  return *slot;
}

// The definitions registry and its backend over the embedded database file, as the game
// assembles them, started as start-up starts them.
struct StartedDefinitions {
  engine::World world;
  common::AppController* host = nullptr;
  std::optional<std::string> failure;

  explicit StartedDefinitions(const std::filesystem::path& file) {
    {
      engine::World::BuildScope scope(world);
      auto& app = world.CreateObject("App");
      host = &app.AddComponent<common::AppController>();
      app.CreateChild("Definitions").AddComponent<game::DefinitionsManager>();
      auto& backend = app.CreateChild("Backend").AddComponent<game::DefinitionsBackendManager>();
      backend.SetServices(std::make_shared<platform::EmbeddedHostedServices>(
          file, "device-1", platform::MainThreadQueue::Of(world)));
    }
    host->OnFailed.Add([this](const std::string& error) { failure = error; });
    for (int frame = 0; frame < 1000 && !host->IsInitialized() && !failure; ++frame) {
      platform::ServicePump::Of(world).Poll();
      world.Step();
    }
  }
};

// What a load must have given: every record bound, no data error logged.
std::optional<std::string> LoadProblem(const StartedDefinitions& started,
                                       const GeneratedDatabase& database,
                                       const engine::log::Capture& capture) {
  if (started.failure) return "start-up failed: " + *started.failure;
  if (!started.host->IsInitialized()) return std::string("start-up did not finish");
  std::string errors;
  int count = 0;
  for (const auto& line : capture.lines())
    if (line.level == engine::log::Level::Error && count++ < 5) errors += line.text + "\n";
  if (count > 0) return std::to_string(count) + " errors logged, the first:\n" + errors;
  const auto* definitions = started.host->GetExtension<game::DefinitionsManager>();
  const auto& data = *definitions->GetDefinitions<game::StageDefinition>();
  if (data.size() != database.recordCounts.at("Stages"))
    return "bound " + std::to_string(data.size()) + " stages of " +
           std::to_string(database.recordCounts.at("Stages"));
  return std::nullopt;
}

// Launch to a started registry: the file read, parsed, bound into records and checked. Only the
// load is timed; the records are freed after the clock stops.
void DefinitionsLoad(benchmark::State& state) {
  const GeneratedDatabase& database = Generated(state.range(0));
  engine::log::SetConsoleEnabled(false);
  engine::log::Capture capture;
  for (auto _ : state) {
    capture.Clear();
    auto start = Clock::now();
    auto started = std::make_unique<StartedDefinitions>(database.file);
    auto end = Clock::now();
    if (auto problem = LoadProblem(*started, database, capture)) {
      state.SkipWithError(problem->c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["bytes"] = static_cast<double>(database.text.size());
}

// The JSON library's parse of the same bytes, already in memory, into its plain JSON type.
void JsonParseAlone(benchmark::State& state) {
  const GeneratedDatabase& database = Generated(state.range(0));
  for (auto _ : state) {
    auto start = Clock::now();
    auto parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(database.text));
    auto end = Clock::now();
    benchmark::DoNotOptimize(parsed->size());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["bytes"] = static_cast<double>(database.text.size());
}

constexpr int64_t kLargeKib = 5 * 1024;
constexpr int64_t kSmallestKib = 256;
BENCHMARK(DefinitionsLoad)
    ->Arg(kSmallestKib)
    ->Arg(kLargeKib)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(JsonParseAlone)
    ->Arg(kSmallestKib)
    ->Arg(kLargeKib)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
  const std::string large = std::to_string(kLargeKib);
  return tw::bench::RunBenchmarks(argc, argv,
                                  {{"definitions_load", "DefinitionsLoad/" + large + "/manual_time",
                                    "JsonParseAlone/" + large + "/manual_time", 1.15}});
}
