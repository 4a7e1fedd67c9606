// The version check: version numbers, loading the configuration and comparing versions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/app/app_controller.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/model/game_manager.hpp"
#include "game/model/version_number.hpp"
#include "platform/database/embedded_services.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/loopback_server.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game {
namespace {

using engine::log::Level;

// An empty number means that the text has to be refused.
struct VersionCase {
  const char* text;
  std::optional<int32_t> number;
};

class VersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberTest, ParsesOrRefuses) {
  std::string error;
  EXPECT_EQ(ParseVersionNumber(GetParam().text, error), GetParam().number) << error;
  // The error text is filled exactly when no number comes back, so a caller can rely on either
  // sign.
  EXPECT_EQ(error.empty(), GetParam().number.has_value()) << error;
}

// The number is first part * 1000000 + second * 1000 + third, so 1.4.2 gives 1004002. The second
// and third part have to stay below 1000, or they would run into the part before. Parts after the
// third are not looked at, which is why 1.4.2.beta passes and 1.4.x does not. 2147.483.647 is
// exactly the largest 32-bit integer, and one more is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionNumberTest,
    ::testing::Values(VersionCase{"1.4.2", 1004002}, VersionCase{"2.0.0", 2000000},
                      VersionCase{"1.10.0", 1010000}, VersionCase{"1.9.9", 1009009},
                      VersionCase{"0.0.0", 0}, VersionCase{" 1 . 4 .\t2 ", 1004002},
                      VersionCase{"+1.4.2", 1004002}, VersionCase{"1.4.2.7", 1004002},
                      VersionCase{"1.4.2.beta", 1004002}, VersionCase{"2146.999.999", 2146999999},
                      VersionCase{"1.999.999", 1999999}, VersionCase{"2147.483.647", 2147483647},
                      // Refused: too few parts, parts that are not integers, overlapping or
                      // negative parts, numbers beyond 32 bits.
                      VersionCase{"1.4", std::nullopt}, VersionCase{"", std::nullopt},
                      VersionCase{"1", std::nullopt}, VersionCase{"1..2", std::nullopt},
                      VersionCase{"1.4.x", std::nullopt}, VersionCase{"1.4.2-beta", std::nullopt},
                      VersionCase{"1.4.2 2", std::nullopt}, VersionCase{"v1.4.2", std::nullopt},
                      VersionCase{"1.1000.0", std::nullopt}, VersionCase{"1.0.1000", std::nullopt},
                      VersionCase{"1.-1.0", std::nullopt}, VersionCase{"+-1.0.0", std::nullopt},
                      VersionCase{"2148.0.0", std::nullopt},
                      VersionCase{"2147.483.648", std::nullopt},
                      VersionCase{"99999999999.0.0", std::nullopt}));

// The host with the definitions backend over an embedded database file and the version check,
// started as the game starts them.
class VersionCheckTest : public ::testing::Test {
 protected:
  // Builds the app over the given database text and steps it until start-up has succeeded or
  // failed. Both ends are accepted, so the tests have to check which one they got.
  void Start(const std::string& databaseJson) {
    auto services = std::make_shared<platform::EmbeddedHostedServices>(
        scratch.Write("database.json", databaseJson), "device-1",
        platform::MainThreadQueue::Of(world));
    {
      engine::World::BuildScope scope(world);
      engine::Object& app = world.CreateObject("App");
      host = &app.AddComponent<common::AppController>();
      // Listed first: the dependency still starts the backend before it.
      manager = &app.CreateChild("GameManager").AddComponent<GameManager>();
      app.CreateChild("Definitions")
          .AddComponent<DefinitionsBackendManager>()
          .SetServices(services);
    }
    // Added before the first step, since the loop below ends on startFailure and would otherwise
    // miss a failed start.
    host->OnFailed.Add([this](const std::string& e) { startFailure = e; });
    // A failed ASSERT leaves Start but not the test that called it, so the caller's own checks
    // still run.
    ASSERT_TRUE(platform::testing::RunUntil(
        [&] {
          platform::ServicePump::Of(world).Poll();
          world.Step();
        },
        [&] { return host->IsInitialized() || startFailure.has_value(); }));
  }

  // Starts with this latest version published while the game runs `running`.
  bool Check(const std::string& running, const std::string& latest) {
    engine::Application::SetVersion(running);
    // The version is put into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    Start(R"({"Config": {"App_Version": ")" + latest + R"("}})");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns bool.
    EXPECT_TRUE(host->IsInitialized()) << startFailure.value_or("");
    return manager->NewVersionAvailable();
  }

