// Rich text parsing, line wrapping, and labels drawn at the pixel size they are shown at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine::ui {
namespace {

// Follows text through three stages: tagged strings become spans, a layout breaks the spans into
// lines and pieces, and a label draws the pieces. The parser and layout tests are plain calls, and
// layout takes its widths from a measuring function, so no font is needed. The label tests build a
// whole world and canvas on a null backend, step it one frame and read back the recorded text
// commands. Their expected coordinates follow from fixed character widths and the label's 600 x
// 300 box.
constexpr Color kRed{255, 0, 0, 255};

TEST(RichTextTest, ColoursAndLinksBecomeSpans) {
  RichText text =
      ParseRichText("Read <color=#ff0000>the <link=\"https://x.test/a\">terms</link></color> now");
  // Asserted, not expected, because the lines below index the spans.
  ASSERT_EQ(text.spans.size(), 4u);
  EXPECT_EQ(text.spans[0].text, "Read ");
  EXPECT_FALSE(text.spans[0].color);
  EXPECT_EQ(text.spans[1].text, "the ");
  EXPECT_EQ(text.spans[1].color, kRed);
  EXPECT_EQ(text.spans[2].text, "terms");
  // A span's link is an index into links, where the id is kept without its quotes. The colour
  // opened outside the link still applies inside it.
  EXPECT_EQ(text.spans[2].link, 0);
  EXPECT_EQ(text.spans[2].color, kRed);
  EXPECT_EQ(text.spans[3].text, " now");
  ASSERT_EQ(text.links.size(), 1u);
  EXPECT_EQ(text.links[0].id, "https://x.test/a");
  EXPECT_EQ(text.links[0].text, "terms");
}

TEST(RichTextTest, UnknownTagsStayAsWrittenAndStyleTagsAreDropped) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A bracket that forms no known tag is ordinary text, and so is a "<" that is never closed. A
  // colour that does not parse keeps its opening tag as text, while its closing tag is still
  // dropped.
  for (const Case& c : {Case{"a <b>bold</b> b", "a bold b"}, Case{"x < y > z", "x < y > z"},
                        Case{"<color=nope>x</color>", "<color=nope>x"}, Case{"1 <2", "1 <2"},
                        Case{"<i>it</i><size=40>big</size>", "itbig"}}) {
    std::string joined;
    // Looping over a member of the returned value keeps the whole RichText alive until the loop
    // ends.
    for (const TextSpan& span : ParseRichText(c.in).spans) joined += span.text;
    EXPECT_EQ(joined, c.out) << c.in;
  }
}

TEST(RichTextTest, ColourSpellings) {
  // Three digits are doubled, so f00 reads as ff0000. Eight digits carry alpha last: 0x80 is 128.
  // Other lengths and non-hex digits give no colour.
  EXPECT_EQ(ParseColor("#f00"), kRed);
  EXPECT_EQ(ParseColor("#FF000080"), (Color{255, 0, 0, 128}));
  EXPECT_EQ(ParseColor("white"), (Color{255, 255, 255, 255}));
  EXPECT_FALSE(ParseColor("#12345"));
  EXPECT_FALSE(ParseColor("#gg0000"));
}

// Every code point ten pixels wide.
float TenPerChar(std::string_view text) {
  // Counting code points and not bytes makes "é", two bytes in UTF-8, as wide as "e".
  return 10.0f * static_cast<float>(CountCodePoints(text));
}

// Joins each line's pieces back into one string. A line owns no text; it names a run of the
// layout's shared piece list by first index and count, and a run of none gives an empty string.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string text;
    for (size_t i = line.firstPiece; i < line.firstPiece + line.pieceCount; ++i)
      text += layout.pieces[i].text;
    lines.push_back(text);
  }
  return lines;
}

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksBetweenWords) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(Lines(LayOutText(PlainText(c.text), c.width, TenPerChar)), c.lines) << c.text;
}

// Width 0 turns wrapping off, though a newline still breaks. At 70, "one two" fits exactly because
// the space after it is not counted; at 60 it does not, so each word gets a line. A word wider
// than the line is cut, here every four characters at width 40. Empty text still yields one empty
// line.
INSTANTIATE_TEST_SUITE_P(Cases, WrapTest,
                         ::testing::Values(WrapCase{"one two three", 0, {"one two three"}},
                                           WrapCase{"one two three", 80, {"one two ", "three"}},
                                           WrapCase{"one two three", 70, {"one two ", "three"}},
                                           WrapCase{"one two three", 60, {"one ", "two ", "three"}},
                                           WrapCase{"abcdefghij", 40, {"abcd", "efgh", "ij"}},
                                           WrapCase{"a\nb\n\nc", 0, {"a", "b", "", "c"}},
                                           WrapCase{"ééé ééé", 30, {"ééé ", "ééé"}},
                                           WrapCase{"", 100, {""}}));

