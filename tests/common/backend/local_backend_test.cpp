// The local backend with a real host and real store files in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/app/app_controller.hpp"
#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "common/backend/local_data_provider.hpp"
#include "common/backend/reference_path.hpp"
#include "common/data/field_binding.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "support/json_text.hpp"
#include "support/scratch_dir.hpp"

namespace tw::common::local_backend_test {

namespace fs = std::filesystem;
using engine::log::Capture;
using engine::log::Level;

// Saves and loads data objects through a backend that keeps them all in one store file, inside a
// scratch folder made for each test. An object is stored under its reference, which comes from the
// object itself or from its class, and the call reaches the backend through the host in the
// current world. A restart is played by ending the world and building another over the same
// folder, so only what reached the disk survives. Outcome shows which callbacks ran, and the log
// capture shows what was reported besides.
class Config : public AbstractRemoteData {
 public:
  std::string App_Version = "0.0.0";
  TW_DATA_FIELDS(Config, AbstractRemoteData, App_Version)
  TW_REFERENCE_PATH(Config, "Config")
};

TW_DATA_FIELDS_BINDING(Config)

// Declares no path of its own, and the base's is not inherited.
class DerivedConfig : public Config {
 public:
  TW_DATA_FIELDS(DerivedConfig, Config)
};

TW_DATA_FIELDS_BINDING(DerivedConfig)

class ItemSave : public AbstractData {
 public:
  int32_t defId = 0;
  int32_t level = 0;
  TW_DATA_FIELDS(ItemSave, AbstractData, defId, level)
};

TW_DATA_FIELDS_BINDING(ItemSave)

class ProgressSave : public AbstractRemoteData {
 public:
  // The fields cover the kinds of value the round trip compares: an integer, a float, text and a
  // list of shared nested objects.
  int32_t stage = 1;
  float speed = 1.0f;
  std::string gold = "0";
  std::vector<std::shared_ptr<ItemSave>> items;
  TW_DATA_FIELDS(ProgressSave, AbstractRemoteData, stage, speed, gold, items)
  TW_REFERENCE_PATH(ProgressSave, "game_save")
};

TW_DATA_FIELDS_BINDING(ProgressSave)

class Unlabelled : public AbstractRemoteData {
 public:
  // With no path declared, the reference is blank unless the object or ReferencePath supplies one.
  int32_t x = 0;
  TW_DATA_FIELDS(Unlabelled, AbstractRemoteData, x)
};

TW_DATA_FIELDS_BINDING(Unlabelled)

// Another backend that registers first, as the definitions backend may.
class OtherBackend : public AbstractBackendManager {
 public:
  // Hands out no provider, so a save sent to this backend could not reach the store file.
  std::shared_ptr<IDataProvider> GetDataProvider(AbstractRemoteData&) override { return nullptr; }

 protected:
  // Reports at once, so start-up does not wait for this backend.
  void InitializeInternal() override { _onInitialized(); }
};

// Records which callback ran.
struct Outcome {
  int completed = 0;
  std::vector<std::string> failures;
  CompleteCallback Complete() {
    // The callback points back to this Outcome, which therefore has to outlive the save or load it
    // is given to.
    return [this] { ++completed; };
  }
  FailedCallback Failed() {
    return [this](const std::string& e) { failures.push_back(e); };
  }
};

class LocalBackendTest : public ::testing::Test {
 protected:
  void TearDown() override { world_.reset(); }

  // A fresh run of the application: the old world ends first, and the new one keeps its files in
  // the test's folder.
  void NewWorld() {
    // The old world ends before the next one exists, so the two never overlap. The data path is
    // part of a world's own state and has to be set again after each new world.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    engine::Application::SetPersistentDataPath(folder_);
  }

