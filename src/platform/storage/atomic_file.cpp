// Atomic replacement of files through a flushed temporary file, and keeping files aside.
#include "platform/storage/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

#include "platform/storage/file_sync.hpp"

namespace tw::platform {
namespace {

namespace fs = std::filesystem;

// Replaces, reads and sets aside files through POSIX calls, turning their failures into a
// StorageError raised here. A write clears leftovers of dead processes, fills and flushes a
// TemporaryFile beside the target, renames it over the target and then flushes the folder; that
// order keeps the old content whole until the new is on disk. KeepAside renames to a free name
// instead and never replaces a file. The error number is passed by value because building the
// message could change errno.
[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
  throw StorageError(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the write went through.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    // Only a file this writer created is removed: a failed open names another's.
    bool created = fd_ >= 0 || written_;
    if (fd_ >= 0) ::close(fd_);
    if (created && !committed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the temporary file next to `target`; 0, or the system's error.
  int Open(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = target.parent_path() /
              ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter.fetch_add(1)));
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd_ >= 0) return 0;
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }
  const fs::path& path() const { return path_; }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail("Cannot write", path_, errno);
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (SyncFile(fd_) != 0) Fail("Cannot flush", path_, errno);
    int fd = fd_;
    fd_ = -1;
    written_ = true;
    if (::close(fd) != 0) Fail("Cannot close", path_, errno);
  }

  void RenameTo(const fs::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) Fail("Cannot replace", target, errno);
    // From here on the temporary name is gone, and the destructor has nothing to remove.
    committed_ = true;
  }

 private:
  fs::path path_;
  int fd_ = -1;
  bool written_ = false;  // the file exists though its descriptor is closed
  bool committed_ = false;
};

// Removes the temporary files that writers of `target` left when they died mid-write; those
// of live processes, this one included, are theirs to finish.
void RemoveTemporaryFilesOfDeadWriters(const fs::path& target) {
  const std::string prefix = "." + target.filename().string() + ".tmp-";
  std::error_code error;
  fs::directory_iterator entries(target.parent_path().empty() ? "." : target.parent_path(), error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // atol stops at the first non-digit, so "4242-0" gives 4242, and a name without a number gives
    // 0 and is skipped.
    pid_t writer = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
    // Zero and negative ids would make kill address process groups rather than one process.
    if (writer <= 0 || writer == ::getpid()) continue;
    // Signal 0 only asks whether the process exists. ESRCH means it doesn't; EPERM means it runs
    // under another user, so its file stays.
    if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(entries->path().c_str());
  }
}

// Makes the rename itself durable; a folder that cannot be flushed is not worth failing for.
void FlushFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncFile(fd);
  ::close(fd);
}

std::string TimeStamp(std::chrono::system_clock::time_point now) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames without replacing an existing file; false when `to` exists.
bool RenameIfFree(const fs::path& from, const fs::path& to) {
  // The kernel checks for the name and renames in one step, so no other process can take the name
  // in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // These two codes mean that the flag or the call isn't supported, and lead to the hard link;
  // others are real failures.
  if (errno != EINVAL && errno != ENOSYS) Fail("Cannot keep aside", from, errno);
  // File systems without the no-replace rename: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    Fail("Cannot keep aside", from, errno);
  }
  ::unlink(from.c_str());
  return true;
}

// Creates the missing folders of `path` and removes the temporary files dead writers left.
void PrepareFolderOf(const fs::path& path) {
  std::error_code error;
  if (!path.parent_path().empty()) {
    fs::create_directories(path.parent_path(), error);
    if (error) Fail("Cannot create folder for", path, error.value());
  }
  RemoveTemporaryFilesOfDeadWriters(path);
}

// The files this process has written, whose folders it prepared. A game saves the same few files
// over and over; creating their folders and scanning for leftovers once per process is enough,
// since no writer of this process leaves a file behind and a dead one leaves at most its own.
class PreparedFiles {
 public:
  // Whether `path` is written for the first time in this process; it counts as prepared after.
  bool First(const fs::path& path) {
    std::lock_guard lock(mutex_);
    // A forked child is a process of its own: what its parent prepared does not count for it.
    if (pid_t self = ::getpid(); self != owner_) {
      paths_.clear();
      owner_ = self;
    }
    return paths_.insert(path.string()).second;
  }
  void Forget(const fs::path& path) {
    std::lock_guard lock(mutex_);
    paths_.erase(path.string());
  }

 private:
  std::mutex mutex_;
  pid_t owner_ = 0;  // the process the paths were prepared by
  std::set<std::string, std::less<>> paths_;
};

PreparedFiles& Prepared() {
  static PreparedFiles prepared;
  return prepared;
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  bool preparedNow = Prepared().First(path);
  if (preparedNow) {
    try {
      PrepareFolderOf(path);
    } catch (...) {
      Prepared().Forget(path);
      throw;
    }
  }
  TemporaryFile temporary;
  int error = temporary.Open(path);
  if (error == ENOENT && !preparedNow) {
    // The folder went away since the first write (a user or a test removed it): make it again.
    PrepareFolderOf(path);
    error = temporary.Open(path);
  }
  if (error != 0) Fail("Cannot create temporary file", temporary.path(), error);
  temporary.Write(bytes);
  temporary.RenameTo(path);
  FlushFolder(path.parent_path());
}

std::string ReadWholeFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open", path, errno);
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      int error = errno;
      ::close(fd);
      Fail("Cannot read", path, error);
    }
    content.append(buffer, static_cast<size_t>(count));
  }
  ::close(fd);
  return content;
}

fs::path KeepAside(const fs::path& path, std::chrono::system_clock::time_point now) {
  std::string base = path.filename().string() + ".corrupt-" + TimeStamp(now);
  // The first try has no suffix, then come "-1", "-2" and so on up to "-9999"; only a taken name
  // leads to the next try.
  for (int suffix = 0; suffix < 10000; ++suffix) {
    fs::path candidate =
        path.parent_path() / (suffix == 0 ? base : base + "-" + std::to_string(suffix));
    if (RenameIfFree(path, candidate)) {
      FlushFolder(path.parent_path());
      return candidate;
    }
  }
  Fail("Cannot keep aside", path, EEXIST);
}

}  // namespace tw::platform
