// Counts heap allocations made through operator new while counting is on. The program that calls
// these links the counting operator new in place of the standard one.
#pragma once

namespace tw::bench {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
long StopCountingAllocations();

}  // namespace tw::bench