  // A fresh start of the application: new world, host and backend, initialised.
  LocalBackendManager& Start(DataFormat format = DataFormat::Binary, bool withOther = false) {
    NewWorld();
    LocalBackendManager* backend = nullptr;
    {
      // The host, its backends and the chosen format are put together in one build scope, before
      // any frame runs.
      engine::World::BuildScope scope(*world_);
      auto& host = world_->CreateObject("App");
      host.AddComponent<AppController>();
      // Added before the local backend, so that it is the one a lookup through the host finds
      // first.
      if (withOther) host.CreateChild("Other").AddComponent<OtherBackend>();
      backend = &host.CreateChild("Local").AddComponent<LocalBackendManager>();
      backend->serializationFormat = format;
    }
    // Initialisation takes frames; four are enough for this host, which the check below confirms.
    for (int i = 0; i < 4; ++i) world_->Step();
    EXPECT_TRUE(AppController::instance()->IsInitialized());
    return *backend;
  }

  // The backend adds the ".data" ending itself: a filePath of "blocker/store" becomes "store.data"
  // in the folder "blocker".
  fs::path StoreFile() const { return folder_ / "LocalBackendManager.data"; }

  platform::testing::ScratchDir scratch_;
  // Refers into scratch_, so scratch_ has to be declared first. world_ comes last and is therefore
  // destroyed before the folder.
  const fs::path& folder_ = scratch_.path();
  std::unique_ptr<engine::World> world_;
};

TEST_F(LocalBackendTest, FirstStartWithoutAStoreFileIsEmpty) {
  LocalBackendManager& backend = Start();
  EXPECT_TRUE(backend.localDatabase().empty());
  // Starting only reads; the file first appears with a save.
  EXPECT_FALSE(fs::exists(StoreFile()));
  EXPECT_EQ(backend.StoreFilePath(), StoreFile());
  EXPECT_EQ(backend.identifier(), engine::Application::DeviceIdentifier());
  EXPECT_EQ(backend.loginTime(), 0.0);
}

class LocalStoreRoundTrip : public LocalBackendTest,
                            public ::testing::WithParamInterface<DataFormat> {};

TEST_P(LocalStoreRoundTrip, TwoObjectsOfDifferentClassesComeBack) {
  Start(GetParam());
  auto config = std::make_shared<Config>();
  config->App_Version = "1.2.3";
  auto progress = std::make_shared<ProgressSave>();
  progress->stage = 7;
  // 0.1 has no exact binary form, and the loaded value is compared for equality, so both file
  // forms have to keep the float's full precision.
  progress->speed = 0.1f;
  // Thirty digits do not fit a 64-bit integer, so the value has to stay text all the way.
  progress->gold = "123456789012345678901234567890";
  auto item = std::make_shared<ItemSave>();
  item->defId = 4;
  item->level = 9;
  progress->items = {item};
  Outcome outcome;
  Capture capture;
  config->Save(outcome.Complete(), outcome.Failed());
  progress->Save(outcome.Complete(), outcome.Failed());
  EXPECT_EQ(outcome.completed, 2);
  EXPECT_TRUE(outcome.failures.empty());
  // Each save writes the store file and logs its path once, so two saves give two lines.
  EXPECT_EQ(capture.Count(Level::Info, StoreFile().string()), 2);

  // The new backend starts with a database of its own, so whatever it holds now was read from the
  // file.
  LocalBackendManager& restarted = Start(GetParam());
  ASSERT_EQ(restarted.localDatabase().size(), 2u);
  // Entries come back as their concrete classes, not as the common base, which is why the file
  // records a class name for each one.
  EXPECT_NE(dynamic_cast<Config*>(restarted.localDatabase().At("Config").data.get()), nullptr);
  EXPECT_NE(dynamic_cast<ProgressSave*>(restarted.localDatabase().At("game_save").data.get()),
            nullptr);

  // The fresh objects start with defaults unlike the saved values, such as stage 1 against 7, so a
  // load that did nothing would fail the checks.
  Config loadedConfig;
  ProgressSave loaded;
  loadedConfig.Load(outcome.Complete(), outcome.Failed());
  loaded.Load(outcome.Complete(), outcome.Failed());
  // The same Outcome counted the two saves before the restart, so two loads bring it to 4.
  EXPECT_EQ(outcome.completed, 4);
  EXPECT_EQ(loadedConfig.App_Version, "1.2.3");
  EXPECT_EQ(loaded.stage, 7);
  EXPECT_EQ(loaded.speed, 0.1f);
  EXPECT_EQ(loaded.gold, progress->gold);
  ASSERT_EQ(loaded.items.size(), 1u);
  EXPECT_EQ(loaded.items[0]->defId, 4);
  EXPECT_EQ(loaded.items[0]->level, 9);
}

INSTANTIATE_TEST_SUITE_P(Forms, LocalStoreRoundTrip,
                         ::testing::Values(DataFormat::Binary, DataFormat::JSON),
                         [](const auto& param) {
                           return std::string(DataFormatName(param.param));
                         });

TEST_F(LocalBackendTest, SavingOneObjectWritesTheOthersCurrentStateToo) {
  Start(DataFormat::JSON);
  auto config = std::make_shared<Config>();
  auto progress = std::make_shared<ProgressSave>();
  config->Save(nullptr, nullptr);
  // Config is not saved again after this change. The store shares the object with its owner, so
  // the next save of any entry writes its current state.
  config->App_Version = "changed after saving";
  progress->Save(nullptr, nullptr);
  auto file = test_support::ParseUnorderedJson(platform::ReadWholeFile(StoreFile()));
  EXPECT_EQ(file["entries"]["Config"]["fields"]["App_Version"], "changed after saving");
  EXPECT_EQ(file["entries"]["game_save"]["class"], "tw::common::local_backend_test::ProgressSave");
}

TEST_F(LocalBackendTest, AnObjectNotSharedIsStoredAsACopyOfItsStateAtTheSave) {
  Start(DataFormat::JSON);
  {
    // No shared pointer owns this object, so the store cannot hold on to it and keeps a copy
    // instead. Neither the later change nor the end of the block affects what is stored.
    Config onTheStack;
    onTheStack.App_Version = "as saved";
    onTheStack.Save(nullptr, nullptr);
    onTheStack.App_Version = "later";
  }
  ProgressSave progress;
  // Saving a second object rewrites the whole store after the first object is gone, so the Config
  // entry can only come from the copy.
  progress.Save(nullptr, nullptr);
  Config loaded;
  loaded.Load(nullptr, nullptr);
  EXPECT_EQ(loaded.App_Version, "as saved");
}

TEST_F(LocalBackendTest, ACorruptStoreIsKeptAsideAndTheStoreStartsEmpty) {
  // The bad file has to be there before Start, because the store is read during initialisation.
  platform::WriteFileAtomically(StoreFile(), "definitely not a store");
  Capture capture;
  LocalBackendManager& backend = Start(DataFormat::Binary);
  EXPECT_TRUE(backend.localDatabase().empty());
  EXPECT_FALSE(fs::exists(StoreFile()));
  std::vector<fs::path> aside;
  // The ending after "corrupt-" is not fixed, so the file is searched for by its prefix.
  for (const auto& entry : fs::directory_iterator(folder_))
    if (entry.path().filename().string().starts_with("LocalBackendManager.data.corrupt-"))
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(platform::ReadWholeFile(aside[0]), "definitely not a store");
  auto errors = capture.Texts(Level::Error);
  ASSERT_EQ(errors.size(), 1u);
  // One error names both the store file and the place its contents were moved to.
  EXPECT_NE(errors[0].find(StoreFile().string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

  Config config;
  // Setting the file aside leaves the store usable: the next save creates a new one.
  config.Save(nullptr, nullptr);
  EXPECT_TRUE(fs::exists(StoreFile()));
}

TEST_F(LocalBackendTest, AStoreInTheOtherFormIsStillRead) {
  Start(DataFormat::JSON);
  Config config;
  config.App_Version = "2.0";
  config.Save(nullptr, nullptr);
  // Created after the first start and save, so it sees only what the second start logs.
  Capture capture;
  // The configured format does not limit what can be read; the JSON file is recognised for what it
  // is and noted in the log.
  Start(DataFormat::Binary);
  Config loaded;
  loaded.Load(nullptr, nullptr);
  EXPECT_EQ(loaded.App_Version, "2.0");
  EXPECT_EQ(capture.Count(Level::Info, "is in the JSON form"), 1);
}

TEST_F(LocalBackendTest, AnEntryThatCannotBeReadIsKeptAsStored) {
  // The entry names a class that is not registered, so it cannot be turned into an object.
  std::string stored =
      R"({"version":1,"entries":{"retired":{"class":"tw::gone::OldSave","fields":{"a":1}}}})";
  platform::WriteFileAtomically(StoreFile(), stored);
  Capture capture;
  Start(DataFormat::JSON);
  EXPECT_EQ(capture.Count(Level::Error, "unknown data class tw::gone::OldSave"), 1);
  Config config;
  // Rewrites the whole file, which would lose the unreadable entry if the store had dropped it at
  // start-up.
  config.Save(nullptr, nullptr);
  auto file = test_support::ParseJson(platform::ReadWholeFile(StoreFile()));
  // Compared as text, so the class name, the fields and their order must all have come through
  // unchanged.
  EXPECT_EQ(file["entries"]["retired"].dump(), R"({"class":"tw::gone::OldSave","fields":{"a":1}})");
  Unlabelled probe;
  // Points an object of a known class at the unreadable entry. The load still counts as completed
  // and leaves a warning.
  probe.setReference("retired");
  Outcome outcome;
  probe.Load(outcome.Complete(), outcome.Failed());
  EXPECT_EQ(outcome.completed, 1);
  EXPECT_EQ(capture.Count(Level::Warning, "The local store cannot read \"retired\""), 1);
}

TEST_F(LocalBackendTest, NoReferencePathWarnsAndCallsNeitherCallback) {
  Start();
  Unlabelled unlabelled;
  DerivedConfig derived;
  Outcome outcome;
  Capture capture;
  unlabelled.Save(outcome.Complete(), outcome.Failed());
  // DerivedConfig inherits from a class that has a path, yet gets the same warning as a class
  // without one.
  derived.Load(outcome.Complete(), outcome.Failed());
  // Without a reference the call stops before it reaches the store. The warning is the only sign
  // of it, so a caller must not count on one of the callbacks running.
  EXPECT_EQ(outcome.completed, 0);
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_TRUE(capture.Contains(Level::Warning, "No reference path set for remote data Unlabelled"));
  EXPECT_TRUE(
      capture.Contains(Level::Warning, "No reference path set for remote data DerivedConfig"));
  EXPECT_FALSE(fs::exists(StoreFile()));
}

TEST_F(LocalBackendTest, NoBackendWarnsAndCallsNeitherCallback) {
  NewWorld();
  {
    engine::World::BuildScope scope(*world_);
    // The host is given no backend at all, so the save has nowhere to go.
    world_->CreateObject("App").AddComponent<AppController>();
  }
  world_->Step();
  Config config;
  Outcome outcome;
  Capture capture;
  config.Save(outcome.Complete(), outcome.Failed());
  EXPECT_EQ(outcome.completed, 0);
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_TRUE(capture.Contains(Level::Warning,
                               "Config:AbstractRemoteData needs backend manager extension added."));
}

TEST_F(LocalBackendTest, AnExplicitReferenceWinsOverTheClassPath) {
  Start(DataFormat::JSON);
  Config config;
  EXPECT_EQ(config.reference(), "Config");
  Config other;
  other.setReference("Config_backup");
  other.App_Version = "backup";
  // Stored under the object's own reference only; the class path gets no entry.
  other.Save(nullptr, nullptr);
  EXPECT_EQ(other.reference(), "Config_backup");
  auto file = test_support::ParseUnorderedJson(platform::ReadWholeFile(StoreFile()));
  EXPECT_TRUE(file["entries"].contains("Config_backup"));
  EXPECT_FALSE(file["entries"].contains("Config"));
  Config blank;
  blank.setReference("  ");
  EXPECT_EQ(blank.reference(), "Config") << "a blank reference falls back to the class path";
}

TEST_F(LocalBackendTest, DeploymentSettingsMaySetAClassPath) {
  ReferencePath::Set<Unlabelled>("deployment-document");
  Unlabelled configured;
  EXPECT_EQ(configured.reference(), "deployment-document");
  // An empty path takes the setting back. It is kept per class and outside any world, and other
  // tests expect Unlabelled to have no path.
  ReferencePath::Set(typeid(Unlabelled), "");
  Unlabelled cleared;
  EXPECT_EQ(cleared.reference(), "");
}

TEST_F(LocalBackendTest, LoadingAReferenceNotStoredLeavesTheObjectAndCompletes) {
  Start();
  ProgressSave progress;
  progress.stage = 3;
  Outcome outcome;
  Capture capture;
  progress.Load(outcome.Complete(), outcome.Failed());
  // A missing entry is not a failure: the load completes, warns and leaves stage at 3.
  EXPECT_EQ(outcome.completed, 1);
  EXPECT_EQ(progress.stage, 3);
  EXPECT_TRUE(capture.Contains(
      Level::Warning,
      "The local store holds nothing under \"game_save\"; ProgressSave keeps its values"));
}

TEST_F(LocalBackendTest, ASaveThatCannotBeWrittenIsReportedThroughOnFailed) {
  LocalBackendManager& backend = Start();
  // A plain file with the folder's name makes the path below it impossible to create, whatever
  // rights the test runs with.
  platform::WriteFileAtomically(folder_ / "blocker", "a file where a folder should be");
  // Changed after initialisation, so the save has to work out the path from the current value.
  backend.filePath = "blocker/store";
  Config config;
  Outcome outcome;
  Capture capture;
  config.Save(outcome.Complete(), outcome.Failed());
  EXPECT_EQ(outcome.completed, 0);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_NE(outcome.failures[0].find((folder_ / "blocker" / "store.data").string()),
            std::string::npos)
      << outcome.failures[0];
  // The text handed to the failure callback also appears in the error log.
  EXPECT_TRUE(capture.Contains(Level::Error, outcome.failures[0]));
}

TEST_F(LocalBackendTest, ASaveBeforeInitialisationKeepsWhatTheFileHeld) {
  Start(DataFormat::JSON);
  Config config;
  config.App_Version = "kept";
  config.Save(nullptr, nullptr);

  // Builds the host again over the same folder but does not step the world, so the backend has not
  // been initialised by a frame.
  NewWorld();
  LocalBackendManager* backend = nullptr;
  {
    engine::World::BuildScope scope(*world_);
    auto& host = world_->CreateObject("App");
    host.AddComponent<AppController>();
    backend = &host.CreateChild("Local").AddComponent<LocalBackendManager>();
    backend->serializationFormat = DataFormat::JSON;
  }
  ProgressSave early;
  early.Save(nullptr, nullptr);  // before the host has run a frame
  auto file = test_support::ParseUnorderedJson(platform::ReadWholeFile(StoreFile()));
  // The early save has to read the file before writing it. Had it written only its own entry,
  // Config would be gone.
  EXPECT_EQ(file["entries"]["Config"]["fields"]["App_Version"], "kept");
  EXPECT_TRUE(file["entries"].contains("game_save"));
}

TEST_F(LocalBackendTest, ProvidersAreNewEachTimeAndUseTheBackendThatMadeThem) {
  LocalBackendManager& backend = Start(DataFormat::Binary, /*withOther=*/true);
  Config config;
  auto first = backend.GetDataProvider(config);
  auto second = backend.GetDataProvider(config);
  EXPECT_NE(first, second);
  auto* local = dynamic_cast<LocalDataProvider*>(first.get());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->backend(), &backend);
  // The host's lookup gives the other backend, so a provider that asked the host would use the
  // wrong one; it has to keep the backend that made it.
  EXPECT_NE(static_cast<AbstractBackendManager*>(&backend),
            AppController::instance()->GetExtension<AbstractBackendManager>());
  Outcome outcome;
  // Calls the provider directly and so bypasses the host's choice of backend.
  local->Save(config, outcome.Complete(), outcome.Failed());
  EXPECT_EQ(outcome.completed, 1);
  EXPECT_TRUE(backend.localDatabase().Contains("Config"));
}

}  // namespace tw::common::local_backend_test
