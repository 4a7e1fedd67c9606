// Files in private storage that are never left half-written, and unreadable files kept aside
// instead of being overwritten.
#pragma once

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw::platform {

// A file operation that failed; the message names the file and the system's reason.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replaces `path` with `bytes` in one step: the bytes go to a temporary file in the same folder,
// are flushed to the disk, and the temporary file is renamed over `path`. A reader sees either
// the old content or the new one; on failure the old file is untouched and the temporary file
// removed. Missing parent folders are created. Throws StorageError.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file. Throws StorageError.
std::string ReadWholeFile(const std::filesystem::path& path);

// Renames `path` to "NAME.corrupt-YYYYMMDD-HHMMSS" (local time of `now`) in the same folder,
// adding "-1", "-2", ... when that name is taken, so no earlier file is ever replaced. Returns
// the new path. Throws StorageError.
std::filesystem::path KeepAside(
    const std::filesystem::path& path,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace tw::platform
