// A UI text label: rich text (colours and links) in the UI font, aligned in its rectangle and
// wrapped at its width, rasterised at the pixel size it is shown at.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text_layout.hpp"

namespace tw::engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Graphic {
 public:
  Label() { SetRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // In canvas units; the font is loaded at this size times the canvas's scale.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
  HorizontalAlign horizontalAlign() const { return horizontal_; }
  VerticalAlign verticalAlign() const { return vertical_; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  bool richText() const { return richText_; }
  void SetRichText(bool rich);

  // The links of the text, in order, with what they show.
  const std::vector<TextLink>& links() const { return parsed_.links; }
  // The link drawn under a screen point (pixels, origin bottom-left), as of the last frame
  // drawn; -1 over none.
  int FindLinkAt(Vec2 screenPoint) const;

  // Per-character colours of a link, `colorFor(i)` for its i-th character; returns the colours
  // they had, so that a caller can put them back with RestoreLinkColors.
  std::vector<std::optional<Color>> SetLinkToColor(int link,
                                                   const std::function<Color(int)>& colorFor);
  void RestoreLinkColors(int link, std::vector<std::optional<Color>> colors);

  // The lines as last laid out (pixels), for tests and tools.
  const TextLayout& layout() const { return layout_; }

  void Draw(UiDrawContext& context) override;

 private:
  struct LinkBox {
    int link;
    LocalRect screen;
  };

  void Reparse();
  void Relayout(UiDrawContext& context, int pixelSize, float width);
  void DrawPiece(UiDrawContext& context, const TextPiece& piece, Vec2 at, Color base,
                 float lineSkip);

  std::string text_;
  float fontSize_ = 36;
  HorizontalAlign horizontal_ = HorizontalAlign::Left;
  VerticalAlign vertical_ = VerticalAlign::Top;
  bool wrap_ = true;
  bool richText_ = true;

  RichText parsed_;
  std::vector<std::vector<std::optional<Color>>> linkColors_;  // per link, per character
  TextLayout layout_;
  bool dirty_ = true;
  int laidOutPixelSize_ = 0;
  float laidOutWidth_ = -1;
  FontId font_;
  std::vector<LinkBox> linkBoxes_;
};

}  // namespace tw::engine::ui
