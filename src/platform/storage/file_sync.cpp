// The flush of written files, with a seam for tests.
#include "platform/storage/file_sync.hpp"

#include <unistd.h>

#include <utility>

namespace tw::platform {
namespace {
FileSyncFunction& InstalledFileSync() {
  static FileSyncFunction sync;
  return sync;
}
}  // namespace

int SyncFile(int fd) {
  const FileSyncFunction& sync = InstalledFileSync();
  return sync ? sync(fd) : ::fsync(fd);
}

ScopedFileSync::ScopedFileSync(FileSyncFunction sync)
    : previous_(std::exchange(InstalledFileSync(), std::move(sync))) {}

ScopedFileSync::~ScopedFileSync() { InstalledFileSync() = std::move(previous_); }

}  // namespace tw::platform
