// The shipped definitions loaded as the game loads them: the real definitions backend over the
// embedded database file, then the registry's lookups and the records' derived values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/app/app_controller.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definitions_manager.hpp"
#include "platform/database/embedded_services.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/loopback_server.hpp"

namespace tw::game {
namespace {

// TW_SOURCE_DIR wins when set. Otherwise the root is found from this source's own path: the first
// parent_path drops the file name, giving tests/game/data, and the next three climb through
// tests/game and tests to the root. Moving the file to another depth means changing the number of
// steps.
std::filesystem::path ShippedDatabase() {
  std::filesystem::path source =
      std::getenv("TW_SOURCE_DIR") != nullptr
          ? std::filesystem::path(std::getenv("TW_SOURCE_DIR"))
          : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  return source / "content" / "database.json";
}

class ShippedDefinitionsTest : public ::testing::Test {
 protected:
  // Runs a complete load for each test: builds the object tree, then drives the world until the
  // controller reports success or failure. Tests can therefore use manager at once.
  void SetUp() override {
    {
      // The inner braces end this scope before the world is first stepped, so the registry and the
      // backend with its services are all in place by then.
      engine::World::BuildScope scope(world);
      auto& app = world.CreateObject("App");
      host = &app.AddComponent<common::AppController>();
      app.CreateChild("Definitions").AddComponent<DefinitionsManager>();
      auto& backend = app.CreateChild("Backend").AddComponent<DefinitionsBackendManager>();
      backend.SetServices(std::make_shared<platform::EmbeddedHostedServices>(
          ShippedDatabase(), "device-1", platform::MainThreadQueue::Of(world)));
    }
    // Hooked before the first step, so a failure early in the load is not missed.
    host->OnFailed.Add([this](const std::string& error) { failure = error; });
    ASSERT_TRUE(platform::testing::RunUntil(
        [&] {
          // Nothing else drives this world: without the poll and the step in each round, the load
          // would not advance.
          platform::ServicePump::Of(world).Poll();
          world.Step();
        },
        [&] { return host->IsInitialized() || failure.has_value(); }));
    // The wait also ends on failure, so its success alone does not prove a load. This second check
    // does, and prints the reported error.
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    manager = host->GetExtension<DefinitionsManager>();
  }

  // Has to stay the first member. Members are built in declaration order and destroyed in reverse,
  // so the capture is open before the world exists and closes after it is gone.
  engine::log::Capture capture;
  engine::World world;
  // host and manager point at components the world owns, so they are valid only as long as world
  // is.
  common::AppController* host = nullptr;
  const DefinitionsManager* manager = nullptr;
  std::optional<std::string> failure;
};

TEST_F(ShippedDefinitionsTest, EveryKindLoadsWithoutABindingError) {
  // Covers the whole load, since the capture was open before it began; the empty text matches
  // every error.
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 0);
  // A non-null list shows that the kind was present and bound; it says nothing about how many rows
  // it has.
  EXPECT_NE(manager->GetDefinitions<GameplanDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<PlanPlacementDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<PlanObjectDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<StageDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<SequenceDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<EnemyDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<HeroDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<HeroItemDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<LevelFunctionDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<ChestDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<CurrencyDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<PriceCategoryDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<ShopItemDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<PackDefinition>(), nullptr);
  EXPECT_NE(manager->GetDefinitions<ConstantDefinition>(), nullptr);
}

TEST_F(ShippedDefinitionsTest, TheBoardIsFullyCoveredAndHasItsRoles) {
  auto plan = manager->GetDefinition<GameplanDefinition>(1);
  ASSERT_NE(plan, nullptr);
  std::vector<int32_t> cells = plan->GetPlanObjectDefIds();
  ASSERT_EQ(cells.size(), static_cast<size_t>(plan->size_x * plan->size_y));
  int spawns = 0, exits = 0, heroes = 0;
  // An uncovered cell holds 0, which finds no object unless a record has that id, so the null
  // check below also proves full coverage.
  for (int32_t id : cells) {
    auto object = plan->GetPlanObject(id);
    ASSERT_NE(object, nullptr) << "cell object " << id;
    // The comparison adds 1 or 0.
    spawns += object->Type() == TileContentType::SpawnPoint;
    exits += object->Type() == TileContentType::Destination;
    if (object->Type() == TileContentType::Hero) {
      ++heroes;
      // For a hero slot, ae_id is the id of a hero definition, so a slot naming an unknown hero
      // fails here.
      EXPECT_NE(manager->GetDefinition<HeroDefinition>(object->ae_id), nullptr)
          << "slot hero " << object->ae_id;
    }
  }
  EXPECT_GE(spawns, 1);
  EXPECT_GE(exits, 1);
  EXPECT_GE(heroes, 1);
}

TEST_F(ShippedDefinitionsTest, CombatNumbersAreFiniteAndPositiveAtTheStart) {
  for (const auto& hero : *manager->GetDefinitions<HeroDefinition>()) {
    EXPECT_GT(hero->DamageByHeroLevel(), 0.0f) << hero->name;
    EXPECT_GT(hero->AttacksPerSecondWithHeroItem(), 0.0f) << hero->name;
  }
  for (const auto& enemy : *manager->GetDefinitions<EnemyDefinition>()) {
    // An enemy must have some health, but one that drops no gold is valid content.
    EXPECT_GT(enemy->HP(), 0) << enemy->name;
    EXPECT_GE(enemy->GoldDrop(), 0) << enemy->name;
  }
  for (const auto& stage : *manager->GetDefinitions<StageDefinition>())
    EXPECT_TRUE(stage->HasReadableWaves());
  // Checked again after the loops because derived values can log when they are first read, as a
  // stage does on parsing its waves; the check right after loading would not see those errors.
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 0);
}

}  // namespace
}  // namespace tw::game
