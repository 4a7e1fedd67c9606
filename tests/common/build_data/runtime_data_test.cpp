// The build data asset: found in the build's generated folder, custom pairs and objects, a
// missing or broken asset, and the cache.
#include "common/build_data/runtime_data.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tw/build_info.hpp>

#include "common/data/field_binding.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "support/scratch_dir.hpp"

namespace tw::common::runtime_data_test {

namespace fs = std::filesystem;
using engine::log::Capture;
using engine::log::Level;

// Drives the static RuntimeData queries against one of two sources: the asset in the build's
// generated folder, or a RuntimeData.json that a test writes into its own scratch folder.
// SetResourceFolder picks the source, and the first query that needs the asset loads it. A good
// load is kept until InvalidateCachedData, while a failed one is tried again at the next query, so
// the order of writes and queries decides what each expectation sees. This type and OtherBuildData
// are the custom objects that the tests ask for by type.
class StoreBuild : public RuntimeDataObject {
 public:
  std::string storeUrl;
  int32_t minimumOs = 0;
  TW_DATA_FIELDS(StoreBuild, RuntimeDataObject, storeUrl, minimumOs)
};

TW_DATA_FIELDS_BINDING(StoreBuild)

class OtherBuildData : public RuntimeDataObject {
 public:
  TW_DATA_FIELDS(OtherBuildData, RuntimeDataObject)
};

TW_DATA_FIELDS_BINDING(OtherBuildData)

class RuntimeDataTest : public ::testing::Test {
 protected:
  // The folder setting is static and outlives the fixture, so without this a later test in the
  // same process would start with a folder that belongs to this one.
  void TearDown() override { RuntimeData::SetResourceFolder(tw::build::kGeneratedDir); }
  // Replaces the whole asset but leaves RuntimeData's cache alone: after a good load, new text is
  // seen only once the cache is invalidated.
  void WriteAsset(const std::string& json) {
    platform::WriteFileAtomically(folder_ / "RuntimeData.json", json);
  }

  platform::testing::ScratchDir scratch_;
  // Initialized from scratch_, so it must stay declared after it: members are initialized in the
  // order of their declaration.
  const fs::path& folder_ = scratch_.path();
  engine::World world_;  // holds the application state that BundleVersion reads
};

TEST_F(RuntimeDataTest, TheBuildWritesTheAssetThatIsFound) {
  RuntimeData::SetResourceFolder(tw::build::kGeneratedDir);
  EXPECT_EQ(RuntimeData::BuildNumber(), tw::build::kBuildNumber);
  EXPECT_FALSE(RuntimeData::ConfigKey().empty());
  EXPECT_EQ(RuntimeData::GetCustomData("version"), std::string(tw::build::kVersion));
  EXPECT_EQ(RuntimeData::GetCustomData("source_revision"), std::string(tw::build::kSourceRevision));
  // The asset exists but offers no object of this type, which gives null; only a missing or broken
  // asset throws.
  EXPECT_EQ(RuntimeData::GetRuntimeDataObject<StoreBuild>(), nullptr);
  EXPECT_EQ(RuntimeData::BundleVersion(), engine::Application::version());
}

TEST_F(RuntimeDataTest, AnswersFromTheAssetWithExactKeys) {
  // The pairs cover a repeated key, keys that differ only in case, an empty value and a value that
  // is a number. The object's minimumOs is the text "26", which field binding turns into the
  // integer 26.
  WriteAsset(R"({"ConfigKey": "staging", "BuildNumber": "42",
                 "CustomData": [{"key": "channel", "value": "beta"},
                                {"key": "Channel", "value": "other case"},
                                {"key": "channel", "value": "second"},
                                {"key": "empty", "value": ""},
                                {"key": "count", "value": 3}],
                 "CustomDataObject": {"class": "tw::common::runtime_data_test::StoreBuild",
                                      "fields": {"storeUrl": "https://store/app",
                                                 "minimumOs": "26"}}})");
  RuntimeData::SetResourceFolder(folder_);
  EXPECT_EQ(RuntimeData::ConfigKey(), "staging");
  EXPECT_EQ(RuntimeData::BuildNumber(), "42");
  EXPECT_EQ(RuntimeData::GetCustomData("channel"), "beta") << "the first pair wins";
  EXPECT_EQ(RuntimeData::GetCustomData("Channel"), "other case");
  EXPECT_EQ(RuntimeData::GetCustomData("CHANNEL"), std::nullopt);
  EXPECT_TRUE(RuntimeData::HasCustomData("empty"));
  // A pair's value may be a JSON number and comes back as its text, unlike BuildNumber, where a
  // number makes the whole asset unreadable.
  EXPECT_EQ(RuntimeData::GetCustomData("count"), "3");
  EXPECT_FALSE(RuntimeData::HasCustomData("missing"));
  auto store = RuntimeData::GetRuntimeDataObject<StoreBuild>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->storeUrl, "https://store/app");
  EXPECT_EQ(store->minimumOs, 26);
  // Asking for a type the object does not have gives null, while asking for its base class, as
  // below, finds it.
  EXPECT_EQ(RuntimeData::GetRuntimeDataObject<OtherBuildData>(), nullptr);
  EXPECT_NE(RuntimeData::GetRuntimeDataObject<RuntimeDataObject>(), nullptr);
}

