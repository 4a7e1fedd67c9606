// The sheet fetcher against a real HTTP server on loopback: the export address, failures that
// name their reason and keep the snapshot, binding the data object, and the data object made from
// its class name.
#include "common/remote_config/google_sheet_remote_config.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/data/field_binding.hpp"
#include "common/data/json_value.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "support/json_text.hpp"
#include "support/loopback_server.hpp"

namespace tw::common::remote_config_test {

// Fetches a sheet as CSV from a local HTTP server, parses it into a snapshot of text values and
// binds those to the typed fields of this data object. The server's handler records the request
// targets and answers from a state shared with the tests under a mutex. Fetch and Initialize
// report through callbacks, so the fixture pumps services and frames until one has come and then
// checks the counts. A failed fetch leaves the former snapshot in place, while a binding problem
// is only logged.
class SheetConfigData : public AbstractData {
 public:
  std::string title;
  int32_t lives = 0;
  float speed = 0;
  std::vector<std::string> tags;
  TW_DATA_FIELDS(SheetConfigData, AbstractData, title, lives, speed, tags)
};

TW_DATA_FIELDS_BINDING(SheetConfigData)

namespace {

using engine::log::Level;

constexpr const char* kSheetConfigDataName = "tw::common::remote_config_test::SheetConfigData";
// The first cell of a row is the key. One further cell gives a single value and several give a
// list, so tags becomes a, b, c; the quotes keep the comma inside the title.
constexpr const char* kConfigCsv = "title,\"Hello, world\"\nlives,3\nspeed,1.5\ntags,a,b,c\n";

// What the server answers next, and the request targets it saw (path and query as sent).
struct SheetServerState {
  // Guards the fields below, which the server's handler uses on its own thread while the test
  // reads and changes them.
  std::mutex mutex;
  int status = 200;
  std::string body = kConfigCsv;
  std::vector<std::string> targets;
};

// Counts reports instead of flagging them, so that a fetch that reports twice, or both succeeds
// and fails, shows up in the checks.
struct FetchOutcome {
  int completed = 0;
  std::vector<std::string> failures;
  bool done() const { return completed + failures.size() > 0; }
};

class GoogleSheetRemoteConfigTest : public ::testing::Test {
 protected:
  GoogleSheetRemoteConfigTest()
      : server([this](httplib::Server& routes, platform::testing::Gate&) {
          // Matches any path, so a wrongly built address is still recorded and shown by the test
          // instead of ending in a 404.
          routes.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(state.mutex);
            state.targets.push_back(request.target);
            response.status = state.status;
            response.set_content(state.body, "text/csv");
          });
        }) {
    config = &world.CreateObject("RemoteConfig").AddComponent<GoogleSheetRemoteConfig>();
    // The server is already running here, and its address is only known from then on.
    config->baseUrl = server.Url();
    config->documentId = "doc-1_A";
  }

  void Pump(const std::function<bool()>& done) {
    // Services are polled before the world steps in each round. A failed ASSERT leaves only this
    // function, so on a timeout Run goes on and returns an empty outcome, which the caller's own
    // checks then reject.
    ASSERT_TRUE(platform::testing::RunUntil(
        [this] {
          platform::ServicePump::Of(world).Poll();
          world.Step();
        },
        done));
  }

  // Runs `start` (a Fetch or an Initialize) and the frames until it reports.
  FetchOutcome Run(const std::function<void(std::function<void()>,
                                            std::function<void(const std::string&)>)>& start) {
    FetchOutcome outcome;
    // A start that fails at once has filled the outcome before Pump is reached, so such failures
    // need no special path.
    start([&outcome] { ++outcome.completed; },
          [&outcome](const std::string& error) { outcome.failures.push_back(error); });
    Pump([&outcome] { return outcome.done(); });
    // A few more frames: nothing reports twice.
    for (int i = 0; i < 3; ++i) world.Step();
    return outcome;
  }
  FetchOutcome Fetch() {
    return Run([this](auto done, auto failed) { config->Fetch(done, failed); });
  }
  FetchOutcome Initialize() {
    return Run([this](auto done, auto failed) { config->Initialize(done, failed); });
  }

  // Returns a copy made under the lock, so callers can compare it while the server goes on
  // serving.
  std::vector<std::string> Targets() {
    std::lock_guard lock(state.mutex);
    return state.targets;
  }
  // Holds for all later requests until it is called again, so it must come before the fetch it is
  // meant for.
  void Answer(int status, std::string body) {
    std::lock_guard lock(state.mutex);
    state.status = status;
    state.body = std::move(body);
  }

