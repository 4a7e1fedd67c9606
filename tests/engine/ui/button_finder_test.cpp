// Buttons found by their captions as a player reads them: the exact caption or its first word,
// only when the button could be pressed now, the topmost first.
#include "engine/ui/button_finder.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace tw::engine::ui {
namespace {

TEST(CaptionMatchesTest, TheCaptionOrItsStartBeforeASpace) {
  struct Case {
    const char* caption;
    const char* text;
    bool matches;
  };
  for (const Case& c :
       {Case{"Shop", "Shop", true}, Case{"+1 13", "+1", true}, Case{"+10 421", "+1", false},
        Case{"Shopping", "Shop", false}, Case{"Shop", "Shop now", false}, Case{"Watch", "", false},
        Case{"", "Buy", false}, Case{"Buy 0,99 €", "Buy 0,99", true}}) {
    EXPECT_EQ(CaptionMatches(c.caption, c.text), c.matches)
        << "\"" << c.caption << "\" for \"" << c.text << "\"";
  }
}

class ButtonFinderTest : public ::testing::Test {
 protected:
  // A captioned button of 200 × 100 at `position` from the screen's centre.
  Button& MakeButton(const std::string& caption, Vec2 position, Object* parent = nullptr) {
    Object& object = ui.Element(caption, {0.5f, 0.5f}, position, {200, 100}, parent);
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    Object& text = ui.Element("Label", {0.5f, 0.5f}, {0, 0}, {200, 100}, &object);
    text.AddComponent<Label>().SetText(caption);
    return button;
  }
  std::optional<FoundButton> Find(const char* text) {
    ui.Layout();
    return FindButtonByCaption(ui.ui(), text);
  }

  testing::UiFixture ui;
};

TEST_F(ButtonFinderTest, FindsTheButtonAndItsCentre) {
  MakeButton("+10 421", {0, 200});
  Button& one = MakeButton("+1 13", {0, -200});
  auto found = Find("+1");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->button, &one);
  EXPECT_FLOAT_EQ(found->screenPoint.x, 540);
  EXPECT_FLOAT_EQ(found->screenPoint.y, 760);
  EXPECT_FALSE(Find("+100"));
}

TEST_F(ButtonFinderTest, SkipsButtonsThatCannotBePressedNow) {
  MakeButton("Hidden", {0, 0}).object().SetActive(false);
  MakeButton("Off", {0, 300}).SetInteractable(false);
  Object& group = ui.Element("Group", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  group.AddComponent<CanvasGroup>().SetInteractable(false);
  MakeButton("Grouped", {0, -300}, &group);
  for (const char* text : {"Hidden", "Off", "Grouped"}) EXPECT_FALSE(Find(text)) << text;
}

TEST_F(ButtonFinderTest, AButtonCoveredByAPanelAboveItIsNotFoundButTheTopmostOneIs) {
  MakeButton("Close", {0, 0});
  // A modal panel over the first button, with a button of the same caption on it.
  Object& panel = ui.Element("Panel", {0.5f, 0.5f}, {0, 0}, {800, 800});
  panel.AddComponent<Image>();
  Button& onPanel = MakeButton("Close", {0, 300}, &panel);
  auto found = Find("Close");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->button, &onPanel);
  onPanel.object().SetActive(false);
  EXPECT_FALSE(Find("Close")) << "the one below is covered by the panel";
}

}  // namespace
}  // namespace tw::engine::ui