  // Declared before the world, so it is destroyed after it and the database file's folder outlives
  // the services that were given its path.
  platform::testing::ScratchDir scratch;
  engine::log::Capture capture;
  engine::World world;
  // Both pointers are null until Start has built the app, and they point to components that live
  // in the world.
  common::AppController* host = nullptr;
  GameManager* manager = nullptr;
  std::optional<std::string> startFailure;
};

TEST_F(VersionCheckTest, ANewerConfiguredVersionIsReported) {
  EXPECT_TRUE(Check("1.4.2", "2.0.0"));
  EXPECT_EQ(manager->CurrentAppVersion(), 1004002);
  EXPECT_EQ(manager->LastAppVersion(), 2000000);
  EXPECT_EQ(manager->config()->App_Version, "2.0.0");
}

TEST_F(VersionCheckTest, EqualVersionsAreNotNewer) { EXPECT_FALSE(Check("1.4.2", "1.4.2")); }

// As text "1.9.9" would sort after "1.10.0"; as numbers 1009009 is less than 1010000.
TEST_F(VersionCheckTest, PartsCompareAsNumbersNotAsText) { EXPECT_TRUE(Check("1.9.9", "1.10.0")); }

TEST_F(VersionCheckTest, AnOlderConfiguredVersionIsNotNewer) {
  EXPECT_FALSE(Check("2.0.0", "1.99.99"));
}

TEST_F(VersionCheckTest, AnUnparsableConfiguredVersionMeansNoNewerVersionAndIsLoggedOnce) {
  EXPECT_FALSE(Check("1.4.2", "2.0"));
  // A second question on purpose: Check has asked once already, and the log must still show a
  // single error after both.
  EXPECT_FALSE(manager->NewVersionAvailable());
  EXPECT_EQ(manager->LastAppVersion(), std::nullopt);
  EXPECT_EQ(capture.Count(Level::Error, "Unable to parse version \"2.0\": fewer than three parts"),
            1);
}

TEST_F(VersionCheckTest, AnUnparsableRunningVersionMeansNoNewerVersion) {
  // The configured version is valid and high, so the unreadable running version alone is what
  // makes the answer false.
  EXPECT_FALSE(Check("dev-build", "9.0.0"));
  EXPECT_EQ(capture.Count(Level::Error, "\"dev-build\""), 1);
}

TEST_F(VersionCheckTest, AnOverlappingVersionIsRefusedRatherThanMisread) {
  // 1.1000.0 would read as 2.0.0 and hide a real update.
  EXPECT_FALSE(Check("1.1000.0", "2.0.0"));
  // The answer above would be false even with a misreading, as 1 * 1000000 + 1000 * 1000 equals
  // the number of 2.0.0. This error line is what proves that the version was refused.
  EXPECT_EQ(capture.Count(Level::Error, "\"1.1000.0\""), 1);
}

TEST_F(VersionCheckTest, AMissingConfigurationStopsStartUpWithTheProviderText) {
  // The database is readable but has no Config document, so the failure comes from the lookup. Its
  // text must reach the host unchanged.
  Start(R"({"Other": {}})");
  EXPECT_FALSE(host->IsInitialized());
  EXPECT_EQ(startFailure, "Document Config not found.");
  // The question can still be asked after a failed start and gets the cautious answer.
  EXPECT_FALSE(manager->NewVersionAvailable());
}

// The world is built but not stepped and nothing is initialized, so the manager has to answer
// without a configuration.
TEST(VersionCheckBeforeLoadingTest, NothingIsNewer) {
  engine::World world;
  GameManager* manager = nullptr;
  {
    engine::World::BuildScope scope(world);
    manager = &world.CreateObject("App").AddComponent<GameManager>();
  }
  EXPECT_EQ(manager->config(), nullptr);
  EXPECT_EQ(manager->LastAppVersion(), std::nullopt);
  EXPECT_FALSE(manager->NewVersionAvailable());
}

TEST(VersionCheckWithoutBackendTest, FailsNamingTheMissingBackend) {
  engine::World world;
  GameManager* manager = nullptr;
  {
    engine::World::BuildScope scope(world);
    engine::Object& host = world.CreateObject("App");
    host.AddComponent<common::AppController>();
    manager = &host.CreateChild("GameManager").AddComponent<GameManager>();
  }
  std::string failure;
  // Initialize is called directly and the world is not stepped afterwards, so the failure has to
  // be reported before the call returns.
  manager->Initialize([] {}, [&](const std::string& e) { failure = e; });
  EXPECT_NE(failure.find("needs the"), std::string::npos) << failure;
}

}  // namespace
}  // namespace tw::game
