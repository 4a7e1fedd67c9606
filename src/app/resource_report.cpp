// Resource figures from the engine's handle table and the kernel's accounting.
#include "app/resource_report.hpp"

#include <fmt/format.h>
#include <sys/resource.h>

#include "engine/handle.hpp"

namespace tw::app {

ResourceUse MeasureResources() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts ru_maxrss in KiB.
  return {engine::HandleTable::LiveCount(), usage.ru_maxrss};
}

std::string DescribeResources(int64_t frames, const ResourceUse& use) {
  return fmt::format(
      "Resources after {} frames: {} live engine objects, peak resident memory {} KiB", frames,
      use.liveObjects, use.peakResidentKib);
}

}  // namespace tw::app
