// The heap allocations of a steady frame, measured the same way by every benchmark program.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tw::bench {

// Runs `frame` `frames` times per iteration while counting the thread's allocations, sets the
// run's "allocations_per_frame" counter and reports the figure `name` (baseline 1, goal 0).
// The caller warms the frame up first.
void MeasureAllocationsPerFrame(benchmark::State& state, const std::string& name, int frames,
                                const std::function<void()>& frame);

}  // namespace tw::bench
