// The definitions backend against the embedded database file and a real REST server on loopback.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "common/app/app_controller.hpp"
#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/reference_path.hpp"
#include "common/data/field_binding.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/data/definitions_backend_manager.hpp"
#include "game/data/definitions_data_provider.hpp"
#include "platform/database/embedded_services.hpp"
#include "platform/database/rest_services.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/hosted_database_server.hpp"
#include "support/loopback_server.hpp"
#include "support/scratch_dir.hpp"

namespace tw::game {
namespace {

using engine::log::Level;

// Runs a whole host start-up against the definitions backend and then reads single nodes into
// small data objects, once with embedded services and once over HTTP. Start builds the host and
// returns when start-up has succeeded or failed; Load then issues a read and waits for one of its
// two callbacks. Both make progress by polling the service pump and stepping the fixture's one
// world, so Start has to come before Load. The log capture and the failure texts serve as evidence
// beside the bound values.
class SampleConfig : public common::AbstractRemoteData {
 public:
  // The member names double as the keys of the JSON nodes in these tests, so renaming one means
  // changing the databases below too.
  std::string App_Version;
  int32_t Build = 0;
  TW_DATA_FIELDS(SampleConfig, AbstractRemoteData, App_Version, Build)
  TW_REFERENCE_PATH(SampleConfig, "Config")
};

TW_DATA_FIELDS_BINDING(SampleConfig)

class OtherConfig : public SampleConfig {
 public:
  TW_DATA_FIELDS(OtherConfig, SampleConfig)
};

TW_DATA_FIELDS_BINDING(OtherConfig)

struct LoadOutcome {
  bool completed = false;
  // Set means failed, even with an empty text, so done() does not depend on there being a message.
  std::optional<std::string> failure;
  bool done() const { return completed || failure; }
};

class DefinitionsBackendTest : public ::testing::Test {
 protected:
  // Builds the host with the backend over `services` and runs until start-up ends.
  void Start(std::shared_ptr<platform::HostedServices> services) {
    {
      // The inner block closes the build scope before the first step; by then the backend already
      // has its services.
      engine::World::BuildScope scope(world);
      auto& app = world.CreateObject("App");
      host = &app.AddComponent<common::AppController>();
      backend = &app.CreateChild("Definitions").AddComponent<DefinitionsBackendManager>();
      backend->SetServices(std::move(services));
    }
    // Failure counts as an end of start-up too, so tests of a broken database return from here and
    // examine startFailure themselves.
    host->OnFailed.Add([this](const std::string& e) { startFailure = e; });
    RunUntil([&] { return host->IsInitialized() || startFailure.has_value(); });
  }

  // Turns the callback pair into a return value: the callbacks fill the outcome while RunUntil
  // steps the world.
  LoadOutcome Load(common::AbstractRemoteData& data) {
    LoadOutcome outcome;
    data.Load([&] { outcome.completed = true; },
              [&](const std::string& e) { outcome.failure = e; });
    RunUntil([&] { return outcome.done(); });
    return outcome;
  }

  // Returns void because ASSERT_TRUE requires it. A fatal failure leaves only this helper and the
  // calling test carries on, so tests still check the outcome they waited for.
  void RunUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(platform::testing::RunUntil(
        [&] {
          platform::ServicePump::Of(world).Poll();
          world.Step();
        },
        done));
  }

  std::shared_ptr<platform::HostedServices> Embedded(const std::string& json) {
    auto file = scratch.path() / "database.json";
    // The text is written unparsed, which lets a test supply broken JSON. The temporary stream
    // closes at the end of this statement, so the file is complete before the services are given
    // its path.
    std::ofstream(file) << json;
    return std::make_shared<platform::EmbeddedHostedServices>(file, "device-1",
                                                              platform::MainThreadQueue::Of(world));
  }

  // The world (and the services its backend holds) goes first, so that no client keeps a
  // connection to a loopback server that is stopping.
  void TearDown() override { worldOwner.reset(); }

