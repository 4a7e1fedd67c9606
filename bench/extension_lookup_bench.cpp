// Speed of the host's extension lookups that records make on hot paths (every definition record
// reading the player's progress), against two linear dynamic_cast passes over the registry.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <tw/build_info.hpp>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/content_assembly.hpp"
#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "engine/world.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/player_progress.hpp"

namespace {

using namespace tw;

// The program's host, assembled but not started: its registry is complete after creation.
struct AssembledHost {
  engine::World world;
  common::AppController* host = nullptr;
  AssembledHost() {
    engine::log::SetConsoleEnabled(false);
    engine::Application::SetPersistentDataPath(std::filesystem::temp_directory_path() /
                                               "tilewarden-extension-lookup-bench");
    host =
        &app::AssembleApplication(world, platform::ServiceSettings::Defaults(build::kContentDir));
  }
};

// The interface is implemented by the last registered extension: the longest assignable walk.
void BM_GetExtensionOfAnInterface(benchmark::State& state) {
  AssembledHost app;
  for (auto _ : state) benchmark::DoNotOptimize(app.host->GetExtension<game::IPlayerProgress>());
}
BENCHMARK(BM_GetExtensionOfAnInterface);

void BM_GetExtensionOfAnExactType(benchmark::State& state) {
  AssembledHost app;
  for (auto _ : state) benchmark::DoNotOptimize(app.host->GetExtension<game::DefinitionsManager>());
}
BENCHMARK(BM_GetExtensionOfAnExactType);

void BM_GetExtensionByRuntimeType(benchmark::State& state) {
  AssembledHost app;
  std::type_index type = typeid(game::IPlayerProgress);
  for (auto _ : state) benchmark::DoNotOptimize(app.host->GetExtension(type));
}
BENCHMARK(BM_GetExtensionByRuntimeType);

// Baseline, as the host looked up before it kept its answers: over the same registry of exact
// types and references, an exact-key pass, then a dynamic_cast pass, on every call.
using Registry = std::vector<std::pair<std::type_index, engine::Ref<common::AppExtension>>>;

template <typename T>
T* LinearLookup(const Registry& registry) {
  for (const auto& [type, extension] : registry)
    if (type == std::type_index(typeid(T))) return dynamic_cast<T*>(extension.get());
  for (const auto& [type, extension] : registry)
    if (auto* match = dynamic_cast<T*>(extension.get())) return match;
  return nullptr;
}

void BM_LinearLookupOfAnInterface(benchmark::State& state) {
  AssembledHost app;
  Registry registry;
  for (common::AppExtension* extension : app.host->Extensions())
    registry.emplace_back(typeid(*extension), extension);
  for (auto _ : state) benchmark::DoNotOptimize(LinearLookup<game::IPlayerProgress>(registry));
}
BENCHMARK(BM_LinearLookupOfAnInterface);

}  // namespace

BENCHMARK_MAIN();
