// The embedded hosted services against database files in a temporary folder.
#include "platform/database/embedded_services.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/log.hpp"
#include "platform/database/node_snapshot.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"

namespace tw::platform {
namespace {

using Json = nlohmann::ordered_json;

// The tests write JSON text to a scratch file, build the services over it and compare what reads,
// dependency checks and sign-ins report. Answers come only through the shared queue_, so a request
// needs a Pump before its result can be looked at; Read and Check bundle the two steps. The
// parameterized suite sends broken files through the same helpers and expects the check and a
// following read to name the same problem. Further tests destroy the services early to see which
// completions still arrive.
constexpr std::string_view kDatabase = R"({
  "Config": {"App_Version": "1.2.0", "Zeta": 1, "Alpha": 2},
  "tw1-doc": {
    "Gameplans": [{"def_id": 7, "rows": 3}, {"def_id": 8, "rows": 4}],
    "Constants": {"start gold": 50}
  },
  "Empty": null,
  "Scalar": 42
})";

class EmbeddedServicesTest : public ::testing::Test {
 protected:
  // The file name is fixed, so a second call in one test replaces the earlier database. Tests that
  // loop over several contents rely on that.
  std::filesystem::path WriteDatabase(std::string_view content) {
    return dir_.Write("database.json", content);
  }

  std::unique_ptr<EmbeddedHostedServices> Services(std::string_view content = kDatabase) {
    return std::make_unique<EmbeddedHostedServices>(WriteDatabase(content), "device-42", queue_);
  }

  // Starts the read and pumps at once, because the callback writes into a local that must still
  // exist when it runs. EXPECT_TRUE does not end the function, so an undelivered read comes back
  // as a failed result instead of an access to an empty optional.
  ReadResult Read(HostedServices& services, const std::string& path) {
    std::optional<ReadResult> result;
    services.DefaultDatabase()->GetReference(path).GetValueOnce(
        [&](const ReadResult& r) { result = r; });
    queue_.Pump();
    EXPECT_TRUE(result.has_value()) << path;
    // The node's JSON in `value`, whether the database shared its parsed node or copied it.
    if (result) result->snapshot.value = result->snapshot.Json();
    return result.value_or(ReadResult::Failed("never delivered"));
  }

  // An undelivered check turns into Invalid with "never delivered", which fails callers that
  // expect an available state or look for a specific detail.
  DependencyStatus Check(HostedServices& services) {
    std::optional<DependencyStatus> status;
    services.CheckAndFixDependencies([&](const DependencyStatus& s) { status = s; });
    queue_.Pump();
    return status.value_or(DependencyStatus{DependencyState::Invalid, "never delivered"});
  }

  testing::ScratchDir dir_;
  MainThreadQueue queue_;
};

// The keys of Config are deliberately out of alphabetical order: a sorting JSON object would give
// Alpha, App_Version, Zeta. The ordered_json type keeps the order of insertion, so the comparison
// really tests file order.
TEST_F(EmbeddedServicesTest, ReadsARootNodeWithItsChildrenInFileOrder) {
  auto services = Services();
  ReadResult result = Read(*services, "Config");
  ASSERT_FALSE(result.failed) << result.error;
  EXPECT_TRUE(result.snapshot.exists);
  std::vector<std::string> keys;
  for (const auto& [key, value] : result.snapshot.value.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"App_Version", "Zeta", "Alpha"}));
  EXPECT_EQ(result.snapshot.value["App_Version"], "1.2.0");
}

TEST_F(EmbeddedServicesTest, WalksNestedPathsThroughObjectsAndLists) {
  auto services = Services();
  struct Case {
    std::string path;
    Json expected;
  };
  // A list is walked by zero-based index, so Gameplans/1 is the entry with def_id 8 and its rows
  // value is 4. The second case shows that leading, doubled and trailing slashes add no empty keys
  // to the path.
  std::vector<Case> cases = {
      {"tw1-doc/Gameplans/1/rows", 4},
      {"/tw1-doc//Constants/", test_support::ParseJson(R"({"start gold": 50})")},
      {"tw1-doc/Constants/start gold", 50},
      {"Scalar", 42},
  };
  for (const auto& c : cases) {
    ReadResult result = Read(*services, c.path);
    EXPECT_FALSE(result.failed) << c.path << ": " << result.error;
    EXPECT_TRUE(result.snapshot.exists) << c.path;
    EXPECT_EQ(result.snapshot.value, c.expected) << c.path;
  }
  // An empty path reads the whole root. Its size is 4 because the member holding null still counts
  // there, although reading "Empty" by its own path reports a node that does not exist.
  ReadResult root = Read(*services, "");
  EXPECT_EQ(root.snapshot.value.size(), 4u);
}

