// Plain values every drawing command is made of: colours, rectangles, alignment, draw order.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace tw::engine {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Color&) const = default;
};

// In pixels, the origin at the top-left of the output.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
};

// Output size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

enum class TextAlign { Left, Center, Right };

// Where a command goes among the others: lower layers first, then lower orders; commands with
// the same layer and order draw in the order they were added. World sprites draw at their
// sorting layer's index with their order in it, below kUiDrawLayerBase; the UI draws from there
// up, so it always covers the world.
struct DrawOrder {
  int layer = 0;
  int order = 0;
  constexpr auto operator<=>(const DrawOrder&) const = default;
  // A clear wipes the output, so it goes before everything else of the frame.
  static constexpr DrawOrder First() {
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
  }
};

inline constexpr int kUiDrawLayerBase = 1 << 20;

// A texture the backend holds; 0 is no texture.
struct TextureId {
  int value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const TextureId&) const = default;
};

// Border widths of a nine-slice image: the corners keep their size, the edges stretch one way,
// the middle both ways.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
  constexpr bool operator==(const Insets&) const = default;
};

// How tall a font's lines are, in pixels.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;   // below the baseline, positive
  int lineSkip = 0;  // from one baseline to the next
};

// A font the backend has loaded; 0 is no font.
struct FontId {
  int value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const FontId&) const = default;
};

}  // namespace tw::engine
