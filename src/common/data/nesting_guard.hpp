// The depth of a recursion over data counted against kMaxJsonDepth, so that hostile nesting fails
// with an error instead of exhausting the stack.
#pragma once

#include <cstddef>
#include <string>

#include "common/data/json_value.hpp"

namespace tw::common {

// Enters one level of the recursion that `depth` counts (a thread_local of the caller's, one per
// recursion) for its scope. Past kMaxJsonDepth levels it throws JsonValueError with
// "WHAT deeper than 256 levels", the level not entered.
class NestingGuard {
 public:
  NestingGuard(size_t& depth, const char* what) : depth_(depth) {
    if (++depth_ > kMaxJsonDepth) {
      --depth_;
      throw JsonValueError(std::string(what) + " deeper than " + std::to_string(kMaxJsonDepth) +
                           " levels");
    }
  }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  size_t& depth_;
};

}  // namespace tw::common
