// Rich text: spans of a label's text with their colour and link, from <color=…>, <link=…> and
// their closing tags. Tags that mean nothing here (<b>, <i>, <size>) are dropped; anything else
// in angle brackets stays as it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_types.hpp"

namespace tw::engine::ui {

struct TextSpan {
  std::string text;
  std::optional<Color> color;  // none: the label's colour
  int link = -1;               // index into RichText::links, or -1
};

struct TextLink {
  std::string id;    // what the link opens
  std::string text;  // what it shows
};

struct RichText {
  std::vector<TextSpan> spans;
  std::vector<TextLink> links;
};

RichText ParseRichText(std::string_view text);
// The text as it is, one span, no links.
RichText PlainText(std::string_view text);

// "#rgb", "#rrggbb", "#rrggbbaa" or a few colour names; none when it is neither.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace tw::engine::ui