TEST_F(EmbeddedServicesTest, MissingOrNullNodesReadAsNotExisting) {
  auto services = Services();
  // The paths cover an absent root key, an absent child, a stored null, a step below a number, and
  // list indexes that are past the end (2 in a list of two), negative or not numeric. Absence is a
  // normal answer, so failed stays false for these.
  for (std::string path : {"Nowhere", "Config/Nowhere", "Empty", "Scalar/below",
                           "tw1-doc/Gameplans/2", "tw1-doc/Gameplans/-1", "tw1-doc/Gameplans/x"}) {
    ReadResult result = Read(*services, path);
    EXPECT_FALSE(result.failed) << path << ": " << result.error;
    EXPECT_FALSE(result.snapshot.exists) << path;
    EXPECT_TRUE(result.snapshot.value.is_null()) << path;
  }
}

TEST_F(EmbeddedServicesTest, InvalidPathFailsThroughTheQueue) {
  auto services = Services();
  // A dot is not allowed in a key, so this path is rejected rather than read as missing. The
  // rejection still goes through the callback, which lets callers handle it in the same place as
  // other read failures.
  ReadResult result = Read(*services, "Config/App.Version");
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.error,
            "Invalid database path \"Config/App.Version\": key \"App.Version\" contains '.'");
}

TEST_F(EmbeddedServicesTest, EveryCompletionArrivesOnlyAtThePumpInCallOrder) {
  auto services = Services();
  std::vector<std::string> heard;
  services->CheckAndFixDependencies([&](const DependencyStatus&) { heard.push_back("check"); });
  services->SignInAnonymously([&](const SignInResult&) { heard.push_back("sign-in"); });
  services->DefaultDatabase()->GetReference("Config").GetValueOnce(
      [&](const ReadResult&) { heard.push_back("read"); });
  // Nothing may run inside the calls themselves, and the signed-in user must not show up before
  // the sign-in completion is due. The single Pump then delivers three completions in the order
  // they were requested, although they come from different operations.
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(services->currentUser().has_value());
  EXPECT_EQ(queue_.Pump(), 3u);
  EXPECT_EQ(heard, (std::vector<std::string>{"check", "sign-in", "read"}));
}

// The user id is the device identifier handed to the constructor, here "device-42". The same id
// must then be visible through currentUser.
TEST_F(EmbeddedServicesTest, SignsInALocalGuestNamedAfterTheDevice) {
  auto services = Services();
  std::optional<SignInResult> result;
  services->SignInAnonymously([&](const SignInResult& r) { result = r; });
  queue_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->outcome, SignInResult::Outcome::SignedIn);
  EXPECT_EQ(result->user.displayName, "Guest");
  EXPECT_EQ(result->user.userId, "device-42");
  ASSERT_TRUE(services->currentUser().has_value());
  EXPECT_EQ(services->currentUser()->userId, "device-42");
}

TEST_F(EmbeddedServicesTest, SignInWithoutADeviceIdentifierFails) {
  // Built directly because the Services helper passes a fixed device identifier. With an empty one
  // there is no id to give the guest, so the outcome is Failed with a text and no current user is
  // left behind.
  EmbeddedHostedServices services(WriteDatabase(kDatabase), "", queue_);
  std::optional<SignInResult> result;
  services.SignInAnonymously([&](const SignInResult& r) { result = r; });
  queue_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->outcome, SignInResult::Outcome::Failed);
  EXPECT_FALSE(result->error.empty());
  EXPECT_FALSE(services.currentUser().has_value());
}

