// Atomic file replacement and keeping unreadable files aside, on real files in a temp folder.
#include "platform/storage/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/file_sync.hpp"
#include "support/scratch_dir.hpp"

namespace tw::platform {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::ScratchDir scratch_;
  const fs::path& folder_ = scratch_.path();
};

// 2024-03-05 06:07:08 in local time, whatever the machine's zone.
std::chrono::system_clock::time_point FixedTime() {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 6;
  local.tm_min = 7;
  local.tm_sec = 8;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(StorageTest, WritesAndReplacesLeavingNoTemporaryFile) {
  fs::path file = folder_ / "save.data";
  WriteFileAtomically(file, "first");
  WriteFileAtomically(file, std::string("second\0binary", 13));
  EXPECT_EQ(ReadWholeFile(file), std::string("second\0binary", 13));
  EXPECT_EQ(Names(), std::vector<std::string>{"save.data"});
}

TEST_F(StorageTest, CreatesMissingFolders) {
  fs::path file = folder_ / "a" / "b" / "store.data";
  WriteFileAtomically(file, "x");
  EXPECT_EQ(ReadWholeFile(file), "x");
}

// A process id that no process has: a child's, once it has exited and been waited for.
pid_t DeadProcessId() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST_F(StorageTest, TheFirstWriteRemovesWhatDeadWritersLeftAndKeepsLiveWritersFiles) {
  fs::path file = folder_ / "save.data";
  const std::string dead = ".save.data.tmp-" + std::to_string(DeadProcessId()) + "-0";
  const std::string live = ".save.data.tmp-" + std::to_string(::getppid()) + "-0";
  const std::string other = ".other.data.tmp-" + std::to_string(DeadProcessId()) + "-0";
  for (const auto& name : {dead, live, other}) {
    std::FILE* leftover = std::fopen((folder_ / name).c_str(), "w");
    ASSERT_NE(leftover, nullptr) << name;
    std::fclose(leftover);
  }
  WriteFileAtomically(file, "new");
  EXPECT_EQ(ReadWholeFile(file), "new");
  std::vector<std::string> expected{live, other, "save.data"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

TEST_F(StorageTest, AFolderRemovedAfterAWriteIsMadeAgainByTheNext) {
  fs::path file = folder_ / "a" / "save.data";
  WriteFileAtomically(file, "first");
  fs::remove_all(folder_ / "a");
  WriteFileAtomically(file, "second");
  EXPECT_EQ(ReadWholeFile(file), "second");
}

TEST_F(StorageTest, AFailedWriteLeavesTheOldFileAndNamesThePath) {
  fs::path blocker = folder_ / "not-a-folder";
  WriteFileAtomically(blocker, "keep");
  try {
    WriteFileAtomically(blocker / "save.data", "new");
    FAIL() << "writing below a plain file must fail";
  } catch (const StorageError& error) {
    EXPECT_NE(std::string(error.what()).find((blocker / "save.data").string()), std::string::npos)
        << error.what();
  }
  fs::path folderInTheWay = folder_ / "taken";
  fs::create_directories(folderInTheWay / "child");
  EXPECT_THROW(WriteFileAtomically(folderInTheWay, "new"), StorageError);
  EXPECT_EQ(ReadWholeFile(blocker), "keep");
  EXPECT_EQ(Names(), (std::vector<std::string>{"not-a-folder", "taken"}))
      << "no temporary file is left behind";
}

// What each flush saw: a folder or a file of some size, and what the target held at the time.
class SyncJournal {
 public:
  explicit SyncJournal(fs::path target) : target_(std::move(target)) {}
  int operator()(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return -1;
    std::string holds = fs::exists(target_) ? ReadWholeFile(target_) : "nothing";
    entries.push_back(S_ISDIR(status.st_mode) ? "folder; target holds " + holds
                                              : "file of " + std::to_string(status.st_size) +
                                                    " bytes; target holds " + holds);
    return ::fsync(fd);
  }
  std::vector<std::string> entries;

 private:
  fs::path target_;
};

// The whole new content is on the disk before the target's name points at it, and the rename is
// made durable with its folder after it: a power loss leaves the old file or the new, never a
// short one.
TEST_F(StorageTest, TheFileIsFlushedWholeBeforeItIsRenamedAndTheFolderAfter) {
  const fs::path path = folder_ / "save.json";
  WriteFileAtomically(path, "old");
  SyncJournal journal(path);
  {
    ScopedFileSync watch([&journal](int fd) { return journal(fd); });
    WriteFileAtomically(path, "the new content");
  }
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"file of 15 bytes; target holds old",
                                                       "folder; target holds the new content"}));
  // Restored: later writes flush without the watch.
  WriteFileAtomically(path, "again");
  EXPECT_EQ(journal.entries.size(), 2u);
}

// A disk that cannot take the flush: the write fails naming the file, the old content stays and
// no temporary file is left.
TEST_F(StorageTest, AFailedFlushLeavesTheOldFile) {
  const fs::path path = folder_ / "save.json";
  WriteFileAtomically(path, "old");
  ScopedFileSync failing([](int) {
    errno = EIO;
    return -1;
  });
  try {
    WriteFileAtomically(path, "new");
    FAIL() << "the write went through";
  } catch (const StorageError& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot flush"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(std::strerror(EIO)), std::string::npos);
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"save.json"}));
}

TEST_F(StorageTest, ReadingAMissingFileNamesIt) {
  try {
    ReadWholeFile(folder_ / "missing.data");
    FAIL();
  } catch (const StorageError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open " + (folder_ / "missing.data").string() + ": No such file or directory");
  }
  EXPECT_THROW(ReadWholeFile(folder_), StorageError) << "a folder is not a readable file";
}

TEST_F(StorageTest, KeepsFilesAsideUnderNewNamesOnly) {
  fs::path file = folder_ / "store.data";
  WriteFileAtomically(file, "one");
  fs::path first = KeepAside(file, FixedTime());
  EXPECT_EQ(first, folder_ / "store.data.corrupt-20240305-060708");
  WriteFileAtomically(file, "two");
  fs::path second = KeepAside(file, FixedTime());
  EXPECT_EQ(second, folder_ / "store.data.corrupt-20240305-060708-1");
  EXPECT_EQ(ReadWholeFile(first), "one");
  EXPECT_EQ(ReadWholeFile(second), "two");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_THROW(KeepAside(file, FixedTime()), StorageError) << "nothing to keep aside";
}

}  // namespace
}  // namespace tw::platform
