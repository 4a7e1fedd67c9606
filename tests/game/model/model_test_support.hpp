// Shared by the game model tests: a temporary persistent data folder and a host holding the
// definitions registry and the game model.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/level_function_definition.hpp"
#include "game/model/game_model.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game::model_test {

// A fresh data folder for one test, removed afterwards; each world the test makes is pointed at
// it, and forgets it when that world ends.
class TempDataDir {
 public:
  void UseInCurrentWorld() const { engine::Application::SetPersistentDataPath(scratch_.path()); }

  const std::filesystem::path& path() const { return scratch_.path(); }

  // Every entry of the folder other than `except`, by file name.
  std::vector<std::string> OtherFiles(const std::string& except) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path()))
      if (entry.path().filename() != except) names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  platform::testing::ScratchDir scratch_;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::shared_ptr<LevelFunctionDefinition> MakeLevelFunction(std::string stat, float a,
                                                                  float b, float c, float d) {
  auto function = std::make_shared<LevelFunctionDefinition>();
  function->stat = std::move(stat);
  function->x = std::string(LevelFunctionDefinition::X_hero_level);
  function->a = a;
  function->b = b;
  function->c = c;
  function->d = d;
  return function;
}

// The host with a definitions registry and the game model in a world of its own that keeps its
// files in `dataDir`, built but not started: tests call the model's operations directly.
class ModelHost {
 public:
  explicit ModelHost(const TempDataDir& dataDir) {
    dataDir.UseInCurrentWorld();
    engine::World::BuildScope scope(world);
    engine::Object& host = world.CreateObject("App");
    host.AddComponent<common::AppController>();
    definitions = &host.CreateChild("Definitions").AddComponent<DefinitionsManager>();
    model = &host.CreateChild("GameModel").AddComponent<GameModel>();
  }

  // Installs level functions as a completed definitions load would.
  void SetLevelFunctions(std::initializer_list<std::shared_ptr<LevelFunctionDefinition>> list) {
    auto data = std::make_shared<DefinitionData>();
    data->Level_functions.emplace(list);
    definitions->SetDefinitionData(data);
  }

  // The cost example of the game's tuning notes: 15, 50, 105 for levels 1, 2, 3.
  void SetExampleUpgradeCost() {
    SetLevelFunctions({MakeLevelFunction("hero_upgrade_cost", 10, 2, 5, 0)});
  }

  void InitializeModel() {
    model->Initialize([] {}, [](const std::string&) {});
  }

  engine::World world;
  DefinitionsManager* definitions = nullptr;
  GameModel* model = nullptr;
};

}  // namespace tw::game::model_test