TEST(TextLayoutTest, PiecesOfALineFollowEachOtherAndTheWidthLeavesOutTrailingSpaces) {
  TextLayout layout = LayOutText(ParseRichText("ab <color=red>cd</color> ef"), 0, TenPerChar);
  ASSERT_EQ(layout.pieces.size(), 3u);
  // "ab " is three characters, so the second piece starts at 30, and "cd" moves the third to 50.
  // The space that opens " ef" counts, giving a line width of 80.
  EXPECT_EQ(layout.pieces[1].x, 30);
  EXPECT_EQ(layout.pieces[2].x, 50);
  EXPECT_EQ(layout.lines[0].width, 80);
  EXPECT_EQ(LayOutText(PlainText("ab   "), 0, TenPerChar).width, 20);
}

class LabelTest : public ::testing::Test {
 protected:
  Label& MakeLabel(PixelSize screen, const std::string& text) {
    // The new fixture is built before the old one is released, so two worlds overlap for a moment.
    // References to an earlier label are dead after this.
    fixture = std::make_unique<testing::UiFixture>(screen);
    Object& object = fixture->Element("Label", {0.5f, 0.5f}, {0, 0}, {600, 300});
    Label& label = object.AddComponent<Label>();
    label.SetText(text);
    return label;
  }
  std::vector<RecordedCommand> Texts() {
    // The step draws the frame that is read below, so each call also advances the world by one
    // frame.
    fixture->world.Step();
    std::vector<RecordedCommand> texts;
    for (const RecordedCommand& c : fixture->backend.lastFrame())
      if (c.command.kind == DrawKind::Text) texts.push_back(c);
    return texts;
  }
  std::unique_ptr<testing::UiFixture> fixture;
};

TEST_F(LabelTest, TheFontIsLoadedAtTheShownPixelSizeSoTextStaysSharp) {
  for (PixelSize screen : {PixelSize{540, 960}, PixelSize{1080, 1920}}) {
    Label& label = MakeLabel(screen, "Gold");
    label.SetFontSize(40);
    ASSERT_EQ(Texts().size(), 1u);
    // The canvas is designed 1080 wide: at 540 a size of 40 loads as 20, at 1080 as 40. The frame
    // must be drawn first, which the call to Texts does.
    EXPECT_EQ(fixture->backend.fonts().back().pointSize, 40 * screen.width / 1080);
  }
}

TEST_F(LabelTest, CentredTextSitsInTheMiddleOfItsRectangle) {
  Label& label = MakeLabel({1080, 1920}, "abcd");
  label.SetFontSize(20);  // null backend: 10 px a character, lines 25 px
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  // Four characters are 40 px wide, so the text starts 20 left of the centre at 540. Half of the
  // 25 px line gives the 12.5 below.
  EXPECT_FLOAT_EQ(texts[0].command.rect.x, 540 - 20);
  EXPECT_FLOAT_EQ(texts[0].command.rect.y, 960 - 12.5f);
}

TEST_F(LabelTest, ALongTextWrapsInsideTheLabelInsteadOfRunningOffTheScreen) {
  // The first word alone is 2000 px against a 600 px box, so it must be cut inside the word as
  // well as wrapped.
  Label& label = MakeLabel({1080, 1920}, std::string(200, 'x') + " end");
  label.SetFontSize(20);
  auto texts = Texts();
  ASSERT_GT(texts.size(), 1u);
  for (const RecordedCommand& c : texts) {
    // The box is centred on 540 and reaches 300 to each side, from 240 to 840. The extra 0.01
    // allows for float rounding.
    EXPECT_GE(c.command.rect.x, 240);
    EXPECT_LE(c.command.rect.x + 10.0f * static_cast<float>(c.text.size()), 840.01f);
  }
}

TEST_F(LabelTest, LinksAreFoundUnderThePointerAndCanBeRecoloured) {
  Label& label = MakeLabel({1080, 1920}, "see <link=help>help</link>");
  label.SetFontSize(20);
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // The label's top-left is (240, 1110) on screen; "see " is 40 px wide, lines 25 px tall.
  EXPECT_EQ(label.FindLinkAt({240 + 45, 1110 - 10}), 0);
  // Five pixels in is still over "see ", which belongs to no link, hence -1.
  EXPECT_EQ(label.FindLinkAt({240 + 5, 1110 - 10}), -1);
  EXPECT_EQ(label.links()[0].id, "help");

  // The callback gets the character's index within the link, so "help" receives red values 0 to 3.
  // The returned colours, one per character, are what RestoreLinkColors needs to undo the change.
  auto saved = label.SetLinkToColor(0, [](int i) {
    return Color{static_cast<uint8_t>(i), 0, 0, 255};
  });
  EXPECT_EQ(saved.size(), 4u);
  texts = Texts();
  ASSERT_EQ(texts.size(), 5u);  // "see " and four characters
  EXPECT_EQ(texts[4].text, "p");
  EXPECT_EQ(texts[4].command.color.r, 3);
  label.RestoreLinkColors(0, saved);
  // With the colours equal again, the link is drawn as one command and not four.
  EXPECT_EQ(Texts().size(), 2u);
}

}  // namespace
}  // namespace tw::engine::ui
