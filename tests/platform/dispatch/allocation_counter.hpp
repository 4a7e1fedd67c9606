// Counts the heap allocations this thread makes, for tests of code that must allocate nothing.
#pragma once

#include <cstddef>

namespace tw::platform::testing {

// Allocations made by the calling thread since the program started; the global operator new of
// the test program counts them.
std::size_t AllocationsOnThisThread();

}  // namespace tw::platform::testing
