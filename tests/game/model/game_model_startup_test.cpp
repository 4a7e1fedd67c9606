// The game model in the host's start-up: it starts after the local backend and restores the save.
#include <gtest/gtest.h>

#include <vector>

#include "common/app/app_controller.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/model/game_model.hpp"
#include "model_test_support.hpp"

namespace tw::game::model_test {
namespace {

// Lists the model ahead of the backend and checks that the host still sorts the backend first,
// then steps the world until start-up is done and compares the model with the save. The file has
// to be written and the data folder set before the first step, because the model reads its save
// while it initializes.
TEST(GameModelStartUpTest, StartsAfterTheLocalBackendAndRestoresTheSave) {
  TempDataDir dataDir;
  WriteText(dataDir.path() / "Zorbel_local.data",
            R"({"current_stage_def_id":3,"current_stage_index":3,"gem_amount":8})");
  engine::World world;
  dataDir.UseInCurrentWorld();
  common::AppController* controller = nullptr;
  {
    engine::World::BuildScope scope(world);
    engine::Object& host = world.CreateObject("App");
    controller = &host.AddComponent<common::AppController>();
    // Listed before its dependency: the host still starts the backend first.
    host.CreateChild("GameModel").AddComponent<GameModel>();
    host.CreateChild("LocalBackend").AddComponent<common::LocalBackendManager>();
  }
  std::vector<common::AppExtension*> order = controller->GetDependencySortedExtensions();
  // An assertion that stops the test, since both entries are indexed next.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_NE(dynamic_cast<common::LocalBackendManager*>(order[0]), nullptr);
  EXPECT_NE(dynamic_cast<GameModel*>(order[1]), nullptr);

  // Start-up may take several frames. Six bound the loop, so a host that never finishes fails
  // below instead of hanging.
  for (int frame = 0; frame < 6 && !controller->IsInitialized(); ++frame) world.Step();
  ASSERT_TRUE(controller->IsInitialized());
  auto* model = controller->GetExtension<GameModel>();
  EXPECT_EQ(model->CurrentStageId(), 3);
  EXPECT_EQ(model->CurrentStageIndex(), 3);
  EXPECT_EQ(model->GemsAmount(), 8);
  // The save holds no health, so it comes from the setting.
  EXPECT_EQ(model->PlayerHealth(), model->StartingHealth());
}

}  // namespace
}  // namespace tw::game::model_test
