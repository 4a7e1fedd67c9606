// Greedy word wrapping over the spans of a rich text.
#include "engine/ui/text_layout.hpp"

#include <algorithm>

namespace tw::engine::ui {

// Breaks the spans of a rich text into lines and gives every run its position. LayOutText cuts
// each span into line feeds and words with their trailing spaces and feeds them to one
// LineBuilder. There Word decides where lines wrap, Append extends the line's last piece or starts
// another, and EndLine settles the widths. Finish comes last, as it closes the open line and moves
// the result out. The UTF-8 helpers keep breaks between code points and count the characters of
// links.
int CountCodePoints(std::string_view text) {
  int count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Steps over the continuation bytes (10xxxxxx) that follow and stops at the end of the text. The
// result is at least 1, so loops that advance by it always move on.
size_t CodePointLength(std::string_view text, size_t at) {
  size_t length = 1;
  while (at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

namespace {
std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

class LineBuilder {
 public:
  // The measure function is kept by reference and must outlive the builder.
  LineBuilder(float maxWidth, const MeasureText& measure)
      : maxWidth_(maxWidth), measure_(measure) {}

  void Word(std::string_view word, const TextSpan& span, int& linkChars) {
    float width = measure_(TrimTrailingSpaces(word));
    // At width 100 with x_ at 70, a word of 40 moves to the next line. Trailing spaces are not
    // measured, so they may hang over the edge. hasContent_ prevents an empty line before a word
    // that is itself too wide.
    if (maxWidth_ > 0 && hasContent_ && x_ + width > maxWidth_) EndLine();
    // Each round fills one line with the longest prefix that fits; what remains is measured again
    // and may share its line with later words.
    while (maxWidth_ > 0 && width > maxWidth_ && word.size() > 1) {
      size_t fits = LongestFittingPrefix(word);
      Append(word.substr(0, fits), span, linkChars);
      word.remove_prefix(fits);
      EndLine();
      width = measure_(TrimTrailingSpaces(word));
    }
    Append(word, span, linkChars);
  }

  void EndLine() {
    TextLine line{lineStart_, out_.pieces.size() - lineStart_, 0};
    // Two line feeds in a row reach this with no pieces, which keeps the blank line at width 0.
    if (line.pieceCount > 0) {
      TextPiece& last = out_.pieces.back();
      last.width = measure_(last.text);
      line.width = last.x + measure_(TrimTrailingSpaces(last.text));
    }
    out_.width = std::max(out_.width, line.width);
    out_.lines.push_back(line);
    lineStart_ = out_.pieces.size();
    x_ = 0;
    hasContent_ = false;
  }

  TextLayout Finish() {
    // Empty text still yields one line, while a final line feed adds none after it: "a\n" gives
    // one line.
    if (hasContent_ || out_.lines.empty()) EndLine();
    return std::move(out_);
  }

 private:
  // At least one code point, so that a very narrow label still makes progress.
  size_t LongestFittingPrefix(std::string_view word) const {
    size_t fits = CodePointLength(word, 0);
    for (size_t at = fits; at < word.size();) {
      size_t next = at + CodePointLength(word, at);
      if (x_ + measure_(word.substr(0, next)) > maxWidth_) break;
      fits = at = next;
    }
    return fits;
  }

  void Append(std::string_view text, const TextSpan& span, int& linkChars) {
    if (text.empty()) return;
    bool joins = out_.pieces.size() > lineStart_ && out_.pieces.back().color == span.color &&
                 out_.pieces.back().link == span.link;
    if (joins) {
      out_.pieces.back().text.append(text);
    } else {
      if (out_.pieces.size() > lineStart_) {
        TextPiece& last = out_.pieces.back();
        last.width = measure_(last.text);
      }
      // The link's count is stored before this text is added to it, so it is the offset of the
      // piece's first character.
      out_.pieces.push_back({std::string(text), x_, 0, span.color, span.link, linkChars});
    }
    TextPiece& piece = out_.pieces.back();
    // The joined text is measured as a whole, so x_ follows what the measure function says of the
    // run and not a sum of word widths.
    x_ = piece.x + measure_(piece.text);
    if (span.link >= 0) linkChars += CountCodePoints(text);
    hasContent_ = true;
  }

  float maxWidth_;
  const MeasureText& measure_;
  TextLayout out_;
  size_t lineStart_ = 0;
  float x_ = 0;
  bool hasContent_ = false;
};
}  // namespace

TextLayout LayOutText(const RichText& text, float maxWidth, const MeasureText& measure) {
  LineBuilder builder(maxWidth, measure);
  std::vector<int> linkChars(text.links.size(), 0);
  int noLink = 0;
  for (const TextSpan& span : text.spans) {
    // Counters belong to links, not spans, so a link split by a colour goes on counting: "ab" and
    // "cd" get offsets 0 and 2.
    int& chars = span.link >= 0 ? linkChars[static_cast<size_t>(span.link)] : noLink;
    std::string_view rest = span.text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        builder.EndLine();
        rest.remove_prefix(1);
        continue;
      }
      // A word with the spaces after it, up to the next word or line feed.
      size_t end = rest.find_first_of(" \n");
      if (end == std::string_view::npos) end = rest.size();
      end = rest.find_first_not_of(' ', end);
      if (end == std::string_view::npos) end = rest.size();
      builder.Word(rest.substr(0, end), span, chars);
      rest.remove_prefix(end);
    }
  }
  return builder.Finish();
}

}  // namespace tw::engine::ui