  engine::log::Capture log;
  // Declared before the server, whose handler uses it: it is built first and destroyed only after
  // the server is gone.
  SheetServerState state;
  platform::testing::LoopbackServer server;
  engine::World world;
  GoogleSheetRemoteConfig* config = nullptr;
};

TEST_F(GoogleSheetRemoteConfigTest, FetchesTheExportOfTheSheetAndParsesIt) {
  FetchOutcome outcome = Initialize();
  EXPECT_EQ(outcome.completed, 1);
  // The text after << is evaluated only when the check fails, and then there is a first failure to
  // show.
  EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  // The fixture sets no sheet id, so gid=0 comes from the component's default.
  EXPECT_EQ(Targets(), std::vector<std::string>{"/spreadsheets/d/doc-1_A/export?format=csv&gid=0"});
  ASSERT_TRUE(config->snapshot());
  // The snapshot keeps numbers as text, "3" and "1.5"; they are converted only when bound to a
  // data object.
  EXPECT_EQ(SnapshotToJson(*config->snapshot()),
            test_support::ParseJson(
                R"({"title":"Hello, world","lives":"3","speed":"1.5","tags":["a","b","c"]})"));
}

// The ids are escaped so that they cannot change the structure of the address: a slash becomes
// %2F, an ampersand %26, a space %20, and other letters their UTF-8 bytes. Trailing slashes of the
// base are dropped, and an empty sheet id leaves out the gid parameter altogether.
TEST_F(GoogleSheetRemoteConfigTest, TheAddressCarriesTheIdsEncodedAndTheGidOnlyWhenThereIsOne) {
  struct Case {
    std::string base, documentId, sheetId, target;
  };
  const std::vector<Case> cases = {
      {server.Url(), "doc", "123", "/spreadsheets/d/doc/export?format=csv&gid=123"},
      {server.Url(), "doc", "", "/spreadsheets/d/doc/export?format=csv"},
      {server.Url("/proxy//"), "doc", "0", "/proxy/spreadsheets/d/doc/export?format=csv&gid=0"},
      {server.Url(), "a/b?c&d#e f", "0&x=1",
       "/spreadsheets/d/a%2Fb%3Fc%26d%23e%20f/export?format=csv&gid=0%26x%3D1"},
      {server.Url(), "ключ", "7",
       "/spreadsheets/d/%D0%BA%D0%BB%D1%8E%D1%87/export?format=csv&gid=7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    config->baseUrl = c.base;
    config->documentId = c.documentId;
    config->sheetId = c.sheetId;
    // The list of targets grows over the whole test, so each case is judged by the one entry it
    // adds.
    size_t before = Targets().size();
    FetchOutcome outcome = Fetch();
    EXPECT_EQ(outcome.completed, 1);
    ASSERT_EQ(Targets().size(), before + 1);
    EXPECT_EQ(Targets().back(), c.target);
  }
}

TEST_F(GoogleSheetRemoteConfigTest, AnErrorStatusFailsNamingItAndKeepsThePreviousSnapshot) {
  ASSERT_EQ(Fetch().completed, 1);
  // A copy, since the component's own snapshot would otherwise be compared with itself.
  const Snapshot before = *config->snapshot();
  for (int status : {404, 500, 403}) {
    SCOPED_TRACE(status);
    // The body is valid CSV with another value for lives. If the status were ignored, the snapshot
    // would change and the comparison below would notice.
    Answer(status, "lives,99\n");
    FetchOutcome outcome = Fetch();
    EXPECT_EQ(outcome.completed, 0);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0],
              "HTTP " + std::to_string(status) + " from " +
                  server.Url("/spreadsheets/d/doc-1_A/export?format=csv&gid=0"));
    ASSERT_TRUE(config->snapshot());
    EXPECT_EQ(*config->snapshot(), before);
  }
}

TEST_F(GoogleSheetRemoteConfigTest, ATransportFailureFailsWithTheAddressAndNoSecret) {
  platform::testing::RefusingPort nobody;
  std::string base = nobody.Url();
  base.insert(base.find("//") + 2, "designer:s3cret-pass@");
  config->baseUrl = base;
  FetchOutcome outcome = Fetch();
  ASSERT_EQ(outcome.failures.size(), 1u);
  const std::string& error = outcome.failures[0];
  // rfind with position 0 can match only at the very start, so this checks the prefix.
  EXPECT_EQ(error.rfind("Request to ", 0), 0u) << error;
  EXPECT_NE(error.find("/spreadsheets/d/doc-1_A/export?format=csv&gid=0 failed: "),
            std::string::npos)
      << error;
  EXPECT_EQ(error.find("s3cret-pass"), std::string::npos) << error;
  EXPECT_FALSE(config->snapshot());
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("s3cret-pass"), std::string::npos);
}

