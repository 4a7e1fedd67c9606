// The whole start-up as the program assembles it: the shipped embedded database, the same
// content served by a REST database on loopback, and a REST database that cannot be reached.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tw/build_info.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/content_assembly.hpp"
#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "game/model/game_manager.hpp"
#include "game/model/game_model.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/loopback_server.hpp"
#include "support/scratch_dir.hpp"

namespace tw::app {
namespace {

std::filesystem::path ShippedDatabase() { return std::filesystem::path(build::kContentDir) / "database.json"; }

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::SetPersistentDataPath(dataDir.path()); }
  void TearDown() override { world.reset(); }

  // Assembles the application and runs frames until start-up has ended either way.
  void Start(const platform::ServiceSettings& settings) {
    world = std::make_unique<engine::World>();
    host = &AssembleApplication(*world, settings);
    host->OnFailed.Add([this](const std::string& e) { failure = e; });
    ASSERT_TRUE(platform::testing::RunUntil(
        [&] {
          platform::ServicePump::Instance().Poll();
          world->Step();
        },
        [&] { return host->IsInitialized() || failure.has_value(); }));
  }

  void ExpectTheShippedGame() {
    ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
    auto* definitions = host->GetExtension<game::DefinitionsManager>();
    ASSERT_NE(definitions, nullptr);
    const auto* heroes = definitions->GetDefinitions<game::HeroDefinition>();
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->size(), 6u);
    EXPECT_NE(definitions->GetDefinition<game::StageDefinition>(1), nullptr);
    auto* model = host->GetExtension<game::GameModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->CurrentStageIndex(), 1);
    EXPECT_EQ(model->CurrentStageId(), 1);
    auto* manager = host->GetExtension<game::GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LastAppVersion(), 1000000);
  }

  platform::testing::ScratchDir dataDir;
  engine::log::Capture capture;
  std::unique_ptr<engine::World> world;
  common::AppController* host = nullptr;
  std::optional<std::string> failure;
};

TEST_F(StartUpTest, ReadsTheShippedEmbeddedDatabase) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ExpectTheShippedGame();
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 0);
}

TEST_F(StartUpTest, ReadsTheSameContentFromARestDatabase) {
  auto database = std::make_shared<nlohmann::ordered_json>(
      nlohmann::ordered_json::parse(std::ifstream(ShippedDatabase())));
  platform::testing::LoopbackServer server([database](httplib::Server& s, platform::testing::Gate&) {
    s.Post("/auth", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"idToken":"t-1","localId":"player","displayName":"Ann"})", "application/json");
    });
    s.Get(R"(/db/(.+)\.json)", [database](const httplib::Request& q, httplib::Response& r) {
      std::string node = q.matches[1];
      bool known = q.get_param_value("auth") == "t-1" && database->contains(node);
      r.set_content(known ? (*database)[node].dump() : "null", "application/json");
    });
  });
  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  ASSERT_FALSE(platform::ApplyOverrides({"rest", std::nullopt, server.Url("/db"), server.Url("/auth"), std::nullopt},
                                        settings));
  Start(settings);
  ExpectTheShippedGame();
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "User signed in successfully: Ann (player)"));
  world.reset();  // before the server stops: no client keeps a connection open
}

TEST_F(StartUpTest, AnUnreachableDatabaseFailsWithTheReason) {
  platform::testing::RefusingPort refusing;
  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  ASSERT_FALSE(platform::ApplyOverrides(
      {"rest", std::nullopt, refusing.Url("/db"), refusing.Url("/auth"), std::nullopt}, settings));
  Start(settings);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("Anonymous sign-in encountered an error"), std::string::npos) << *failure;
  EXPECT_FALSE(host->IsInitialized());
  EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Initialization failed: " + *failure));
}

}  // namespace
}  // namespace tw::app
