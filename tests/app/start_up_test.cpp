// The whole start-up as the program assembles it: the order the extensions start in, the shipped
// embedded database, the same content served by a REST database on loopback, a REST database
// that cannot be reached, a database that lacks the nodes the game reads, and databases with data
// errors, which are logged with their paths and stop start-up when no battle could be played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tw/build_info.hpp>
#include <utility>
#include <vector>

#include "app/assembled_app.hpp"
#include "app/content_assembly.hpp"
#include "common/app/app_controller.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "common/ui/ui_manager.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/render/frame_presenter.hpp"
#include "engine/render/window.hpp"
#include "engine/type_name.hpp"
#include "engine/world.hpp"
#include "game/battle/game.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/data/definitions_manager.hpp"
#include "game/data/gameplan_definition.hpp"
#include "game/data/hero_definition.hpp"
#include "game/data/stage_definition.hpp"
#include "game/model/game_manager.hpp"
#include "game/model/game_model.hpp"
#include "game/ui/loading_extension.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/allocation_counter.hpp"
#include "support/hosted_database_server.hpp"
#include "support/json_text.hpp"
#include "support/loopback_server.hpp"
#include "support/scratch_dir.hpp"
#include "support/shipped_content.hpp"

namespace tw::app {
namespace {

using test_support::kShippedDocument;
using test_support::ShippedDatabase;

class StartUpTest : public testing::AssembledApp {
 protected:
  // The shipped settings, but the definitions come from `server`.
  void StartOverRest(const platform::testing::HostedDatabaseServer& server) {
    auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
    ASSERT_FALSE(platform::ApplyOverrides(
        {"rest", std::nullopt, server.DatabaseUrl(), server.AuthUrl(), std::nullopt}, settings));
    Start(settings);
  }

  // A save from an earlier run, so that a test can tell whether the model has read it.
  void WriteSaveAtStage(int stageIndex) {
    std::ofstream(dataDir.path() / "Zorbel_local.data") << nlohmann::json{
        {"current_stage_def_id", stageIndex}, {"current_stage_index", stageIndex}};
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
    ExpectTheShippedBoard();
  }

  // The battle controller built the shipped 8 × 12 board: one entrance, one exit, six heroes,
  // every tile with a path.
  void ExpectTheShippedBoard() {
    auto* battle = host->GetExtension<game::Game>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->boardError(), "");
    game::GameBoard* board = battle->board.get();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->tiles().size(), 96u);
    EXPECT_EQ(board->SpawnPointCount(), 1);
    EXPECT_EQ(board->DestinationPointCount(), 1);
    EXPECT_EQ(board->updatingContent().size(), 6u);
    EXPECT_TRUE(board->FindPaths());
    EXPECT_EQ(board->GetSpawnPoint(0).GridPosition(), engine::Vec3Int(0, 11, 0));
  }
};

std::vector<std::string> ShortNames(const std::vector<common::AppExtension*>& extensions) {
  std::vector<std::string> names;
  for (const auto* extension : extensions)
    names.emplace_back(engine::ShortTypeName(engine::TypeNameOf(*extension)));
  return names;
}

const std::vector<std::string> kShippedOrder = {"UIManager",
                                                "LoadingExtension",
                                                "LocalBackendManager",
                                                "GameModel",
                                                "DefinitionsBackendManager",
                                                "GameManager",
                                                "DefinitionsManager",
                                                "Game",
                                                "ApplicationControlExtension",
                                                "DebugHudExtension",
                                                "PaymentControlExtension",
                                                "SoundsManager",
                                                "LocalNotificationsManager",
                                                "EventTrackingManager",
                                                "MediationAdsManager"};

// The save is read before anything that can fail on the network, and the version check runs
// before the definitions load, so that its error is the one a broken database reports.
TEST_F(StartUpTest, TheDependencySortGivesTheShippedOrder) {
  Assemble(platform::ServiceSettings::Defaults(build::kContentDir));
  EXPECT_EQ(ShortNames(host->GetDependencySortedExtensions()), kShippedOrder);
}

