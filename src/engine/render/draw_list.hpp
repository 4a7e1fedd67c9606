// One frame's drawing commands, kept in draw order; a backend executes them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"

namespace tw::engine {

enum class DrawKind { Clear, FillRect, OutlineRect, Text, Sprite, Clip };

struct DrawCommand {
  DrawKind kind = DrawKind::Clear;
  DrawOrder order;
  Color color;
  // Clip: a negative width turns clipping off.
  Rect rect;  // Text: rect.x and rect.y are the anchor (top of the line, aligned about x)
  FontId font;
  // Sprite: the texture drawn into `rect`, tinted by `color` (alpha included), turned by
  // `rotation` degrees clockwise on screen about the rect's centre. With `slice` set (borders in
  // texture pixels) it is drawn as a nine-slice whose borders are `sliceScale` output pixels per
  // texture pixel; rotation is ignored then. `flipX` mirrors the texture left to right.
  TextureId texture;
  float rotation = 0;
  bool flipX = false;
  Insets slice;
  float sliceScale = 1;
  TextAlign align = TextAlign::Left;
  // Text: a range of the list's text storage, read through DrawList::text().
  uint32_t textOffset = 0;
  uint32_t textLength = 0;
  // Its place among the list's commands in the order they were added; ties of order keep it.
  uint32_t sequence = 0;
};

// Filled during a frame and emptied after it is presented. Reset keeps the storage, so a steady
// frame adds its commands without allocating. Commands are appended as they come and sorted once,
// when they are read: a frame's sprites interleave their orders (an enemy, its bar, the next
// enemy), and putting each in its place as it came moved the whole tail of the list each time.
class DrawList {
 public:
  void Clear(Color color);
  void FillRect(const Rect& rect, Color color, DrawOrder order = {});
  void OutlineRect(const Rect& rect, Color color, DrawOrder order = {});
  // One line with its top at `at.y`, aligned about `at.x`. Empty text adds nothing.
  void Text(FontId font, std::string_view text, Vec2 at, Color color,
            TextAlign align = TextAlign::Left, DrawOrder order = {});

  // A whole texture into `rect`, tinted, turned clockwise by `rotation` degrees about its centre,
  // mirrored left to right with `flipX`.
  void Sprite(TextureId texture, const Rect& rect, Color tint, float rotation = 0,
              DrawOrder order = {}, bool flipX = false);
  // A nine-slice panel: `slice` in texture pixels, drawn `sliceScale` pixels per texture pixel.
  void SlicedSprite(TextureId texture, const Rect& rect, Color tint, const Insets& slice,
                    float sliceScale, DrawOrder order = {});

  // Commands after this one (in draw order) draw only inside `rect`; no rect draws everywhere.
  void Clip(const std::optional<Rect>& rect, DrawOrder order = {});

  // In draw order: by layer, then order, then the order they were added.
  std::span<const DrawCommand> commands() const {
    if (unsorted_) Sort();
    return commands_;
  }
  std::string_view text(const DrawCommand& command) const {
    return std::string_view(text_).substr(command.textOffset, command.textLength);
  }
  bool empty() const { return commands_.empty(); }

  void Reset();

 private:
  void Add(DrawCommand command);
  void Sort() const;

  // Mutable: reading sorts them in place, once after the commands that came out of order.
  mutable std::vector<DrawCommand> commands_;
  mutable bool unsorted_ = false;
  std::string text_;  // the text of every Text command, back to back
};

}  // namespace tw::engine