TEST_F(EmbeddedServicesTest, FileIsReadLazilyAndOnlyOnce) {
  std::filesystem::path file = dir_.path() / "later.json";
  EmbeddedHostedServices services(file, "device-42", queue_);
  // Created after construction: nothing has been read yet.
  dir_.Write("later.json", R"({"Config": {"App_Version": "1.0"}})");
  // This check triggers the first read of the file, and the parsed content is kept. The rewrite to
  // 2.0 below therefore goes unnoticed and the later read still answers 1.0.
  EXPECT_TRUE(Check(services).available());
  dir_.Write("later.json", R"({"Config": {"App_Version": "2.0"}})");
  EXPECT_EQ(Read(services, "Config/App_Version").snapshot.value, "1.0");
}

// Files the fast parser leaves to the JSON library, which accepts them: they load all the same,
// with the library's values.
TEST_F(EmbeddedServicesTest, FilesOnlyTheJsonLibraryTakesLoadWithItsValues) {
  // The first text begins with a UTF-8 byte order mark, which must not change the value read. The
  // second holds an integer too large for 64 bits, so the expected value is parsed by the same
  // library to get the same number representation.
  const std::pair<std::string, Json> cases[] = {
      {"\xEF\xBB\xBF{\"Config\": {\"a\": 1}}", Json::parse(R"({"a": 1})")},
      {R"({"Config": {"big": 123456789012345678901234567890}})",
       Json::parse(R"({"big": 123456789012345678901234567890})")},
  };
  for (const auto& [text, expected] : cases) {
    auto services = Services(text);
    EXPECT_TRUE(Check(*services).available()) << text;
    ReadResult result = Read(*services, "Config");
    EXPECT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.snapshot.value, expected) << text;
  }
}

TEST_F(EmbeddedServicesTest, NestingOfExactlyTheLimitLoads) {
  // The root object is one level, so the value holds 255.
  auto services = Services("{\"Config\": " + std::string(255, '[') + std::string(255, ']') + "}");
  EXPECT_TRUE(Check(*services).available());
  EXPECT_TRUE(Read(*services, "Config").snapshot.exists);
}

// The name becomes the test's suffix, so it must be unique and made of characters googletest
// accepts. The detailFragment must occur both in the check's detail and in the error of the read.
struct BrokenFileCase {
  std::string name;
  std::optional<std::string> content;  // none: the file does not exist
  DependencyState state;
  std::string detailFragment;
};

// Deriving from the fixture as well as WithParamInterface gives the parameterized test the scratch
// folder, the queue and the helpers.
class EmbeddedBrokenFileTest : public EmbeddedServicesTest,
                               public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(EmbeddedBrokenFileTest, DependencyCheckAndReadsReportTheProblemWithTheFileName) {
  const auto& param = GetParam();
  // The path is spelled out because the Missing case writes no file. It must match the name
  // WriteDatabase uses, or every case would look like a missing file.
  std::filesystem::path file = dir_.path() / "database.json";
  if (param.content) WriteDatabase(*param.content);
  EmbeddedHostedServices services(file, "device-42", queue_);
  DependencyStatus status = Check(services);
  EXPECT_EQ(status.state, param.state) << status.Describe();
  EXPECT_NE(status.detail.find(file.string()), std::string::npos) << status.detail;
  EXPECT_NE(status.detail.find(param.detailFragment), std::string::npos) << status.detail;

  ReadResult result = Read(services, "Config");
  EXPECT_TRUE(result.failed);
  EXPECT_NE(result.error.find("Database file \"" + file.string() + "\""), std::string::npos)
      << result.error;
  EXPECT_NE(result.error.find(param.detailFragment), std::string::npos) << result.error;
}