// After each step the host reports progress; by then exactly the extensions before it, and
// itself, have run their Initialize.
TEST_F(StartUpTest, ExtensionsInitializeOneAfterAnotherInTheShippedOrder) {
  WriteSaveAtStage(7);
  Assemble(platform::ServiceSettings::Defaults(build::kContentDir));
  auto* ui = host->GetExtension<common::UIManager>();
  auto* localBackend = host->GetExtension<common::LocalBackendManager>();
  auto* definitionsBackend = host->GetExtension<game::DefinitionsBackendManager>();
  auto* model = host->GetExtension<game::GameModel>();
  auto* manager = host->GetExtension<game::GameManager>();
  auto* definitions = host->GetExtension<game::DefinitionsManager>();
  auto* loading = host->GetExtension<game::LoadingExtension>();
  const std::vector<std::pair<std::string, std::function<bool()>>> initialized = {
      {"UIManager", [&] { return ui->loading() != nullptr; }},
      // Listening to the start-up from its own step until the start-up completes.
      {"LoadingExtension", [&] { return loading->subscribed(); }},
      {"LocalBackendManager", [&] { return !localBackend->identifier().empty(); }},
      {"GameModel", [&] { return model->CurrentStageIndex() == 7; }},
      {"DefinitionsBackendManager", [&] { return !definitionsBackend->identifier().empty(); }},
      {"GameManager", [&] { return manager->config() != nullptr; }},
      {"DefinitionsManager", [&] { return definitions->definitionData() != nullptr; }},
  };
  std::vector<std::vector<std::string>> seenAtProgress;
  host->OnProgress.Add([&](float) {
    std::vector<std::string> done;
    for (const auto& [name, hasRun] : initialized)
      if (hasRun()) done.push_back(name);
    seenAtProgress.push_back(done);
  });
  Run();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  ASSERT_EQ(seenAtProgress.size(), kShippedOrder.size());
  // The sounds and ads managers come last and leave nothing to look at; the steps before them are
  // checked.
  for (size_t step = 0; step < initialized.size(); ++step) {
    std::vector<std::string> expected(kShippedOrder.begin(), kShippedOrder.begin() + step + 1);
    EXPECT_EQ(seenAtProgress[step], expected) << "after step " << step + 1;
  }
}

TEST_F(StartUpTest, ADatabaseWithoutItsNodesFailsOnTheConfigurationAfterTheSaveIsRead) {
  WriteSaveAtStage(7);
  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  settings.databaseFile = dataDir.path() / "empty-database.json";
  std::ofstream(settings.databaseFile) << "{}";
  Start(settings);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(*failure, "Document Config not found.");
  EXPECT_FALSE(host->IsInitialized());
  EXPECT_EQ(host->GetExtension<game::GameModel>()->CurrentStageIndex(), 7);
  EXPECT_EQ(host->GetExtension<game::DefinitionsManager>()->definitionData(), nullptr);
}

TEST_F(StartUpTest, ReadsTheShippedEmbeddedDatabase) {
  Start(platform::ServiceSettings::Defaults(build::kContentDir));
  ExpectTheShippedGame();
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 0);
}

TEST_F(StartUpTest, ASteadyFrameOfTheStartedProgramAllocatesNothing) {
  // The program's frame: the services polled, the loading screen laid out by the UI, drawn and
  // presented through a real (offscreen, software) renderer.
  std::string error;
  auto window = engine::Window::Open({.title = kProductName, .hidden = true}, error);
  ASSERT_NE(window, nullptr) << error;
  std::unique_ptr<engine::FramePresenter> presenter;
  Assemble(platform::ServiceSettings::Defaults(build::kContentDir), [&](engine::World& w) {
    presenter = std::make_unique<engine::FramePresenter>(w, window->backend());
  });
  Run();
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  auto frame = [&] {
    platform::ServicePump::Of(*world).Poll();
    world->Step();
  };
  // Caches and buffers reach their size, and the start popup's opening animation (a quarter of a
  // second, its text rasterised at every size it passes) is over.
  for (int i = 0; i < 60; ++i) frame();
  tw::testing::AllocationCounter counter;
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(StartUpTest, ReadsTheSameContentFromARestDatabase) {
  platform::testing::HostedDatabaseServer server(test_support::ReadJsonFile(ShippedDatabase()));
  StartOverRest(server);
  ExpectTheShippedGame();
  EXPECT_TRUE(
      capture.Contains(engine::log::Level::Info, "User signed in successfully: Ann (player)"));
  EXPECT_EQ(capture.Count(engine::log::Level::Error, ""), 0);
  world.reset();  // before the server stops: no client keeps a connection open
}

// A hosted database drops null members; the shipped content has none, so the board arrives
// whole over REST as it does from the embedded file.
TEST_F(StartUpTest, TheBoardsDataArrivesWholeOverRest) {
  platform::testing::HostedDatabaseServer server(test_support::ReadJsonFile(ShippedDatabase()));
  StartOverRest(server);
  ASSERT_TRUE(host->IsInitialized()) << failure.value_or("");
  const auto* definitions = host->GetExtension<game::DefinitionsManager>();
  ASSERT_NE(definitions, nullptr);
  ASSERT_NE(definitions->GetDefinitions<game::GameplanDefinition>(), nullptr);
  EXPECT_NE(definitions->GetDefinition<game::GameplanDefinition>(1), nullptr);
  ASSERT_NE(definitions->GetDefinitions<game::PlanObjectDefinition>(), nullptr);
  EXPECT_EQ(definitions->GetDefinitions<game::PlanObjectDefinition>()->size(), 15u);
  ASSERT_NE(definitions->GetDefinitions<game::PlanPlacementDefinition>(), nullptr);
  EXPECT_EQ(definitions->GetDefinitions<game::PlanPlacementDefinition>()->size(), 96u);
  ExpectTheShippedBoard();
  world.reset();
}

// The fault the shipped content once had: a null member, which the hosted database drops, so the
// record arrives without the key and its whole list is lost. Start-up says so and stops.
TEST_F(StartUpTest, ANullMemberServedOverRestFailsStartUpNamingTheRecord) {
  nlohmann::ordered_json database = test_support::ReadJsonFile(ShippedDatabase());
  database[kShippedDocument]["Plan_objects"][0]["ae_type"] = nullptr;
  platform::testing::HostedDatabaseServer server(database);
  StartOverRest(server);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("lack what a battle needs: Plan_objects (left unbound)"),
            std::string::npos)
      << *failure;
  EXPECT_NE(failure->find("`tilewarden validate FILE`"), std::string::npos) << *failure;
  EXPECT_NE(failure->find("over the network"), std::string::npos) << *failure;
  EXPECT_EQ(capture.Count(engine::log::Level::Error,
                          "Data error: /" + kShippedDocument +
                              "/Plan_objects/0: missing key \"ae_type\"; the whole list is left "
                              "unbound; see `tilewarden validate FILE`"),
            1);
  world.reset();
}

