// How written files and their folders are flushed to the disk: fsync, or what a test puts in its
// place to see which descriptor is flushed when.
#pragma once

#include <functional>

namespace tw::platform {

// Flushes an open file or folder to the disk; 0 on success, else -1 with errno set.
using FileSyncFunction = std::function<int(int fd)>;

// fsync, unless a ScopedFileSync is in place.
int SyncFile(int fd);

// Puts `sync` in place of fsync for its lifetime, then restores what was there. Only for tests,
// on the thread that writes.
class ScopedFileSync {
 public:
  explicit ScopedFileSync(FileSyncFunction sync);
  ~ScopedFileSync();
  ScopedFileSync(const ScopedFileSync&) = delete;
  ScopedFileSync& operator=(const ScopedFileSync&) = delete;

 private:
  FileSyncFunction previous_;
};

}  // namespace tw::platform
