// The hero items screen: the stat lines of the selected hero with what its item adds, the item
// row's purchase, card taps, the battle paused while it is open, and its redraw on hero changes.
#include "game/ui/hero_items/hero_items_view.hpp"

#include <gtest/gtest.h>

#include "engine/animation/easing.hpp"
#include "game/ui/hero_items/hero_items_fixture.hpp"

namespace tw::game {
namespace {

// Exercises the open hero items screen from both sides: through its own buttons, and through
// changes made directly in the model. Each test builds definitions, calls Open and then taps a
// card, buys an item or sets a level. The model's HeroChanged event redraws the selected hero and
// replaces the item row, so a row pointer taken before a change is out of date after it. Destroyed
// rows linger until the next frame, which several checks depend on.
constexpr const char* kInteractable = "Button updated? interactable=True";
// The row logs one of these two texts when it refreshes its button, which lets a test count the
// refreshes.
constexpr const char* kNotInteractable = "Button updated? interactable=False";

class HeroItemsViewTest : public testing::HeroItemsFixture {
 protected:
  // Three heroes, each with one item of price 10; the first hero is id 1.
  void BuildThreeHeroes(int32_t gems) {
    // Third in the list, so id 3 is card index 2. Its critical damage of 2.0 sets it apart from
    // the 1.5 of the others.
    auto wren = testing::MakeHero(3, "Wren", "hero_b");
    wren->critical_damage = 2.0f;
    Build({testing::MakeHero(1, "Aria", "hero_a"), testing::MakeHero(2, "Bram", "hero_b"), wren},
          {testing::MakeItem(1, "Aria", 10), testing::MakeItem(2, "Bram", 10),
           testing::MakeItem(3, "Wren", 10)},
          gems);
  }
};

TEST_F(HeroItemsViewTest, AHeroWhoseItemWasNeverBoughtShowsItsBaseStatsAndNoIncrements) {
  BuildThreeHeroes(0);
  Open();
  EXPECT_EQ(view->lastSelectedIndex(), 0);
  EXPECT_EQ(view->lastSelectedHeroDefId(), 1);
  EXPECT_EQ(TextOf(view->damageValue), "12.35");
  EXPECT_EQ(TextOf(view->critChanceValue), "5%");
  EXPECT_EQ(TextOf(view->critDamageValue), "150%");
  EXPECT_EQ(TextOf(view->rangeValue), "2");
  EXPECT_EQ(TextOf(view->attacksValue), "1.25");
  EXPECT_EQ(TextOf(view->characterLevel), "Level: 1");
  EXPECT_EQ(TextOf(view->statsDescription), "Attack of Aria");
  EXPECT_EQ(view->characterImage->sprite(), "art/heroes/hero_a.svg") << "matched by file name";
  // An item at level 0 leaves the increments blank. Once it has been bought, even a stat that
  // gains nothing shows a zero such as (+0%).
  for (const auto* label : {&view->damageIncValue, &view->critChanceIncValue,
                            &view->critDamageIncValue, &view->attacksIncValue})
    EXPECT_EQ(TextOf(*label), "");
  // Fatal, since the next lines dereference the row.
  ASSERT_NE(view->itemRow(), nullptr);
  EXPECT_EQ(view->itemRow()->heroDefId(), 1);
  EXPECT_EQ(view->itemRow()->heroItemDefinition()->def_id, 1);
}

// The item raises only the critical chance, by 0.05, so that label reads +5% and the others print
// a zero increment. The level label is blank because nothing has been bought, and 25 gems cover
// the price of 10, so the button is on.
TEST_F(HeroItemsViewTest, TheItemRowDescribesWhatEachLevelAddsAndItsPrice) {
  BuildThreeHeroes(25);
  Open();
  HeroItemView& row = *view->itemRow();
  EXPECT_EQ(TextOf(row.Text), "Aria's charm");
  EXPECT_EQ(row.Icon->sprite(), "art/items/item_1.svg");
  EXPECT_EQ(TextOf(row.damageValue), "+0%");
  EXPECT_EQ(TextOf(row.critChanceValue), "+5%");
  EXPECT_EQ(TextOf(row.critDamageValue), "+0%");
  EXPECT_EQ(TextOf(row.attacksValue), "+0");
  EXPECT_EQ(TextOf(row.gemValue), "10");
  EXPECT_EQ(TextOf(row.levelValue), "");
  EXPECT_TRUE(row.buyButton->interactable());
  EXPECT_TRUE(capture.Contains(engine::log::Level::Info, kInteractable));
}

TEST_F(HeroItemsViewTest, OnePurchaseAddsFivePercentChanceAtTheSamePriceAndReplacesTheRow) {
  BuildThreeHeroes(25);
  Open();
  // Kept to compare with the row that replaces it. The pointer stays readable after the click
  // because the object is only marked as destroyed until the frame ends.
  HeroItemView* oldRow = view->itemRow();
  oldRow->buyButton->Click();
  // 25 gems less 10; the second purchase below takes the same 10 and leaves 5.
  EXPECT_EQ(model->GemsAmount(), 15);
  EXPECT_EQ(model->GetHeroItemLevel(1, 1), 1);
  EXPECT_EQ(TextOf(view->critChanceIncValue), "(+5%)");
  EXPECT_EQ(TextOf(view->critDamageIncValue), "(+0%)");
  EXPECT_EQ(TextOf(view->attacksIncValue), "(+0)");
  EXPECT_EQ(TextOf(view->damageIncValue), "(+0.00)");
  HeroItemView* newRow = view->itemRow();
  ASSERT_NE(newRow, nullptr);
  EXPECT_NE(newRow, oldRow) << "HeroChanged made a new row";
  EXPECT_EQ(TextOf(newRow->gemValue), "10");
  // Has to be read before Frames(1), which removes the old row for good.
  EXPECT_TRUE(oldRow->isDestroyed());
  EXPECT_EQ(ItemRows(), 1);
  // The first purchase records the hero too, which is a hero change of its own.
  EXPECT_GT(view->itemsGroup->object().children().size(), 1u) << "old rows go at frame end";
  Frames(1);
  EXPECT_EQ(view->itemsGroup->object().children().size(), 1u);

  newRow->buyButton->Click();
  // Two levels at 5% each.
  EXPECT_EQ(TextOf(view->critChanceIncValue), "(+10%)");
  EXPECT_EQ(model->GemsAmount(), 5);
  EXPECT_FALSE(view->itemRow()->buyButton->interactable()) << "5 gems are below the price";
}

TEST_F(HeroItemsViewTest, BelowThePriceTheButtonIsOffAndAForcedClickOnlyRefreshes) {
  // One gem below the price of 10.
  BuildThreeHeroes(9);
  Open();
  HeroItemView& row = *view->itemRow();
  EXPECT_FALSE(row.buyButton->interactable());
  // One refresh so far, the one made on opening; the later counts build on it.
  EXPECT_EQ(capture.Count(engine::log::Level::Info, kNotInteractable), 1);
  row.buyButton->Click();  // not interactable: nothing happens at all
  EXPECT_EQ(capture.Count(engine::log::Level::Info, kNotInteractable), 1);
  // Calling the handler directly skips the button's interactable check, so the model has to refuse
  // the purchase. The row still refreshes its button, which raises the log count to 2.
  row.OnbuyButtonClick();  // forced
  EXPECT_EQ(model->GemsAmount(), 9);
  EXPECT_EQ(model->GetHeroItemLevel(1, 1), 0);
  EXPECT_EQ(view->itemRow(), &row) << "no HeroChanged, the row stays";
  EXPECT_EQ(capture.Count(engine::log::Level::Info, kNotInteractable), 2) << "refreshed";
  EXPECT_EQ(TextOf(view->critChanceIncValue), "");
}

TEST_F(HeroItemsViewTest, TappingTheThirdCardSelectsItAndScrollsItToTheCentre) {
  auto heroes = std::vector{testing::MakeHero(1, "Aria", "hero_a")};
  for (int32_t id = 2; id <= 8; ++id)
    heroes.push_back(testing::MakeHero(id, "H" + std::to_string(id), "hero_b"));
  // The third hero gets its own critical damage and description, so its stat lines cannot be
  // mistaken for those of the first.
  heroes[2]->critical_damage = 2.0f;
  heroes[2]->basic_attack_desc = "Third";
  // Only the first hero has an item, so selecting the third must also remove the row.
  Build(heroes, {testing::MakeItem(1, "Aria", 10)}, 0);
  scroll->cellSize = 200;  // three cards fill the 500-wide list, so centring the third scrolls
  Open();
  Frames(30);  // the opening scroll has ended
  ASSERT_NE(Card(2), nullptr);
  EXPECT_TRUE(Card(0)->selectedFrame->enabled());
  EXPECT_FALSE(Card(2)->selectedFrame->enabled());

  // The tap goes from the card through the list's callback to the screen, which updates its own
  // selection and the list's context, redraws the stats and starts the scroll.
  Card(2)->button->Click();
  EXPECT_EQ(view->lastSelectedIndex(), 2);
  EXPECT_EQ(view->lastSelectedHeroDefId(), 3);
  EXPECT_EQ(scroll->context().SelectedIndex, 2);
  EXPECT_TRUE(Card(2)->selectedFrame->enabled());
  EXPECT_FALSE(Card(0)->selectedFrame->enabled());
  EXPECT_EQ(TextOf(view->critDamageValue), "200%");
  EXPECT_EQ(TextOf(view->statsDescription), "Third");
  EXPECT_EQ(view->itemRow(), nullptr) << "the third hero has no item";
  EXPECT_EQ(TextOf(view->critChanceIncValue), "");

  // The third card spans 400 to 600, so its centre is at 500; less half of the 500-wide viewport,
  // that makes an offset of 250. With cards of 100 the centre would already be at 250 and nothing
  // would scroll.
  const float centred = scroll->OffsetFor(2, 0.5f);
  ASSERT_GT(centred, 0.0f);
  EXPECT_TRUE(scroll->scrolling());
  Frames(9);  // 0.15 s: half-way in time is half-way in distance for a symmetric ease
  // The ease gives 0.5 at half time, so the expected offset is 125. The curve is steepest there:
  // one frame earlier it would be about 69, so the tolerance of 0.5 catches a scroll that is a
  // frame out.
  EXPECT_NEAR(scroll->scrollOffset(), centred * engine::Evaluate(engine::Ease::InOutQuint, 0.5f),
              0.5f);
  Frames(9);  // 0.3 s
  EXPECT_FALSE(scroll->scrolling());
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), centred);
}

