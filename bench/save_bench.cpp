// Speed of saving the player's progress: GameModel::Save of a model with every hero and every
// item levelled, against the bare durable write of the same bytes (write, fsync, rename), and
// against the same with the folder flushed after the rename, as the save does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tw/build_info.hpp>

#include "common/app/app_controller.hpp"
#include "common/data/json_value.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/model/game_model.hpp"
#include "platform/settings/service_settings.hpp"
#include "support/bench_results.hpp"

namespace {

using namespace tw;

// A folder of its own under the system's temporary folder, removed at the end.
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tw-save-bench-" + std::to_string(::getpid()));
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The shipped definitions and a model whose every hero and item is levelled, with gold and gems
// in the millions and a long stage history: the largest save a player makes.
struct LevelledModel {
  engine::World world;
  game::GameModel* model = nullptr;

  explicit LevelledModel(const std::filesystem::path& folder) {
    engine::log::SetConsoleEnabled(false);
    engine::Application::SetPersistentDataPath(folder);
    game::DefinitionsManager* definitions = nullptr;
    {
      engine::World::BuildScope scope(world);
      auto& app = world.CreateObject("App");
      app.AddComponent<common::AppController>();
      definitions = &app.CreateChild("Definitions").AddComponent<game::DefinitionsManager>();
      model = &app.CreateChild("GameModel").AddComponent<game::GameModel>();
    }
    auto root = nlohmann::ordered_json::parse(
        std::ifstream(std::filesystem::path(build::kContentDir) / "database.json"));
    auto data = std::make_shared<game::DefinitionData>();
    data->BindFromSnapshot(
        common::SnapshotFromJson(root[std::string(platform::kDefaultDefinitionsDocumentId)]));
    definitions->SetDefinitionData(data);
    model->Initialize([] {}, [](const std::string&) {});
    for (const auto& hero : *data->Heroes) {
      model->SetHeroLevel(hero->def_id, 250);
      for (const auto& item : *data->Hero_items)
        if (item->hero_name == hero->name) model->SetHeroItemLevel(hero->def_id, item->def_id, 40);
    }
    model->AddGems(2'000'000);
    for (int i = 0; i < 1000; ++i) model->AddGold(2'000'000'000);
    for (int stage = 1; stage <= 30; ++stage) model->PushToPreviousStageIds(stage);
  }
};

void GameModelSave(benchmark::State& state) {
  ScratchFolder folder;
  LevelledModel levelled(folder.path);
  for (auto _ : state) levelled.model->Save();
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(levelled.model->SaveFilePath()));
}
BENCHMARK(GameModelSave)->Unit(benchmark::kMicrosecond);

// The bytes the model saves, written as bare as a durable replacement can be: a new file, one
// write, fsync, close, rename over the old one; with `flushFolder`, the folder's fsync after the
// rename too, which makes the rename itself durable (the save does it).
void BareWrite(benchmark::State& state, bool flushFolder) {
  ScratchFolder folder;
  std::string bytes;
  {
    LevelledModel levelled(folder.path);
    levelled.model->Save();
    std::ifstream in(levelled.model->SaveFilePath(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::filesystem::path target = folder.path / "bare.json";
  const std::filesystem::path temporary = folder.path / "bare.json.tmp";
  for (auto _ : state) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    bool synced = written && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || std::rename(temporary.c_str(), target.c_str()) != 0) {
      state.SkipWithError("the bare write failed");
      break;
    }
    if (flushFolder) {
      int folderFd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folderFd < 0 || ::fsync(folderFd) != 0) {
        state.SkipWithError("the folder's flush failed");
        break;
      }
      ::close(folderFd);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
void BareDurableWrite(benchmark::State& state) { BareWrite(state, false); }
void BareDurableWriteAndFolderFlush(benchmark::State& state) { BareWrite(state, true); }
BENCHMARK(BareDurableWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareDurableWriteAndFolderFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tw::bench::RunBenchmarks(
      argc, argv,
      {{"save", "GameModelSave", "BareDurableWrite", 1.2},
       // The same save against a bare write that flushes the folder
       // too: what the save costs beyond the two flushes.
       {"save_folder_flushed", "GameModelSave", "BareDurableWriteAndFolderFlush", 1.2}});
}
