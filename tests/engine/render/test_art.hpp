// Art files the render tests draw: written to a scratch folder that the world's resources
// point at.
#pragma once

#include <string_view>

#include "engine/resources.hpp"
#include "support/scratch_dir.hpp"

namespace tw::engine::testing {

// 20 × 10: a red left half and a blue right half, so that placement, mirroring and turning
// show in pixels.
inline constexpr std::string_view kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";
inline constexpr std::string_view kWhiteSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)"
    R"(<rect x="0" y="0" width="8" height="8" fill="#ffffff"/></svg>)";

// Made after the world, so that the resources of that world find the files.
class TestArt {
 public:
  TestArt() {
    dir_.Write("art/halves.svg", kHalvesSvg);
    dir_.Write("art/white.svg", kWhiteSquareSvg);
    dir_.Write("art/broken.svg", "this is not an image");
    Resources::SetRoot(dir_.path());
  }
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  platform::testing::ScratchDir dir_;
};

}  // namespace tw::engine::testing
