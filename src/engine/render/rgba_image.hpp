// An image in memory as RGBA bytes (not the UI graphic, ui::Image), and PNG files read and
// written through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_types.hpp"

namespace tw::engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, four bytes a pixel

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel at column x, row y (from the top); both must be inside the image.
  Color At(int x, int y) const {
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// False with the reason in `error` when the file cannot be written.
bool SavePng(const RgbaImage& image, const std::filesystem::path& path, std::string& error);
// Empty with the reason in `error` when the file cannot be read as an image.
std::optional<RgbaImage> LoadImage(const std::filesystem::path& path, std::string& error);

}  // namespace tw::engine
