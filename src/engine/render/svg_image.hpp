// SVG art rasterised into images at any pixel size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/draw_types.hpp"
#include "engine/render/rgba_image.hpp"

namespace tw::engine {

// The SVG file drawn at exactly `size` pixels (both sides at least 1). When the size has
// another aspect than the art, the art is drawn to cover the size and then squeezed along the
// longer side, so that it fills the whole size. Empty with the reason in `error` when the file
// cannot be read or is not SVG.
std::optional<RgbaImage> RasteriseSvg(const std::filesystem::path& path, PixelSize size,
                                      std::string& error);

// The art's own size in pixels, from the file; empty with the reason in `error` when unreadable.
std::optional<PixelSize> ReadSvgSize(const std::filesystem::path& path, std::string& error);

}  // namespace tw::engine
