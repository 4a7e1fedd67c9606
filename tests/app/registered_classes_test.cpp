// The program's own classes in the type registry, as the assembled host and the module lookups
// see them. This file includes none of the game's class headers on purpose: every entry it finds
// comes from the layer libraries linked into the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tw/build_info.hpp>
#include <typeindex>
#include <vector>

#include "app/content_assembly.hpp"
#include "common/app/app_controller.hpp"
#include "common/app/reflection_utils.hpp"
#include "common/backend/abstract_backend_manager.hpp"
#include "common/data/abstract_data.hpp"
#include "common/data/data_class.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/type_registry.hpp"
#include "engine/world.hpp"
#include "game/data/player_progress.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

std::vector<std::string> SortedNames(const std::vector<const engine::TypeInfo*>& types) {
  std::vector<std::string> names;
  for (const auto* type : types) names.push_back(type->fullName);
  std::sort(names.begin(), names.end());
  return names;
}

// The assembled host, created but not started: no frame runs, so no service is reached.
class RegisteredClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dataDir.path());
    host = &AssembleApplication(world, platform::ServiceSettings::Defaults(build::kContentDir));
  }

  platform::testing::ScratchDir dataDir;
  engine::log::Capture capture;
  engine::World world;
  common::AppController* host = nullptr;
};

TEST_F(RegisteredClassesTest, EveryExtensionOfTheProgramIsRegistered) {
  ASSERT_FALSE(host->Extensions().empty());
  for (common::AppExtension* extension : host->Extensions())
    EXPECT_NE(engine::TypeRegistry::Instance().Find(typeid(*extension)), nullptr)
        << engine::TypeNameOf(*extension);
}

TEST_F(RegisteredClassesTest, ByRuntimeTypeTheHostMatchesThroughBasesAndInterfaces) {
  // The first registered extension derived from the base, in the content's order.
  common::AppExtension* firstBackend = nullptr;
  for (common::AppExtension* extension : host->Extensions()) {
    if (dynamic_cast<common::AbstractBackendManager*>(extension)) {
      firstBackend = extension;
      break;
    }
  }
  ASSERT_NE(firstBackend, nullptr);
  EXPECT_EQ(engine::TypeNameOf(*firstBackend), "tw::common::LocalBackendManager");
  EXPECT_EQ(host->GetExtension(typeid(common::AbstractBackendManager)), firstBackend);
  common::AppExtension* model = host->GetExtension(typeid(game::IPlayerProgress));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(engine::TypeNameOf(*model), "tw::game::GameModel");
  EXPECT_EQ(dynamic_cast<game::IPlayerProgress*>(model),
            host->GetExtension<game::IPlayerProgress>());
}

TEST(RegisteredClasses, TheModuleLookupsFindTheGamesClasses) {
  EXPECT_EQ(SortedNames(common::AssemblyExtensions::GetClassesAssignableTo(
                "tw.game", typeid(common::AppExtension))),
            (std::vector<std::string>{
                "tw::game::ApplicationControlExtension", "tw::game::DebugHudExtension",
                "tw::game::DefinitionsBackendManager", "tw::game::DefinitionsManager",
                "tw::game::Game", "tw::game::GameManager", "tw::game::GameModel",
                "tw::game::LoadingExtension", "tw::game::PaymentControlExtension"}));
  EXPECT_EQ(SortedNames(common::AssemblyExtensions::GetClassesAssignableTo(
                "tw.game", typeid(game::IPlayerProgress))),
            (std::vector<std::string>{"tw::game::GameModel"}));
  const engine::TypeInfo* progress =
      common::ReflectionUtils::GetTypeByName("tw.game.IPlayerProgress");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->kind, engine::TypeKind::Interface);
  // Data classes of both layers, each with its binding facet; the root itself binds nothing.
  auto records = SortedNames(common::ReflectionUtils::GetAllTypes(typeid(common::AbstractData)));
  for (const char* name : {"tw::common::RuntimeDataObject", "tw::game::GameModelSave",
                           "tw::game::DefinitionData", "tw::game::HeroDefinition"})
    EXPECT_TRUE(std::binary_search(records.begin(), records.end(), name)) << name;
  for (const auto* record : common::ReflectionUtils::GetAllTypes(typeid(common::AbstractData))) {
    if (record->type == typeid(common::AbstractData)) continue;
    EXPECT_NE(record->Facet<common::DataClass>(), nullptr) << record->fullName;
  }
  const auto* stage = engine::TypeRegistry::Instance().FindByName("tw::game::StageDefinition");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->module, "tw.game");
  ASSERT_NE(stage->Facet<common::DataClass>(), nullptr);
  EXPECT_NE(stage->Facet<common::DataClass>()->fields().Find("waves"), nullptr);
}

}  // namespace
}  // namespace tw::app
