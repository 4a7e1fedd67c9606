// Counts the C++ heap allocations this thread makes while a counter is alive, to check that a
// steady frame allocates nothing. The program linking allocation_counter.cpp gets a replaced
// global operator new.
#pragma once

#include <cstddef>

namespace tw::testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  size_t count() const;

 private:
  size_t startedAt_;
};

}  // namespace tw::testing
