// Laying out and drawing labels; the layout is kept until the text, size or width changes.
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/object.hpp"
#include "engine/render/render_context.hpp"

namespace tw::engine::ui {
namespace {
// Turns text into positioned pieces and draws them. Changing the text or the rich-text setting
// reparses at once and marks the layout stale, while size and wrap changes only mark it. Draw lays
// out again when the mark is set or the pixel size or width has moved, then hands each piece to
// DrawPiece, which also records the link boxes that FindLinkAt searches. Link colours are held per
// link and character, and last until the next parse.
uint8_t Scale(uint8_t alpha, uint8_t by) { return static_cast<uint8_t>((alpha * by + 127) / 255); }
}  // namespace

void Label::SetText(std::string text) {
  // Setting the same text again keeps the link colours, which Reparse would reset.
  if (text == text_) return;
  text_ = std::move(text);
  Reparse();
}

void Label::SetFontSize(float size) {
  fontSize_ = size;
  dirty_ = true;
}

void Label::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  // Alignment is applied while drawing, so the stored layout stays valid and needs no dirty mark.
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void Label::SetWrap(bool wrap) {
  wrap_ = wrap;
  dirty_ = true;
}

void Label::SetRichText(bool rich) {
  richText_ = rich;
  Reparse();
}

void Label::Reparse() {
  parsed_ = richText_ ? ParseRichText(text_) : PlainText(text_);
  // Drops the old overrides and gives each link one empty slot per code point, so indices count
  // characters, not bytes.
  linkColors_.assign(parsed_.links.size(), {});
  for (size_t i = 0; i < parsed_.links.size(); ++i)
    linkColors_[i].resize(static_cast<size_t>(CountCodePoints(parsed_.links[i].text)));
  dirty_ = true;
}

std::vector<std::optional<Color>> Label::SetLinkToColor(int link,
                                                        const std::function<Color(int)>& colorFor) {
  if (link < 0 || link >= static_cast<int>(linkColors_.size())) return {};
  std::vector<std::optional<Color>>& colors = linkColors_[static_cast<size_t>(link)];
  std::vector<std::optional<Color>> previous = colors;
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = colorFor(static_cast<int>(i));
  return previous;
}

void Label::RestoreLinkColors(int link, std::vector<std::optional<Color>> colors) {
  if (link < 0 || link >= static_cast<int>(linkColors_.size())) return;
  auto& current = linkColors_[static_cast<size_t>(link)];
  // Saved colours go back only if the link still has as many characters; after a text change that
  // altered its length they are ignored.
  if (colors.size() == current.size()) current = std::move(colors);
}

int Label::FindLinkAt(Vec2 screenPoint) const {
  for (const LinkBox& box : linkBoxes_)
    if (box.screen.Contains(screenPoint)) return box.link;
  return -1;
}

void Label::Relayout(UiDrawContext& context, int pixelSize, float width) {
  font_ = context.render.Font(pixelSize);
  RenderContext& render = context.render;
  FontId font = font_;
  // A width of 0 is passed when wrapping is off. Pieces are measured in the font just loaded, so
  // line widths are in screen pixels.
  layout_ = LayOutText(parsed_, wrap_ ? width : 0, [&render, font](std::string_view piece) {
    return static_cast<float>(render.MeasureText(font, piece).width);
  });
  laidOutPixelSize_ = pixelSize;
  laidOutWidth_ = width;
  dirty_ = false;
}

void Label::Draw(UiDrawContext& context) {
  // Cleared before the early returns, so a label that draws nothing leaves no link to hit.
  linkBoxes_.clear();
  if (parsed_.spans.empty()) return;
  LocalRect screen = rectTransform().ScreenRect();
  float scale = std::abs(transform().lossyScale().y);
  // A font size of 36 at a scale of 1.5 is laid out at 54 pixels.
  int pixelSize = static_cast<int>(std::lround(fontSize_ * scale));
  if (pixelSize < 1 || screen.size.x <= 0) return;
  // Width changes of up to half a pixel keep the old layout, so tiny shifts in the rectangle do
  // not cause measuring again.
  if (dirty_ || pixelSize != laidOutPixelSize_ || std::abs(screen.size.x - laidOutWidth_) > 0.5f)
    Relayout(context, pixelSize, screen.size.x);
  if (!font_) return;
  Color base = DrawColor(context);
  if (base.a == 0) return;

  auto lineSkip = static_cast<float>(context.render.Metrics(font_).lineSkip);
  float height = lineSkip * static_cast<float>(layout_.lines.size());
  Rect box = context.ToDrawRect(screen);
  float top = box.y;
  // Three lines of 20 in a box 100 high start 20 below its top; text taller than the box gets a
  // negative offset and overflows both edges equally.
  if (vertical_ == VerticalAlign::Middle) top += (box.h - height) / 2;
  if (vertical_ == VerticalAlign::Bottom) top += box.h - height;
  for (size_t i = 0; i < layout_.lines.size(); ++i) {
    const TextLine& line = layout_.lines[i];
    float left = box.x;
    if (horizontal_ == HorizontalAlign::Center) left += (box.w - line.width) / 2;
    if (horizontal_ == HorizontalAlign::Right) left += box.w - line.width;
    float y = top + lineSkip * static_cast<float>(i);
    for (size_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p)
      DrawPiece(context, layout_.pieces[p], {left, y}, base, lineSkip);
  }
}

void Label::DrawPiece(UiDrawContext& context, const TextPiece& piece, Vec2 at, Color base,
                      float lineSkip) {
  Color color = base;
  // A colour from the markup replaces the label's red, green and blue but still fades with it:
  // alpha 128 under a base alpha of 128 gives 64.
  if (piece.color)
    color = {piece.color->r, piece.color->g, piece.color->b, Scale(piece.color->a, base.a)};
  Vec2 origin{at.x + piece.x, at.y};
  if (piece.link >= 0) {
    // Link boxes are kept in screen space (origin bottom-left) for pointer hits.
    linkBoxes_.push_back(
        {piece.link,
         {{origin.x, context.screenHeight - origin.y - lineSkip}, {piece.width, lineSkip}}});
    const auto& overrides = linkColors_[static_cast<size_t>(piece.link)];
    bool coloured = std::any_of(overrides.begin(), overrides.end(),
                                [](const std::optional<Color>& c) { return c.has_value(); });
    if (coloured) {
      // Character by character, each at the width of the text before it, as it would draw whole.
      std::string_view text = piece.text;
      // A piece may begin partway through its link, so counting starts at the piece's offset and
      // the colours run on from one piece to the next.
      int index = piece.linkCharOffset;
      for (size_t byte = 0; byte < text.size(); ++index) {
        size_t length = CodePointLength(text, byte);
        auto x = static_cast<float>(context.render.MeasureText(font_, text.substr(0, byte)).width);
        Color charColor = color;
        if (index < static_cast<int>(overrides.size()) && overrides[static_cast<size_t>(index)])
          charColor = *overrides[static_cast<size_t>(index)];
        context.list.Text(font_, text.substr(byte, length), {origin.x + x, origin.y}, charColor,
                          TextAlign::Left, context.order);
        byte += length;
      }
      return;
    }
  }
  context.list.Text(font_, piece.text, origin, color, TextAlign::Left, context.order);
}

}  // namespace tw::engine::ui