  platform::testing::ScratchDir scratch;
  // Declared ahead of the world, so that it is already capturing when the world and the host are
  // created.
  engine::log::Capture capture;
  std::unique_ptr<engine::World> worldOwner = std::make_unique<engine::World>();
  // Must follow worldOwner, as members are initialised in order of declaration. Once TearDown has
  // reset the owner, this reference and the pointers below it are no longer usable.
  engine::World& world = *worldOwner;
  common::AppController* host = nullptr;
  DefinitionsBackendManager* backend = nullptr;
  std::optional<std::string> startFailure;
};

TEST_F(DefinitionsBackendTest, SignsInAndBindsANodeFromTheEmbeddedFile) {
  // "Extra" has no matching field, and the load is still expected to complete.
  Start(Embedded(R"({"Config": {"App_Version": "1.2.0", "Build": 7, "Extra": true}})"));
  ASSERT_TRUE(host->IsInitialized()) << startFailure.value_or("");
  EXPECT_TRUE(capture.Contains(Level::Info, "Initializing Definitions backend"));
  EXPECT_TRUE(capture.Contains(Level::Info, "Creating User Anonymously: " + backend->identifier()));
  EXPECT_TRUE(capture.Contains(
      Level::Info, "User signed in successfully: Guest (" + backend->User()->userId + ")"));
  auto config = std::make_shared<SampleConfig>();
  LoadOutcome outcome = Load(*config);
  EXPECT_TRUE(outcome.completed) << outcome.failure.value_or("");
  EXPECT_EQ(config->App_Version, "1.2.0");
  EXPECT_EQ(config->Build, 7);
}

TEST_F(DefinitionsBackendTest, AMissingNodeFailsWithItsPath) {
  Start(Embedded(R"({"Other": {}})"));
  SampleConfig config;
  LoadOutcome outcome = Load(config);
  // Comparing the optional itself also covers a load that completed: it leaves the optional empty,
  // which equals no text.
  EXPECT_EQ(outcome.failure, "Document Config not found.");
}

TEST_F(DefinitionsBackendTest, ANodeHoldingASingleValueBindsNothingAndCompletes) {
  Start(Embedded(R"({"Config": "just text"})"));
  SampleConfig config;
  // A value set beforehand tells "left alone" apart from "reset to the default".
  config.App_Version = "kept";
  EXPECT_TRUE(Load(config).completed);
  EXPECT_EQ(config.App_Version, "kept");
}

TEST_F(DefinitionsBackendTest, OneProviderPerDataType) {
  Start(Embedded(R"({"Config": {}})"));
  SampleConfig a, b;
  OtherConfig c;
  // Two objects of one type share a provider. OtherConfig adds no fields and derives from
  // SampleConfig, yet gets its own, so the lookup goes by the exact type.
  EXPECT_EQ(backend->GetDataProvider(a), backend->GetDataProvider(b));
  EXPECT_NE(backend->GetDataProvider(a), backend->GetDataProvider(c));
  auto* provider = dynamic_cast<DefinitionsDataProvider*>(backend->GetDataProvider(a).get());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->Backend(), backend);
  // Saving throws straight at the caller instead of reporting through the failure callback, which
  // is null here.
  EXPECT_THROW(provider->Save(a, nullptr, nullptr), std::logic_error);
}

TEST_F(DefinitionsBackendTest, BrokenDatabaseFileFailsStartUpWithTheReason) {
  // The JSON stops after the colon, so it cannot be parsed.
  Start(Embedded(R"({"Config": )"));
  ASSERT_TRUE(startFailure.has_value());
  EXPECT_NE(startFailure->find("Could not resolve all hosted service dependencies: "),
            std::string::npos);
  EXPECT_FALSE(host->IsInitialized());
}

TEST_F(DefinitionsBackendTest, ADataObjectGoneBeforeTheAnswerIsNotTouched) {
  Start(Embedded(R"({"Config": {"App_Version": "2"}})"));
  bool called = false;
  {
    // The block ends the object's life while the read is still open: no poll or step happens
    // between Load and the closing brace.
    auto config = std::make_shared<SampleConfig>();
    config->Load([&] { called = true; }, [&](const std::string&) { called = true; });
  }
  // A fixed number of rounds instead of RunUntil, because the expected result is that nothing
  // happens and there is no condition to wait for.
  for (int i = 0; i < 5; ++i) {
    platform::ServicePump::Of(world).Poll();
    world.Step();
  }
  EXPECT_FALSE(called);
}

// A REST database on loopback: sign-in, then node reads with the token.
class RestDefinitionsBackendTest : public DefinitionsBackendTest {
 protected:
  // The parameter swaps only the sign-in address, so a test can have sign-in refused while the
  // database address stays the same.
  std::shared_ptr<platform::HostedServices> Rest(const std::string& authPath = "/auth") {
    return std::make_shared<platform::RestHostedServices>(
        platform::RestEndpoints{server.DatabaseUrl(), server.Url(authPath)},
        platform::MainThreadQueue::Of(world), &platform::ServicePump::Of(world));
  }