TEST_F(HeroItemsViewTest, TheCardsShowTheHeroesInDefinitionOrder) {
  BuildThreeHeroes(0);
  Open();
  // Fatal on a wrong count, as the loop below expects three cards.
  ASSERT_EQ(scroll->DataCount(), 3);
  const char* names[] = {"Aria", "Bram", "Wren"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Card(i), nullptr) << i;
    EXPECT_EQ(Card(i)->message->text(), names[i]);
    // Ids were given as 1, 2 and 3 in definition order, so each is the card index plus one.
    EXPECT_EQ(Card(i)->heroData->DefId(), i + 1);
  }
  EXPECT_EQ(Card(1)->image->sprite(), "art/heroes/hero_b.svg");
}

TEST_F(HeroItemsViewTest, TheBattleIsPausedAndHeroChangesFollowedOnlyWhileOpen) {
  BuildThreeHeroes(0);
  Open();
  EXPECT_TRUE(battle->paused());
  EXPECT_EQ(model->HeroChanged.HandlerCount(), 1u);
  // A second subscription would redraw the screen twice for each change and leave a handler behind
  // after one close.
  view->OnOpenPopup({});  // already open: no second subscription
  EXPECT_EQ(model->HeroChanged.HandlerCount(), 1u);

  model->SetHeroItemLevel(1, 1, 2);  // bought elsewhere
  // Level 2 at 5% a level; the screen was told by the event, not by a click of its own.
  EXPECT_EQ(TextOf(view->critChanceIncValue), "(+10%)");

  view->OnClosePopup();
  EXPECT_FALSE(battle->paused());
  EXPECT_EQ(model->HeroChanged.HandlerCount(), 0u);
  // Level 3 would read (+15%) if the closed screen still followed the model.
  model->SetHeroItemLevel(1, 1, 3);
  EXPECT_EQ(TextOf(view->critChanceIncValue), "(+10%)") << "closed: not redrawn";
}

