// Allocation counting around a frame function, for the benchmarks' allocation figures.
#include "support/frame_allocations.hpp"

#include "support/allocation_counter.hpp"
#include "support/bench_results.hpp"

namespace tw::bench {

void MeasureAllocationsPerFrame(benchmark::State& state, const std::string& name, int frames,
                                const std::function<void()>& frame) {
  size_t allocations = 0;
  for (auto _ : state) {
    // A fresh counter per iteration, so the figure comes from the last batch of frames alone.
    tw::testing::AllocationCounter counter;
    for (int i = 0; i < frames; ++i) frame();
    allocations = counter.count();
  }
  // 30 allocations over 120 frames give 0.25; `frames` must not be zero.
  double perFrame = static_cast<double>(allocations) / frames;
  state.counters["allocations_per_frame"] = perFrame;
  // Baseline 1 makes the ratio equal `perFrame`, so one allocation misses the goal.
  ReportFigure({name, perFrame, 1, 0});
}

}  // namespace tw::bench
