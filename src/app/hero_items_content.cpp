// The hero items screen laid out on the portrait canvas (1080 × 1920 reference): a title bar with
// the close button, the hero cards across the top, the selected hero's panel (portrait, level,
// stats, attack) and the item row at the bottom. Sizes keep text at 36 units or more, so it
// reads at half scale on a small phone, and buttons at least 130 units, a fingertip at that scale.
#include "app/hero_items_content.hpp"

#include "app/ui_content.hpp"
#include "common/popup/popup_animation.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/hero_items/cell_hero.hpp"
#include "game/ui/hero_items/hero_item_view.hpp"
#include "game/ui/hero_items/hero_items_view.hpp"
#include "game/ui/hero_items/hero_scroll_view.hpp"

namespace tw::app {
namespace {

using engine::Vec2;
using engine::ui::HorizontalAlign;
using engine::ui::Label;
using engine::ui::VerticalAlign;

// What an item adds reads green, as a gain.
constexpr engine::Color kGainText{38, 130, 60, 255};
// For captions and other secondary text, set apart from the values in UiColors::kPanelText.
constexpr engine::Color kCaptionText{104, 90, 70, 255};

// Anchors as fractions of the parent, with y = 1 at its top edge. Positions given with them
// therefore go down with negative y, and in from the right edge with negative x.
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kTop{0.5f, 1};

// Creates the label without text. Fixed captions are set on the returned reference; the others are
// stored in a view's field to be filled in later. Vertical alignment is always the middle, so a
// caller wanting another one sets it again.
Label& Text(engine::Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
            float fontSize, engine::Color color, HorizontalAlign align = HorizontalAlign::Left) {
  auto& label = PlacedChild(parent, name, anchor, position, size).AddComponent<Label>();
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(align, VerticalAlign::Middle);
  return label;
}

void MakePanel(engine::Object& object) {
  auto& panel = object.AddComponent<engine::ui::Image>();
  panel.SetSprite(UiArt::kPanel);
  panel.SetSliced(UiArt::kPanelSlice);
}

// Unlike the shared AddTextButton, takes the position and font size directly.
engine::ui::Button& TextButton(engine::Object& parent, const char* name, const char* text,
                               Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
  engine::Object& object = PlacedChild(parent, name, anchor, position, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(UiArt::kButton);
  image.SetSliced(UiArt::kButtonSlice);
  auto& button = object.AddComponent<engine::ui::Button>();
  button.SetTargetGraphic(&image);
  engine::Object& labelObject = object.CreateChild("Label");
  // Stretched over the button, so the centred text stays in the middle whatever size is asked for.
  labelObject.AddComponent<engine::ui::RectTransform>().Stretch();
  auto& label = labelObject.AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(UiColors::kTitleText);
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  return button;
}

// The card: a gold frame that shows only while selected, the panel (the tap target) with the
// portrait and the name under it.
constexpr float kCardWidth = 240;
// A card and its gap take 264 units. On a 1080 wide canvas the list is 1040 wide, and four cards
// need 4 * 240 + 3 * 24 = 1032; six need 1560, which is why the list scrolls.
constexpr float kHeroCardSpacing = 24;

// The panel is 20 units smaller than the card both ways and centred on it, so the frame shows as a
// rim of 10 units.
void BuildHeroCard(engine::Object& root) {
  root.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {kCardWidth, 290});
  auto& cell = root.AddComponent<game::CellHero>();
  engine::Object& frame = root.CreateChild("Selected");
  frame.AddComponent<engine::ui::RectTransform>().Stretch();
  auto& frameImage = frame.AddComponent<engine::ui::Image>();
  frameImage.SetColor(UiColors::kBarFill);
  // The frame is larger than the panel; without this it could take taps meant for the button on
  // the panel.
  frameImage.SetRaycastTarget(false);
  engine::Object& panel = PlacedChild(root, "Panel", {0.5f, 0.5f}, {0, 0}, {kCardWidth - 20, 270});
  MakePanel(panel);
  cell.button = &panel.AddComponent<engine::ui::Button>();
  cell.image = &AddPicture(panel, "Portrait", kTop, {0, -14}, {180, 180});
  cell.message = &Text(panel, "Name", {0.5f, 0}, {0, 14}, {210, 60}, 42, UiColors::kPanelText,
                       HorizontalAlign::Center);
  // Points to the image, not to its object, and the frame is left active here; showing it only for
  // the selected card is up to the cell.
  cell.selectedFrame = &frameImage;
  cell.heroImages = HeroPortraitSprites();
}

// One stat line: its caption, the value, and what the item adds (empty until bought).
struct StatLine {
  Label* value = nullptr;
  // Stays null for a line built without an increment, so check it before use.
  Label* increment = nullptr;
};

StatLine AddStatLine(engine::Object& panel, const char* caption, float top, bool withIncrement) {
  constexpr float kLeft = 380;
  // The columns run from 380 to 650 for the caption, 650 to 800 for the right-aligned value and
  // 810 to 990 for the increment, inside a panel 1020 wide. Widening one means moving those after
  // it.
  Text(panel, "Caption", kTopLeft, {kLeft, top}, {270, 64}, 40, kCaptionText).SetText(caption);
  StatLine line;
  line.value = &Text(panel, "Value", kTopLeft, {kLeft + 270, top}, {150, 64}, 44,
                     UiColors::kPanelText, HorizontalAlign::Right);
  if (withIncrement)
    line.increment =
        &Text(panel, "Increment", kTopLeft, {kLeft + 430, top}, {180, 64}, 40, kGainText);
  return line;
}

void BuildHeroPanel(engine::Object& root, game::HeroItemsView& view) {
  // The screen's blocks are stacked by hand: the hero list ends at 180 + 300 = 480 below the top,
  // this panel covers 490 to 1190, and the item group 1210 to 1880 of the 1920 units. A change of
  // height here has to be carried on to the group.
  engine::Object& panel = PlacedChild(root, "Hero", kTop, {0, -490}, {1020, 700});
  MakePanel(panel);
  view.characterImage = &AddPicture(panel, "Portrait", kTopLeft, {40, -40}, {300, 300});
  view.characterLevel = &Text(panel, "Level", kTopLeft, {40, -350}, {300, 64}, 48,
                              UiColors::kPanelText, HorizontalAlign::Center);

  // Lines are 70 apart and 64 high, so the fifth ends 384 below the panel's top, clear of the
  // attack's icon and heading.
  StatLine damage = AddStatLine(panel, "Damage", -40, true);
  StatLine critChance = AddStatLine(panel, "Crit chance", -110, true);
  StatLine critDamage = AddStatLine(panel, "Crit damage", -180, true);
  StatLine attacks = AddStatLine(panel, "Attacks/s", -250, true);
  // Range has no increment label, and so the view has no field to assign for it below.
  StatLine range = AddStatLine(panel, "Range", -320, false);
  view.damageValue = damage.value;
  view.damageIncValue = damage.increment;
  view.critChanceValue = critChance.value;
  view.critChanceIncValue = critChance.increment;
  view.critDamageValue = critDamage.value;
  view.critDamageIncValue = critDamage.increment;
  view.attacksValue = attacks.value;
  view.attacksIncValue = attacks.increment;
  view.rangeValue = range.value;

  view.statsIcon = &AddPicture(panel, "AttackIcon", kTopLeft, {40, -440}, {56, 56}, UiArt::kStar);
  auto& heading =
      Text(panel, "AttackName", kTopLeft, {110, -436}, {600, 64}, 44, UiColors::kPanelText);
  heading.SetText("Basic attack");
  view.statsName = &heading;
  auto& description =
      Text(panel, "AttackDescription", kTopLeft, {40, -510}, {940, 160}, 40, UiColors::kPanelText);
  // Overrides the middle alignment from Text, so a short description starts right under the
  // heading instead of floating in its box of 160.
  description.SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
  view.statsDescription = &description;
}

// One bonus of the item in a two-column grid: its caption and the "+N%" it adds per level.
Label& AddBonus(engine::Object& row, const char* caption, int column, int line) {
  const float left = 40 + 480 * static_cast<float>(column);
  const float top = -290 - 70 * static_cast<float>(line);
  Text(row, "Caption", kTopLeft, {left, top}, {260, 64}, 40, kCaptionText).SetText(caption);
  return Text(row, "Bonus", kTopLeft, {left + 260, top}, {180, 64}, 44, kGainText,
              HorizontalAlign::Right);
}

void BuildHeroItemRow(engine::Object& root) {
  auto& rect = root.AddComponent<engine::ui::RectTransform>();
  // Anchored to all four corners with no size difference, so the row takes its parent's size. The
  // offsets below are laid out for the 1020 × 670 of the Items group.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  MakePanel(root);
  auto& row = root.AddComponent<game::HeroItemView>();
  row.Icon = &AddPicture(root, "Icon", kTopLeft, {40, -40}, {180, 180});
  auto& text =
      Text(root, "Description", kTopLeft, {250, -40}, {730, 180}, 40, UiColors::kPanelText);
  row.Text = &text;
  Text(root, "PerLevel", kTopLeft, {40, -230}, {940, 56}, 40, UiColors::kPanelText)
      .SetText("Each level adds:");
  // The last two arguments are column and line: damage and crit chance in the first line, crit
  // damage and attacks in the second.
  row.damageValue = &AddBonus(root, "Damage", 0, 0);
  row.critChanceValue = &AddBonus(root, "Crit chance", 1, 0);
  row.critDamageValue = &AddBonus(root, "Crit damage", 0, 1);
  row.attacksValue = &AddBonus(root, "Attacks/s", 1, 1);
  // From here on, items are anchored to the bottom edge and y counts upwards. The level's top is
  // at 190 + 50 = 240, or 430 from the top of a row 670 high, just below the bonus grid that ends
  // at 424.
  row.levelValue = &Text(root, "Level", {0, 0}, {40, 190}, {300, 50}, 36, kCaptionText);

  AddPicture(root, "Gem", {0, 0}, {60, 50}, {80, 80}, UiArt::kGem);
  row.gemValue = &Text(root, "Price", {0, 0}, {150, 50}, {220, 80}, 56, UiColors::kPanelText);
  row.buyButton = &TextButton(root, "Buy", "Buy", {1, 0}, {-40, 36}, {400, 140}, 60);
  row.itemImages = HeroItemSprites();
}

void BuildHeroItemsView(engine::Object& root) {
  root.AddComponent<engine::ui::RectTransform>().Stretch();
  auto& background = root.AddComponent<engine::ui::Image>();
  background.SetColor(UiColors::kBackground);
  root.AddComponent<engine::ui::CanvasGroup>();
  common::AddPopupAnimator(root);
  auto& view = root.AddComponent<game::HeroItemsView>();

  engine::Object& bar = root.CreateChild("TitleBar");
  auto& barRect = bar.AddComponent<engine::ui::RectTransform>();
  // Both anchors lie on the top edge, so the width follows the canvas and only the height of 170
  // is fixed; with the pivot on that edge the bar hangs down from it.
  barRect.SetAnchors({0, 1}, {1, 1});
  barRect.SetPivot({0.5f, 1});
  barRect.SetSizeDelta({0, 170});
  bar.AddComponent<engine::ui::Image>().SetColor(UiColors::kBar);
  Text(bar, "Title", {0.5f, 0.5f}, {0, 0}, {700, 120}, 72, UiColors::kTitleText,
       HorizontalAlign::Center)
      .SetText("Heroes");
  // 130 units in a bar of 170 leave 20 above and below.
  view.CloseButtons.emplace_back(
      &TextButton(bar, "Close", "X", kTopRight, {-25, -20}, {130, 130}, 64));

  engine::Object& list = root.CreateChild("HeroList");
  auto& listRect = list.AddComponent<engine::ui::RectTransform>();
  listRect.SetAnchors({0, 1}, {1, 1});
  listRect.SetPivot({0.5f, 1});
  listRect.SetAnchoredPosition({0, -180});
  listRect.SetSizeDelta({-40, 300});  // a margin on each side, where cut-off cards end
  // Clips the cards that are scrolled past the list's edges.
  list.AddComponent<engine::ui::RectMask>();
  auto& heroList = list.AddComponent<game::HeroScrollView>();
  // The same constant sets the card's width in BuildHeroCard, so the scrolling step matches what
  // is drawn.
  heroList.cellSize = kCardWidth;
  // Only a name: the card template must be registered, as RegisterHeroItemsTemplates does, before
  // the list can make cells from it.
  heroList.cellTemplate = kHeroCardTemplate;
  heroList.SetSpacing(kHeroCardSpacing);
  view.heroList = &heroList;

  BuildHeroPanel(root, view);
  // Left empty here; the view receives the group along with the name of the row template.
  view.itemsGroup = PlacedChild(root, "Items", kTop, {0, -1210}, {1020, 670})
                        .GetComponent<engine::ui::RectTransform>();
  view.heroItemTemplate = kHeroItemRowTemplate;
  view.heroImages = HeroPortraitSprites();
}

}  // namespace

const std::vector<std::string>& HeroPortraitSprites() {
  // Built on the first call and kept until the program ends, so the reference stays valid. Entries
  // carry no key: their position is all that tells heroes apart, so reordering them changes which
  // picture an index gives.
  static const std::vector<std::string> sprites = {
      "art/heroes/hero_warrior_1.svg", "art/heroes/hero_assassin_1.svg",
      "art/heroes/hero_hunter_1.svg",  "art/heroes/hero_mage_1.svg",
      "art/heroes/hero_buffer_1.svg",  "art/heroes/hero_support_1.svg"};
  return sprites;
}

const std::vector<std::string>& HeroItemSprites() {
  // The first six follow the hero order of HeroPortraitSprites; the second items of warrior,
  // hunter and mage come after them. Appending keeps the existing positions.
  static const std::vector<std::string> sprites = {
      "art/items/item_warrior_axe.svg",    "art/items/item_assassin_daggers.svg",
      "art/items/item_hunter_lens.svg",    "art/items/item_mage_tome.svg",
      "art/items/item_buffer_rod.svg",     "art/items/item_support_prism.svg",
      "art/items/item_warrior_shield.svg", "art/items/item_hunter_cloak.svg",
      "art/items/item_mage_orb.svg"};
  return sprites;
}

void RegisterHeroItemsTemplates(engine::World& world) {
  // Each template is registered under the component type that its recipe adds to the root object;
  // keep the two in step when changing a recipe.
  world.templates().Register<game::HeroItemsView>(kHeroItemsViewTemplate, BuildHeroItemsView);
  world.templates().Register<game::CellHero>(kHeroCardTemplate, BuildHeroCard);
  world.templates().Register<game::HeroItemView>(kHeroItemRowTemplate, BuildHeroItemRow);
}

}  // namespace tw::app