TEST_F(HeroItemsViewTest, AHeroChangeOfAnyHeroRedrawsTheShownHero) {
  BuildThreeHeroes(0);
  Open();
  model->SetHeroLevel(1, 4);
  EXPECT_EQ(TextOf(view->characterLevel), "Level: 4");
  // The old row is not freed before a frame passes, and no frame runs in this test, so a different
  // pointer below does mean a different row.
  HeroItemView* row = view->itemRow();
  model->SetHeroItemLevel(2, 2, 1);  // another hero: the shown one is redrawn all the same
  EXPECT_NE(view->itemRow(), row);
  EXPECT_EQ(TextOf(view->critChanceIncValue), "");
}

TEST_F(HeroItemsViewTest, WithoutAHeroOfIdOneTheFirstHeroIsShown) {
  // The only item names Fen, the second hero, so Esk is shown without a row.
  Build({testing::MakeHero(5, "Esk", "hero_a"), testing::MakeHero(6, "Fen", "hero_b")},
        {testing::MakeItem(1, "Fen", 10)}, 0);
  Open();
  EXPECT_EQ(view->lastSelectedIndex(), 0);
  EXPECT_EQ(view->lastSelectedHeroDefId(), 5);
  EXPECT_EQ(TextOf(view->statsDescription), "Attack of Esk");
  EXPECT_EQ(view->itemRow(), nullptr);
  EXPECT_EQ(ItemRows(), 0);
}