  // As a member of the derived fixture, the server is destroyed before the base's members. That is
  // why the base releases the world in TearDown and does not leave it to its destructor.
  platform::testing::HostedDatabaseServer server{
      {{"Config", {{"App_Version", "3.1.4"}, {"Build", 12}}},
       {"WithNulls",
        {{"App_Version", nullptr},
         {"Build", 3},
         {"Nested", {{"gone", nullptr}, {"list", {{{"a", nullptr}, {"b", 2}}}}}}}}},
      {.idToken = "secret-token", .localId = "u-9", .displayName = ""},
      [](httplib::Server& s) {
        s.Post("/auth-broken", [](const httplib::Request&, httplib::Response& r) {
          r.status = 400;
          r.set_content(R"({"error":{"message":"ADMIN_ONLY_OPERATION"}})", "application/json");
        });
        // Answers with success but a body that is not JSON, so the failure must come from reading
        // the body and not from the status.
        s.Get("/db/Garbage.json", [](const httplib::Request&, httplib::Response& r) {
          r.set_content("<html>", "text/html");
        });
        s.Get("/db/Broken.json",
              [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
      }};
};

TEST_F(RestDefinitionsBackendTest, ReadsNodesWithTheSignInToken) {
  Start(Rest());
  ASSERT_TRUE(host->IsInitialized()) << startFailure.value_or("");
  EXPECT_TRUE(capture.Contains(Level::Info, "User signed in successfully:  (u-9)"));
  SampleConfig config;
  EXPECT_TRUE(Load(config).completed);
  EXPECT_EQ(config.App_Version, "3.1.4");
  EXPECT_EQ(config.Build, 12);
  // The token must not leak into the log. The capture has run since before the host was built, so
  // the sign-in and the node read are both covered.
  for (const auto& line : capture.lines())
    EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

// A hosted database stores no nulls: a member written as null is absent when the node is read,
// so binding never meets it; what binding met stays with the loaded object for the start-up check.
TEST_F(RestDefinitionsBackendTest, NullMembersComeBackAbsent) {
  Start(Rest());
  SampleConfig config;
  // Points this object at another node in place of its type's own "Config".
  config.setReference("WithNulls");
  ASSERT_TRUE(Load(config).completed);
  EXPECT_EQ(config.Build, 3);
  const std::vector<common::BindingProblem> expected{
      {"/Nested", "is not a field of SampleConfig and is ignored"}};
  // The whole list is compared: "/Nested" is its single entry, so App_Version, written as null,
  // raised no problem.
  EXPECT_EQ(config.loadReport().problems(), expected) << "no null reached the binding";
}

TEST_F(RestDefinitionsBackendTest, FailuresReachTheCallerAsText) {
  Start(Rest());
  struct Case {
    std::string reference, fragment;
  };
  // One case for each way a read can fail: no such node, an answer that cannot be parsed, and an
  // error status.
  for (const Case& c : std::vector<Case>{{"Missing", "Document Missing not found."},
                                         {"Garbage", "not JSON"},
                                         {"Broken", "HTTP 500"}}) {
    SampleConfig config;
    config.setReference(c.reference);
    LoadOutcome outcome = Load(config);
    // Must be fatal, since the next lines dereference the failure.
    ASSERT_TRUE(outcome.failure) << c.reference;
    EXPECT_NE(outcome.failure->find(c.fragment), std::string::npos) << *outcome.failure;
    EXPECT_EQ(outcome.failure->find("secret-token"), std::string::npos);
  }
}

TEST_F(RestDefinitionsBackendTest, ARefusedSignInFailsStartUp) {
  Start(Rest("/auth-broken"));
  ASSERT_TRUE(startFailure.has_value());
  EXPECT_NE(startFailure->find("Anonymous sign-in encountered an error: "), std::string::npos);
  // The error also travels through startFailure, yet it is to be logged exactly once.
  EXPECT_TRUE(capture.Count(Level::Error, "Anonymous sign-in encountered an error: ") == 1);
}

TEST_F(RestDefinitionsBackendTest, ARefusedConnectionFailsStartUp) {
  // Both endpoints lead to a port that refuses connections, so start-up has to end with the
  // transport's own reason in its text.
  platform::testing::RefusingPort refusing;
  Start(std::make_shared<platform::RestHostedServices>(
      platform::RestEndpoints{refusing.Url("/db"), refusing.Url("/auth")},
      platform::MainThreadQueue::Of(world), &platform::ServicePump::Of(world)));
  ASSERT_TRUE(startFailure.has_value());
  EXPECT_NE(startFailure->find("refused"), std::string::npos) << *startFailure;
}

}  // namespace
}  // namespace tw::game