TEST_F(GoogleSheetRemoteConfigTest, AnEmptyDocumentIdFailsAtOnceWithoutARequest) {
  config->documentId.clear();
  int completed = 0;
  std::vector<std::string> failures;
  // Called directly instead of through Run, so no frame passes before the next check: the failure
  // must arrive within the call itself.
  config->Fetch([&] { ++completed; }, [&](const std::string& e) { failures.push_back(e); });
  EXPECT_EQ(failures,
            std::vector<std::string>{"GoogleSheetRemoteConfig not initialized document id cannot "
                                     "be empty."});
  // Gives a second, delayed report the chance to appear before the counts are checked.
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_TRUE(Targets().empty());
}

TEST_F(GoogleSheetRemoteConfigTest, AnUnusableBaseAddressFailsNamingTheSetting) {
  // An empty address, a scheme other than HTTP, and one that already has a query, to which the
  // export path could not simply be appended.
  for (const char* base : {"", "ftp://sheets.example", "http://sheets.example/?key=1"}) {
    SCOPED_TRACE(base);
    config->baseUrl = base;
    FetchOutcome outcome = Fetch();
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("(sheet.base_url) is not usable: "), std::string::npos)
        << outcome.failures[0];
  }
  EXPECT_TRUE(Targets().empty());
}

// The data object is handed over before there is a snapshot and is filled when the fetch
// completes, with the text values converted to the types of its fields.
TEST_F(GoogleSheetRemoteConfigTest, AutoBindOnFetchBindsTheDataObject) {
  auto data = std::make_shared<SheetConfigData>();
  config->BindData(data);
  EXPECT_EQ(Fetch().completed, 1);
  EXPECT_EQ(data->title, "Hello, world");
  EXPECT_EQ(data->lives, 3);
  EXPECT_FLOAT_EQ(data->speed, 1.5f);
  EXPECT_EQ(data->tags, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(log.Texts(Level::Error).empty());
}

TEST_F(GoogleSheetRemoteConfigTest, WithoutAutoBindTheDataIsBoundOnlyWhenAsked) {
  config->autoBindOnFetch = false;
  auto data = std::make_shared<SheetConfigData>();
  config->BindData(data);
  EXPECT_EQ(Fetch().completed, 1);
  EXPECT_EQ(data->lives, 0);
  // A data object given after the fetch binds from the snapshot at once.
  auto later = std::make_shared<SheetConfigData>();
  // The switch governs only what a fetch does. Handing over an object binds it whenever a snapshot
  // exists, and the new object takes the place of the earlier one.
  config->BindData(later);
  EXPECT_EQ(later->lives, 3);
  EXPECT_EQ(config->data(), later);
}

TEST_F(GoogleSheetRemoteConfigTest, BindingProblemsAreLoggedAndDoNotFailTheFetch) {
  Answer(200, "lives,many\ntitle,ok\n");
  auto data = std::make_shared<SheetConfigData>();
  // A value that is neither the default 0 nor anything in the sheet, so keeping it proves the
  // field was left untouched. The failure is limited to that field: title is still bound.
  data->lives = 5;
  config->BindData(data);
  EXPECT_EQ(Fetch().completed, 1);
  EXPECT_EQ(data->lives, 5);
  EXPECT_EQ(data->title, "ok");
  EXPECT_EQ(log.Count(Level::Error, "at property lives"), 1);
}

TEST_F(GoogleSheetRemoteConfigTest, TheDataTypeCreatesTheDataObjectByClassName) {
  // The object is created from this name during Initialize and is bound by the same fetch.
  config->_dataType = kSheetConfigDataName;
  EXPECT_EQ(Initialize().completed, 1);
  auto* data = dynamic_cast<SheetConfigData*>(config->data().get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->lives, 3);
  EXPECT_EQ(data->tags.size(), 3u);
}

TEST_F(GoogleSheetRemoteConfigTest, ADataObjectGivenBeforeStartUpWinsOverTheDataType) {
  auto given = std::make_shared<SheetConfigData>();
  config->BindData(given);
  // This name would be logged as unregistered if it were looked up, so the empty error log shows
  // that the given object makes the lookup unnecessary.
  config->_dataType = "no::Such";
  EXPECT_EQ(Initialize().completed, 1);
  EXPECT_EQ(config->data(), given);
  EXPECT_TRUE(log.Texts(Level::Error).empty());
}

TEST_F(GoogleSheetRemoteConfigTest, ADataTypeThatIsNoDataClassIsLoggedAndTheFetchStillHappens) {
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{
           {"tw::common::remote_config_test::NoSuchData", "names no registered class"},
           {"SheetConfigData", "names no registered class"},  // the full name is needed
           {"tw::common::GoogleSheetRemoteConfig", "is not an AbstractData"},
           {"tw::common::AbstractData", "cannot be created without arguments"},
       }) {
    SCOPED_TRACE(c.name);
    // Removes the error of the previous case, since each one must log exactly one.
    log.Clear();
    // A new component for each case, so that no data object or snapshot is carried over from the
    // one before.
    auto& other = world.CreateObject("Other").AddComponent<GoogleSheetRemoteConfig>();
    other.baseUrl = server.Url();
    other.documentId = "doc";
    other._dataType = c.name;
    FetchOutcome outcome =
        Run([&other](auto done, auto failed) { other.Initialize(done, failed); });
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(other.data(), nullptr);
    ASSERT_TRUE(other.snapshot());
    // The four rows of the sheet. The configuration can still be read from the snapshot when there
    // is no object to bind it to.
    EXPECT_EQ(other.snapshot()->size(), 4u);
    std::vector<std::string> errors = log.Texts(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("_dataType \"") + c.name + "\" " + c.reason),
              std::string::npos)
        << errors[0];
  }
}