// With nothing to select the labels keep their blank text and no row is made, yet opening still
// pauses the battle.
TEST_F(HeroItemsViewTest, WithoutHeroesTheScreenStaysEmpty) {
  Build({}, {}, 0);
  Open();
  EXPECT_EQ(scroll->DataCount(), 0);
  EXPECT_EQ(view->itemRow(), nullptr);
  EXPECT_EQ(TextOf(view->damageValue), "");
  EXPECT_TRUE(battle->paused());
}

TEST_F(HeroItemsViewTest, AnItemForAHeroTheDefinitionsLackIsLeftAsSaved) {
  BuildThreeHeroes(25);
  model->SetHeroItemLevel(99, 42, 3);  // a hero of an older content version
  Open();
  EXPECT_EQ(scroll->DataCount(), 3);
  // Buying for Aria updates the model and redraws the screen, and the level saved for the unknown
  // hero must come through both unchanged.
  view->itemRow()->buyButton->Click();
  EXPECT_EQ(model->GetHeroItemLevel(99, 42), 3);
  EXPECT_EQ(model->GetHeroItemLevel(1, 1), 1);
}

TEST_F(HeroItemsViewTest, InitializeRebuildsTheListAndSelectsTheFirstCardAgain) {
  BuildThreeHeroes(0);
  Open();
  Frames(30);
  // Moves the selection off the first card, so the reset by the second Open can be seen.
  Card(2)->button->Click();
  view->OnClosePopup();
  EXPECT_EQ(view->lastSelectedIndex(), 2) << "kept while hidden";
  Open();
  EXPECT_EQ(view->lastSelectedIndex(), 0);
  EXPECT_EQ(view->lastSelectedHeroDefId(), 1);
  EXPECT_EQ(scroll->context().SelectedIndex, 0);
  EXPECT_EQ(TextOf(view->statsDescription), "Attack of Aria");
}

}  // namespace
}  // namespace tw::game