struct BrokenDatabase {
  std::string name;
  std::function<void(nlohmann::ordered_json& definitions)> fault;
  std::optional<std::string> failure;  // a fragment of the failure, or none: start-up goes on
  std::string line;                    // the data error line after "/<documentId>"
};

const BrokenDatabase kBrokenDatabases[] = {
    {"AHeroMissingAKey", [](auto& d) { d["Heroes"][2].erase("skill_id"); },
     "lack what a battle needs: Heroes (left unbound)",
     "/Heroes/2: missing key \"skill_id\"; the whole list is left unbound"},
    {"ANullMember", [](auto& d) { d["Plan_objects"][0]["ae_trigger"] = nullptr; }, std::nullopt,
     "/Plan_objects/0/ae_trigger: null: a hosted database drops it"},
    {"AnEmptyStagesList", [](auto& d) { d["Stages"] = nlohmann::ordered_json::array(); },
     "lack what a battle needs: Stages (empty)", "/Stages: has no stage 1"},
    {"APlacementNamingNothing",
     [](auto& d) { d["Plan_placements"][0]["plan_object_def_id"] = 999; }, std::nullopt,
     "/Plan_placements/0/plan_object_def_id: names no plan object (id 999)"},
    {"AShopWithoutItems", [](auto& d) { d.erase("Shop_items"); }, std::nullopt,
     "/Shop_items: the list is missing"},
};

class BrokenDatabaseStartUp : public StartUpTest,
                              public ::testing::WithParamInterface<BrokenDatabase> {};

TEST_P(BrokenDatabaseStartUp, LogsEveryProblemWithItsPathAndFailsOnlyWithoutABattle) {
  const BrokenDatabase& broken = GetParam();
  nlohmann::ordered_json database = test_support::ReadJsonFile(ShippedDatabase());
  broken.fault(database[kShippedDocument]);
  auto settings = platform::ServiceSettings::Defaults(build::kContentDir);
  settings.databaseFile = dataDir.path() / "broken.json";
  std::ofstream(settings.databaseFile) << database.dump(2);
  Start(settings);
  const std::string hint = "see `tilewarden validate " + settings.databaseFile.string() + "`";
  EXPECT_EQ(
      capture.Count(engine::log::Level::Error, "Data error: /" + kShippedDocument + broken.line),
      1);
  for (const std::string& line : capture.Texts(engine::log::Level::Error)) {
    if (line.starts_with("Data error: /" + kShippedDocument)) {
      EXPECT_TRUE(line.ends_with(hint)) << line;
    }
  }
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "The definitions have "), 1);
  if (broken.failure) {
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(*broken.failure), std::string::npos) << *failure;
    EXPECT_NE(failure->find("run `tilewarden validate " + settings.databaseFile.string() + "`"),
              std::string::npos)
        << *failure;
    EXPECT_TRUE(
        capture.Contains(engine::log::Level::Warning, "Initialization failed: " + *failure));
    EXPECT_FALSE(host->IsInitialized());
  } else {
    EXPECT_TRUE(host->IsInitialized()) << failure.value_or("");
  }
}

INSTANTIATE_TEST_SUITE_P(StartUp, BrokenDatabaseStartUp, ::testing::ValuesIn(kBrokenDatabases),
                         [](const auto& testInfo) { return testInfo.param.name; });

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