TEST_F(GoogleSheetRemoteConfigTest, AFetchWhileOneRunsFailsAndLeavesTheRunningOneAlone) {
  int completed = 0;
  std::vector<std::string> failures;
  config->Fetch([&] { ++completed; }, [&](const std::string& e) { failures.push_back(e); });
  int secondCompleted = 0;
  std::vector<std::string> secondFailures;
  config->Fetch([&] { ++secondCompleted; },
                [&](const std::string& e) { secondFailures.push_back(e); });
  // The refusal arrives within the call, before any frame has run, and goes only to the second
  // caller's callbacks.
  ASSERT_EQ(secondFailures.size(), 1u);
  EXPECT_NE(secondFailures[0].find("is still running"), std::string::npos);
  Pump([&] { return completed > 0 || !failures.empty(); });
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(secondCompleted, 0);
  // A single request reached the server, so the second call neither sent its own nor made the
  // first one start again.
  EXPECT_EQ(Targets().size(), 1u);
}

// Hooks in their slots: PreFetch before the request, OnFetchComplete after the parse.
class HookedSheetConfig : public GoogleSheetRemoteConfig {
 public:
  // Must be set before the first Fetch, because the hooks use it without a check for null.
  std::vector<std::string>* events = nullptr;

 protected:
  void PreFetch() override { events->push_back("pre-fetch"); }
  void OnFetchComplete() override {
    events->push_back(snapshot() ? "complete with snapshot" : "complete without snapshot");
    // The base is called after the note, so the event tells what was true on entry to the hook,
    // and the base's own work on completion still runs.
    GoogleSheetRemoteConfig::OnFetchComplete();
  }
};

TEST_F(GoogleSheetRemoteConfigTest, TheHooksRunBeforeTheRequestAndAfterTheParse) {
  std::vector<std::string> events;
  auto& hooked = world.CreateObject("Hooked").AddComponent<HookedSheetConfig>();
  hooked.events = &events;
  hooked.baseUrl = server.Url();
  hooked.documentId = "doc";
  FetchOutcome outcome = Run([&](auto done, auto failed) {
    hooked.Fetch(
        [&events, done] {
          events.push_back("onComplete");
          done();
        },
        failed);
    // Runs as soon as Fetch returns. Its place after "pre-fetch" in the list shows that the hook
    // ran inside the call, at a time when the server had not seen a request.
    events.push_back(Targets().empty() ? "no request yet" : "requested already");
  });
  EXPECT_EQ(outcome.completed, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"pre-fetch", "no request yet",
                                              "complete with snapshot", "onComplete"}));
}

}  // namespace
}  // namespace tw::common::remote_config_test
