// The local store file when the game dies while saving or the disk is full: the file always
// holds one whole store, the last one saved or the one under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/app/app_controller.hpp"
#include "common/backend/abstract_remote_data.hpp"
#include "common/backend/local_backend_manager.hpp"
#include "common/backend/local_store_file.hpp"
#include "common/backend/reference_path.hpp"
#include "common/data/field_binding.hpp"
#include "engine/application.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "support/child_process.hpp"
#include "support/scratch_dir.hpp"

namespace tw::common::local_store_crash_test {

namespace fs = std::filesystem;
using platform::testing::ChildProcess;
using platform::testing::LastSaveReported;

class CrashCounter : public AbstractRemoteData {
 public:
  int32_t count = 0;
  TW_DATA_FIELDS(CrashCounter, AbstractRemoteData, count)
  TW_REFERENCE_PATH(CrashCounter, "crash_counter")
};

TW_DATA_FIELDS_BINDING(CrashCounter)

class LocalStoreCrashTest : public ::testing::Test {
 protected:
  // A started application whose local backend keeps its store in the test's folder.
  LocalBackendManager& Start() {
    engine::Application::SetPersistentDataPath(scratch_.path());
    LocalBackendManager* backend = nullptr;
    {
      engine::World::BuildScope scope(world_);
      auto& host = world_.CreateObject("App");
      host.AddComponent<AppController>();
      backend = &host.CreateChild("Local").AddComponent<LocalBackendManager>();
    }
    for (int i = 0; i < 4; ++i) world_.Step();
    return *backend;
  }

  fs::path StoreFile() const { return scratch_.path() / "LocalBackendManager.data"; }

  // The count the store file holds; the file must decode whole.
  int32_t StoredCount() const {
    LocalDatabase database =
        DecodeLocalStore(platform::ReadWholeFile(StoreFile()), DataFormat::Binary);
    const StoredEntry* entry = database.Find("crash_counter");
    auto counter = entry ? std::dynamic_pointer_cast<CrashCounter>(entry->data) : nullptr;
    if (!counter) throw std::runtime_error("the store holds no counter");
    return counter->count;
  }

  // A store holding a new counter, written by a child so that this process starts nothing.
  void SaveANewCounter() {
    ChildProcess first([&] {
      LocalBackendManager& backend = Start();
      auto counter = std::make_shared<CrashCounter>();
      backend.Save(*counter);
    });
    ASSERT_EQ(first.Wait(), 0);
  }

  // In a child: the counter as stored, then saved with one more each time, each save reported.
  [[noreturn]] void CountForever() {
    LocalBackendManager& backend = Start();
    auto counter = std::make_shared<CrashCounter>();
    backend.Load(*counter);
    ChildProcess::Report("ready\n");
    for (;;) {
      ++counter->count;
      backend.Save(*counter);
      ChildProcess::Report(std::to_string(counter->count) + "\n");
    }
  }

  platform::testing::ScratchDir scratch_;
  engine::World world_;
};

TEST_F(LocalStoreCrashTest, AKillWhileSavingLeavesThePreviousOrTheNewStore) {
  ASSERT_NO_FATAL_FAILURE(SaveANewCounter());
  std::mt19937 random(1224);
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int kill = 0; kill < 200; ++kill) {
    const int32_t before = StoredCount();
    ChildProcess child([&] { CountForever(); });
    child.AwaitFirstReport();
    child.KillAfter(std::chrono::microseconds(delay(random)));
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;
    const int32_t reported = std::stoi(LastSaveReported(child.Reports(), std::to_string(before)));
    const int32_t stored = StoredCount();
    ASSERT_TRUE(stored == reported || stored == reported + 1)
        << "kill " << kill << ": the store holds " << stored << " after the save of " << reported;
  }
}

TEST_F(LocalStoreCrashTest, ASaveOnAFullDiskFailsNamingTheFileAndLeavesThePreviousStore) {
  ASSERT_NO_FATAL_FAILURE(SaveANewCounter());
  const std::string previous = platform::ReadWholeFile(StoreFile());
  ChildProcess child([&] {
    LocalBackendManager& backend = Start();
    auto counter = std::make_shared<CrashCounter>();
    backend.Load(*counter);
    // A longer name under a second reference makes the new store longer than the limit.
    counter->count = 5;
    counter->setReference("crash_counter_with_a_longer_reference");
    ChildProcess::LimitFileSize(previous.size());
    try {
      backend.Save(*counter);
      ChildProcess::Report("saved");
    } catch (const platform::StorageError& error) {
      ChildProcess::Report(error.what());
    }
  });
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string error = child.Reports();
  EXPECT_EQ(error.rfind("Cannot write ", 0), 0u) << error;
  EXPECT_NE(error.find("LocalBackendManager.data"), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(platform::ReadWholeFile(StoreFile()), previous);
  for (const auto& entry : fs::directory_iterator(scratch_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << "no temporary file is left: " << entry.path();
}

}  // namespace tw::common::local_store_crash_test
