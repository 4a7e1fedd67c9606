// What a long run holds on to: the live engine objects and the process's peak resident memory.
#pragma once

#include <cstdint>
#include <string>

namespace tw::app {

struct ResourceUse {
  uint32_t liveObjects = 0;  // engine objects and components holding a handle
  int64_t peakResidentKib = 0;
};

ResourceUse MeasureResources();

// "Resources after FRAMES frames: N live engine objects, peak resident memory M KiB".
std::string DescribeResources(int64_t frames, const ResourceUse& use);

}  // namespace tw::app
