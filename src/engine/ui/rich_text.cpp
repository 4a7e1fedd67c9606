// The rich-text tag parser.
#include "engine/ui/rich_text.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace tw::engine::ui {
namespace {
// Turns a tagged string into coloured and linked spans. ParseRichText goes from one '<' to the
// next '>', hands the text in between to a Parser and offers it each tag. A tag the parser takes
// changes the open colour or link, which then applies to the text appended after it; a tag it
// refuses is appended as ordinary text. ParseColor, which also works on its own, reads hex digits
// through Hex and otherwise looks the name up in this table.
constexpr std::array<std::pair<std::string_view, Color>, 10> kNamedColors{{
    {"white", {255, 255, 255, 255}},
    {"black", {0, 0, 0, 255}},
    {"red", {255, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},
    {"blue", {0, 0, 255, 255}},
    {"yellow", {255, 235, 4, 255}},
    {"orange", {255, 165, 0, 255}},
    {"purple", {160, 32, 240, 255}},
    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},
}};

// None unless the whole of `digits` is hexadecimal, so "1g" and an empty view both fail. A single
// digit is repeated by multiplying by 17: "8" gives 136, which is 0x88. Callers pass at most two
// digits, which keeps the value within a byte.
std::optional<uint8_t> Hex(std::string_view digits) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) return {};
  if (digits.size() == 1) value *= 17;
  return static_cast<uint8_t>(value);
}

// Strips one matching pair of quotes; mismatched quotes stay part of the value. The size check
// keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

struct Parser {
  RichText out;
  // Open colours nest as a stack, whereas `link` holds a single index: a new link tag replaces the
  // open one.
  std::vector<std::optional<Color>> colors;
  int link = -1;

  void Append(std::string_view text) {
    if (text.empty()) return;
    std::optional<Color> color = colors.empty() ? std::nullopt : colors.back();
    // Text with the same colour and link joins the last span, so a dropped tag does not split it:
    // "a<b>b</b>" becomes one span "ab".
    if (!out.spans.empty() && out.spans.back().color == color && out.spans.back().link == link)
      out.spans.back().text.append(text);
    else
      out.spans.push_back({std::string(text), color, link});
    if (link >= 0) out.links[static_cast<size_t>(link)].text.append(text);
  }

  // True when `tag` (without its brackets) was understood and used.
  bool Apply(std::string_view tag) {
    if (tag.starts_with("color=")) {
      std::optional<Color> color = ParseColor(Unquote(tag.substr(6)));
      if (!color) return false;
      colors.push_back(color);
      return true;
    }
    if (tag == "/color") {
      // A closing tag with no colour open is still taken, and so does not show up in the text.
      if (!colors.empty()) colors.pop_back();
      return true;
    }
    if (tag.starts_with("link=")) {
      link = static_cast<int>(out.links.size());
      out.links.push_back({std::string(Unquote(tag.substr(5))), {}});
      return true;
    }
    if (tag == "/link") {
      link = -1;
      return true;
    }
    for (std::string_view ignored : {"b", "/b", "i", "/i", "u", "/u"})
      if (tag == ignored) return true;
    return tag.starts_with("size=") || tag == "/size";
  }
};
}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (text.starts_with('#')) {
    std::string_view digits = text.substr(1);
    if (digits.size() == 3) {
      auto r = Hex(digits.substr(0, 1)), g = Hex(digits.substr(1, 1)), b = Hex(digits.substr(2, 1));
      if (r && g && b) return Color{*r, *g, *b, 255};
      return {};
    }
    if (digits.size() != 6 && digits.size() != 8) return {};
    auto r = Hex(digits.substr(0, 2)), g = Hex(digits.substr(2, 2)), b = Hex(digits.substr(4, 2));
    auto a = digits.size() == 8 ? Hex(digits.substr(6, 2)) : std::optional<uint8_t>(255);
    if (r && g && b && a) return Color{*r, *g, *b, *a};
    return {};
  }
  for (const auto& [name, color] : kNamedColors)
    if (name == text) return color;
  return {};
}

RichText PlainText(std::string_view text) {
  RichText out;
  if (!text.empty()) out.spans.push_back({std::string(text), std::nullopt, -1});
  return out;
}

RichText ParseRichText(std::string_view text) {
  Parser parser;
  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find('<', at);
    if (open == std::string_view::npos) break;
    size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    parser.Append(text.substr(at, open - at));
    std::string_view tag = text.substr(open + 1, close - open - 1);
    if (!parser.Apply(tag)) parser.Append(text.substr(open, close - open + 1));
    at = close + 1;
  }
  // Also covers a '<' that is never closed: the loop stops with `at` before it, and the rest is
  // kept as written.
  parser.Append(text.substr(at));
  return std::move(parser.out);
}

}  // namespace tw::engine::ui
