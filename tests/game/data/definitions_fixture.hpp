// A host with the definitions registry and a settable player progress, and small JSON builders
// for definition records, shared by the definition tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "common/app/app_controller.hpp"
#include "common/data/json_value.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definition_data.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/player_progress.hpp"

namespace tw::game::testing {

using Json = nlohmann::ordered_json;

// The progress values records read, as a game model would report them.
class FakeProgress : public common::AppExtension, public IPlayerProgress {
 public:
  int32_t stageIndex = 1;
  int32_t sumOfMaxStages = 0;
  std::map<int32_t, int32_t> heroLevels;
  std::map<std::pair<int32_t, int32_t>, int32_t> itemLevels;

  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)>) override {
    onComplete();
  }
  int32_t CurrentStageIndex() const override { return stageIndex; }
  int32_t SumOfMaxStagesReached() const override { return sumOfMaxStages; }
  int32_t GetHeroLevel(int32_t heroDefId) const override {
    auto found = heroLevels.find(heroDefId);
    return found == heroLevels.end() ? 1 : found->second;
  }
  int32_t GetHeroItemLevel(int32_t heroDefId, int32_t itemDefId) const override {
    auto found = itemLevels.find({heroDefId, itemDefId});
    return found == itemLevels.end() ? 0 : found->second;
  }
};

// A record of kind R with every key present, holding the field's initial value ("" or 0) unless
// given; never null, which a hosted database would drop.
template <typename R>
Json Record(const Json& values = Json::object()) {
  const R initial;
  Json record = Json::object();
  for (const common::FieldInfo* field : R::TwAllFields())
    record[field->name()] = values.contains(field->name())
                                ? values[field->name()]
                                : common::ValueToJson(field->Get(initial));
  return record;
}

// A fresh container bound from a definitions node as the game binds it.
inline std::shared_ptr<DefinitionData> Bind(const Json& definitions) {
  auto data = std::make_shared<DefinitionData>();
  data->BindFromSnapshot(common::SnapshotFromJson(definitions));
  return data;
}

class DefinitionsTest : public ::testing::Test {
 protected:
  // Without a progress the host has no game model for the records to read. `more` adds other
  // extensions to the host's tree before the host registers them.
  explicit DefinitionsTest(bool withProgress = true,
                           const std::function<void(engine::Object& root)>& more = {}) {
    engine::World::BuildScope scope(world);
    engine::Object& root = world.CreateObject("App");
    host = &root.AddComponent<common::AppController>();
    manager = &root.CreateChild("Definitions").AddComponent<DefinitionsManager>();
    if (withProgress) progress = &root.CreateChild("Progress").AddComponent<FakeProgress>();
    if (more) more(root);
  }

  // Binds `definitions` and installs it in the registry; returns the container.
  std::shared_ptr<DefinitionData> Install(const Json& definitions) {
    auto data = Bind(definitions);
    manager->SetDefinitionData(data);
    return data;
  }

  engine::World world;
  common::AppController* host = nullptr;
  DefinitionsManager* manager = nullptr;
  FakeProgress* progress = nullptr;
};

}  // namespace tw::game::testing
