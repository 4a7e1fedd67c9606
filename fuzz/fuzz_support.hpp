// What the fuzz targets share: a quiet log, a check that stops the run, and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.hpp"

namespace tw::fuzz {

// Called first in every input: the code under test logs what it rejects, which would drown
// the fuzzer's own output and slow it down.
inline void QuietLog() {
  static const bool quiet = (engine::log::SetConsoleEnabled(false), true);
  (void)quiet;
}

// A broken promise of the code under test is a finding, like a crash.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace tw::fuzz