TEST_F(RuntimeDataTest, AMissingAssetFailsEveryQueryButConfigKey) {
  RuntimeData::SetResourceFolder(folder_);
  EXPECT_EQ(RuntimeData::ConfigKey(), "");
  EXPECT_FALSE(RuntimeData::BundleVersion().empty());
  try {
    RuntimeData::BuildNumber();
    FAIL() << "BuildNumber must fail";
  } catch (const RuntimeDataMissing& error) {
    EXPECT_STREQ(error.what(), "Resource \"RuntimeData\" is missing!");
  }
  EXPECT_THROW(RuntimeData::HasCustomData("a"), RuntimeDataMissing);
  EXPECT_THROW(RuntimeData::GetCustomData("a"), RuntimeDataMissing);
  EXPECT_THROW(RuntimeData::GetRuntimeDataObject<StoreBuild>(), RuntimeDataMissing);

  // Nothing is invalidated before the next query, which shows that the failed lookups above left
  // no cached result.
  WriteAsset(R"({"BuildNumber": "7"})");
  EXPECT_EQ(RuntimeData::BuildNumber(), "7") << "a missing asset is looked for again";
  EXPECT_EQ(RuntimeData::ConfigKey(), "");
}

TEST_F(RuntimeDataTest, ABrokenAssetIsReportedAndCountsAsMissing) {
  RuntimeData::SetResourceFolder(folder_);
  Capture capture;
  // Each of the three broken assets is followed by exactly one query. As a failed load is not
  // cached, each query reads the file anew and logs one error, hence the three errors counted
  // below.
  WriteAsset(R"({"BuildNumber": 7})");
  EXPECT_THROW(RuntimeData::BuildNumber(), RuntimeDataMissing);
  WriteAsset("{not json");
  // ConfigKey hides the failure from its caller by answering with empty text, but the error is
  // still logged.
  EXPECT_EQ(RuntimeData::ConfigKey(), "");
  WriteAsset(R"({"CustomDataObject": {"class": "tw::common::runtime_data_test::Nope"}})");
  EXPECT_THROW(RuntimeData::HasCustomData("x"), RuntimeDataMissing);
  auto errors = capture.Texts(Level::Error);
  ASSERT_EQ(errors.size(), 3u);
  std::string file = (folder_ / "RuntimeData.json").string();
  EXPECT_EQ(errors[0], "Build data " + file +
                           " cannot be read: RuntimeData member BuildNumber: expected text, "
                           "found number");
  EXPECT_NE(errors[2].find("tw::common::runtime_data_test::Nope is not a creatable"),
            std::string::npos);
}

TEST_F(RuntimeDataTest, TheAssetIsCachedUntilInvalidated) {
  WriteAsset(R"({"BuildNumber": "1"})");
  RuntimeData::SetResourceFolder(folder_);
  // This query fills the cache. Without it the second write would be the first one read, and the
  // next expectation would see "2".
  EXPECT_EQ(RuntimeData::BuildNumber(), "1");
  WriteAsset(R"({"BuildNumber": "2"})");
  EXPECT_EQ(RuntimeData::BuildNumber(), "1");
  RuntimeData::InvalidateCachedData();
  EXPECT_EQ(RuntimeData::BuildNumber(), "2");
}

}  // namespace tw::common::runtime_data_test
