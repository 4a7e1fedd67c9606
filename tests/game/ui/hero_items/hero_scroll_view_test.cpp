// The hero list: alignments, selection redraws, jumps and the card's position nudge.
#include "game/ui/hero_items/hero_scroll_view.hpp"

#include <gtest/gtest.h>

#include "game/ui/hero_items/hero_items_fixture.hpp"
#include "game/ui/hero_items/sprite_lookup.hpp"

namespace tw::game {
namespace {

// Checks the parts of the hero list from the inside out. The alignment mapping and the sprite
// lookup are plain functions tested on their own; the list is then driven directly through JumpTo,
// UpdateSelection and SetSpacing, with eight cards and the screen never opened. That leaves the
// list without a selection or a tap callback until a test supplies one.
TEST(HeroScrollAlignment, MapsToTheListsAlignment) {
  struct Case {
    Alignment alignment;
    float expected;
  };
  // The two casts give values outside the enumeration, which fall back to the middle.
  const Case cases[] = {{Alignment::Upper, 0.0f},
                        {Alignment::Middle, 0.5f},
                        {Alignment::Lower, 1.0f},
                        {static_cast<Alignment>(7), 0.5f},
                        {static_cast<Alignment>(-1), 0.5f}};
  for (const auto& c : cases)
    EXPECT_EQ(ToScrollAlignment(c.alignment), c.expected) << static_cast<int>(c.alignment);
}

TEST(SpriteLookup, PicksTheFirstSpriteWhoseFileStemIsTheName) {
  // hero_ab comes first to rule out matching by prefix, and hero_a occurs twice to show that the
  // earlier entry wins.
  const std::vector<std::string> sprites = {"art/x/hero_ab.svg", "art/x/hero_a.svg",
                                            "art/y/hero_a.svg"};
  EXPECT_EQ(FindSpriteNamed(sprites, "hero_a"), "art/x/hero_a.svg");
  EXPECT_EQ(FindSpriteNamed(sprites, "hero"), "");
  EXPECT_EQ(FindSpriteNamed(sprites, ""), "");
  EXPECT_EQ(FindSpriteNamed({}, "hero_a"), "");
}

class HeroScrollViewTest : public testing::HeroItemsFixture {
 protected:
  void SetUp() override {
    // The base sets the data path and must run before Build creates the model.
    HeroItemsFixture::SetUp();
    std::vector<std::shared_ptr<HeroDefinition>> heroes;
    for (int32_t id = 1; id <= 8; ++id)
      heroes.push_back(testing::MakeHero(id, "H" + std::to_string(id), "hero_a"));
    // Eight cards of 100 make 800 in a 500-wide list, so there is room to scroll.
    Build(heroes, {}, 0);
    std::vector<HeroItemListData> items;
    for (const auto& hero : heroes) items.emplace_back(hero);
    scroll->UpdateData(std::move(items));
  }
};

TEST_F(HeroScrollViewTest, JumpToSelectsAndPlacesAtOnce) {
  scroll->JumpTo(4, Alignment::Upper);
  EXPECT_EQ(scroll->context().SelectedIndex, 4);
  EXPECT_FALSE(scroll->scrolling());
  // The expected offset comes from the list's own OffsetFor, so this checks that the jump passes
  // on the right alignment and arrives without an animation.
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), scroll->OffsetFor(4, 0.0f));
  scroll->JumpTo(7, Alignment::Lower);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), scroll->OffsetFor(7, 1.0f));
}

TEST_F(HeroScrollViewTest, ANewSelectionRedrawsTheCardsAndTheSameOneDoesNot) {
  scroll->UpdateSelection(1);
  ASSERT_NE(Card(1), nullptr);
  EXPECT_TRUE(Card(1)->selectedFrame->enabled());
  // A hand-written text marks the card: it survives as long as the card is not redrawn, and a
  // redraw puts the hero's name back.
  Card(1)->message->SetText("changed");
  scroll->UpdateSelection(1);
  EXPECT_EQ(Card(1)->message->text(), "changed") << "same selection: no redraw";
  scroll->UpdateSelection(0);
  // Index 1 holds the hero with id 2.
  EXPECT_EQ(Card(1)->message->text(), "H2");
  EXPECT_FALSE(Card(1)->selectedFrame->enabled());
}

TEST_F(HeroScrollViewTest, SpacingReLaysOutTheList) {
  scroll->SetSpacing(20);
  EXPECT_EQ(scroll->Spacing(), 20);
  // The step from one card to the next is the cell size of 100 plus the spacing of 20, so card 3
  // starts at 360.
  EXPECT_FLOAT_EQ(scroll->OffsetFor(3, 0.0f), 3 * 120.0f);
  EXPECT_EQ(scroll->CellSize(), 100);
  EXPECT_EQ(scroll->CellTemplate(), testing::kCardTemplate);
}

TEST_F(HeroScrollViewTest, ACardSitsItsNormalisedPositionRightOfWhereTheListPutIt) {
  scroll->LayoutCells();
  CellHero* card = Card(2);
  ASSERT_NE(card, nullptr);
  // The list places card 2's centre at 250 of a 500-wide viewport (the viewport's centre).
  auto* rect = card->object().GetComponent<engine::ui::RectTransform>();
  // Being centred gives an anchored position of 0, and the card then adds its normalised position
  // in the viewport, 0.5.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f + 0.5f);
}

TEST_F(HeroScrollViewTest, ATapWithoutACallbackDoesNothing) {
  scroll->LayoutCells();
  ASSERT_NE(Card(0), nullptr);
  Card(0)->button->Click();
  // -1 means that nothing is selected; the tap was ignored.
  EXPECT_EQ(scroll->context().SelectedIndex, -1);
  int tapped = -1;
  scroll->OnCellClicked(
      [&](int32_t index, int32_t heroDefId) { tapped = index * 100 + heroDefId; });
  // The callback was set after the cards were laid out and still reaches them. Index 3 holds id 4,
  // so 3 * 100 + 4 gives 304.
  Card(3)->button->Click();
  EXPECT_EQ(tapped, 304);
}

}  // namespace
}  // namespace tw::game