// Gives depth + 1 levels, since the root object counts as one. A depth of 256 thus makes 257
// levels; the text before the first bracket is 11 characters long, so the bracket that exceeds the
// limit is at column 11 + 256 = 267.
std::string DeeplyNested(int depth) {
  return "{\"Config\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Positions count from 1: in Malformed the brace after the trailing comma is column 20, and in
// TwoObjects the second object opens at column 16. NulAndGarbageAfterTheObject needs its explicit
// length of 23 (14 characters, a newline, the NUL and 7 letters), because a string built from the
// bare literal would end at the NUL and be valid JSON. In InvalidUtf8 the byte C3 calls for a
// continuation byte, which 28 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedBrokenFileTest,
    ::testing::Values(
        BrokenFileCase{"Missing", std::nullopt, DependencyState::Missing, "not found"},
        BrokenFileCase{"Malformed", "{\"Config\": {\"a\": 1,}}", DependencyState::Invalid,
                       "is not valid JSON: parse error at line 1, column 20"},
        BrokenFileCase{"Empty", "", DependencyState::Invalid, "is not valid JSON"},
        BrokenFileCase{"RootIsAList", "[1, 2]", DependencyState::Invalid,
                       "must hold an object at its root, not array"},
        BrokenFileCase{"DeeplyNested", DeeplyNested(100000), DependencyState::Invalid,
                       "nesting goes deeper than 256 levels"},
        BrokenFileCase{"OneLevelTooDeep", DeeplyNested(256), DependencyState::Invalid,
                       "nesting goes deeper than 256 levels at line 1, column 267"},
        BrokenFileCase{"NumberBeyondADouble", "{\"Config\": {\"a\": 1e400}}",
                       DependencyState::Invalid,
                       "is not valid JSON: number overflow parsing '1e400'"},
        BrokenFileCase{"NulAndGarbageAfterTheObject",
                       std::string("{\"Config\": {}}\n\0garbage", 23), DependencyState::Invalid,
                       "a NUL byte at line 2, column 1 is not JSON text"},
        BrokenFileCase{"TwoObjects", "{\"Config\": {}} {}", DependencyState::Invalid,
                       "is not valid JSON: parse error at line 1, column 16"},
        BrokenFileCase{"InvalidUtf8", "{\"Config\": {\"a\": \"\xc3\x28\"}}",
                       DependencyState::Invalid, "is not valid JSON: parse error"}),
    [](const auto& test) { return test.param.name; });

// The path exists but cannot be read as a file, so the state must differ from both Missing and
// Invalid.
TEST_F(EmbeddedServicesTest, FolderInsteadOfAFileIsUnreadable) {
  std::filesystem::create_directories(dir_.path() / "folder.json");
  EmbeddedHostedServices services(dir_.path() / "folder.json", "device-42", queue_);
  EXPECT_EQ(Check(services).state, DependencyState::Unreadable);
}

TEST_F(EmbeddedServicesTest, CompletionsOfDestroyedServicesAreDropped) {
  auto services = Services();
  bool heard = false;
  services->CheckAndFixDependencies([&](const DependencyStatus&) { heard = true; });
  services->SignInAnonymously([&](const SignInResult&) { heard = true; });
  // Both completions are still waiting in the queue, which outlives the services. Pumping
  // afterwards must not call back on behalf of an object that is gone.
  services.reset();
  queue_.Pump();
  EXPECT_FALSE(heard);
}

TEST_F(EmbeddedServicesTest, ReferenceKeepsItsDatabaseUsableAfterTheServicesAreGone) {
  auto services = Services();
  DatabaseReference reference = services->DefaultDatabase()->GetReference("Config");
  // No read has happened yet, so the reference alone must keep the database alive long enough to
  // load the file. Unlike the services' own completions, a read made through it is still
  // delivered.
  services.reset();
  std::optional<ReadResult> result;
  reference.GetValueOnce([&](const ReadResult& r) { result = r; });
  queue_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->snapshot.exists);
}

TEST_F(EmbeddedServicesTest, KeepSyncedAndPersistenceAreRecordedOnTheDatabase) {
  engine::log::Capture capture;
  auto services = Services();
  auto database = services->DefaultDatabase();
  EXPECT_EQ(database, services->DefaultDatabase());
  database->SetPersistenceEnabled(false);
  EXPECT_EQ(capture.lines().size(), 0u);
  // The slashes are dropped before the path is recorded, so "/Config/" and "Config" name the same
  // entry and the second reference can switch it off again.
  database->GetReference("/Config/").KeepSynced(true);
  EXPECT_TRUE(database->IsKeptSynced("Config"));
  database->GetReference("Config").KeepSynced(false);
  EXPECT_FALSE(database->IsKeptSynced("Config"));
  // Turning persistence on is refused: the flag stays false and one warning is logged. Turning it
  // off earlier matched the actual behaviour and logged nothing.
  database->SetPersistenceEnabled(true);
  EXPECT_FALSE(database->persistenceEnabled());
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "keeps no offline copy"), 1);
}

}  // namespace
}  // namespace tw::platform
