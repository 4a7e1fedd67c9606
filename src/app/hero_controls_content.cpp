// The hero controls' layout: name, level and the hero's numbers at the top, the two price buttons
// stacked below, the close button in the top-right corner.
#include "app/hero_controls_content.hpp"

#include "app/ui_content.hpp"
#include "common/popup/popup_animation.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::app {
namespace {

// Anchored to the middle of the panel's top edge, so a negative y moves the line down. The width
// is 560 - 80 = 480 units; callers that need a narrower box resize it afterwards.
engine::ui::Label& AddLine(engine::Object& root, const char* name, engine::Vec2 position,
                           float height, const char* text, float fontSize) {
  engine::Object& object = Child(root, name);
  object.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, position,
                                                          {kHeroControlsSize.x - 80, height});
  return AddLabel(object, text, fontSize, UiColors::kPanelText);
}

// A wide button whose caption ("+1  13") ends at a gold coin at its right edge, so that the coin
// stands beside the price.
struct PriceButton {
  // Plain pointers to components that live on the built objects; the struct only carries them to
  // the view's fields.
  engine::ui::Button* button;
  engine::ui::Label* price;
};

// `y` is counted upwards from the panel's bottom edge.
PriceButton AddPriceButton(engine::Object& root, const char* name, float y) {
  auto& button = AddTextButton(root, name, "", {0.5f, 0}, {kHeroControlsSize.x - 80, 120});
  button.object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, y});
  // Finds the label that AddTextButton made under the button and uses it unchecked, so that helper
  // has to keep creating one.
  auto* price = button.object().GetComponentInChildren<engine::ui::Label>();
  price->SetFontSize(46);
  price->SetAlignment(engine::ui::HorizontalAlign::Right, engine::ui::VerticalAlign::Middle);
  auto& priceRect = *price->GetComponent<engine::ui::RectTransform>();
  // Makes room for the coin: the text box is 140 narrower than the button and shifted 50 to the
  // left, so right-aligned prices of any length stop short of the coin.
  priceRect.SetSizeDelta({-140, 0});
  priceRect.SetAnchoredPosition({-50, 0});

  engine::Object& coin = Child(button.object(), "Coin");
  // Anchor and pivot are both the middle of the right edge, so the coin covers the strip from 24
  // to 88 units inside the button.
  coin.GetComponent<engine::ui::RectTransform>()->Place({1, 0.5f}, {-24, 0}, {64, 64});
  coin.GetComponent<engine::ui::RectTransform>()->SetPivot({1, 0.5f});
  auto& image = coin.AddComponent<engine::ui::Image>();
  image.SetSprite(UiArt::kGold);
  image.SetPreserveAspect(true);
  // Lets a tap on the coin reach the button behind it.
  image.SetRaycastTarget(false);
  return {&button, price};
}
}  // namespace

void BuildHeroControlsView(engine::Object& root) {
  auto& rect = root.AddComponent<engine::ui::RectTransform>();
  rect.Place({0.5f, 0.5f}, {0, 0}, kHeroControlsSize);
  rect.SetPivot({0.5f, 0});
  auto& panel = root.AddComponent<engine::ui::Image>();
  panel.SetSprite(UiArt::kPanel);
  panel.SetSliced(UiArt::kPanelSlice);
  root.AddComponent<engine::ui::CanvasGroup>();
  common::AddPopupAnimator(root);

  auto& view = root.AddComponent<game::HeroControlsView>();
  view.heroName = &AddLine(root, "Name", {0, -30}, 66, "", 52);
  // "Level" and the number on one line, meeting at the middle.
  auto& caption = AddLine(root, "LevelCaption", {-116, -100}, 64, "Level", 38);
  caption.SetAlignment(engine::ui::HorizontalAlign::Right, engine::ui::VerticalAlign::Middle);
  // Replaces the 480 units from AddLine, with which caption and number would overlap. The caption
  // now spans -226 to -6 around the panel's middle and the number 10 to 230, so the right-aligned
  // word and left-aligned digits stay 16 apart.
  RectOf(caption.object()).SetSizeDelta({220, 64});
  view.level = &AddLine(root, "Level", {120, -98}, 64, "1", 56);
  view.level->SetAlignment(engine::ui::HorizontalAlign::Left, engine::ui::VerticalAlign::Middle);
  RectOf(view.level->object()).SetSizeDelta({220, 64});
  view.stats = &AddLine(root, "Stats", {0, -170}, 96, "", 34);
  view.stats->SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);

  // The two buttons are 136 apart, their height of 120 plus a gap of 16, with the single level-up
  // on top.
  PriceButton by10 = AddPriceButton(root, "LevelUpBy10", 30);
  PriceButton by1 = AddPriceButton(root, "LevelUpBy1", 166);
  view.levelUpBy1 = by1.button;
  view.levelUpBy1Cost = by1.price;
  view.levelUpBy10 = by10.button;
  view.levelUpBy10Cost = by10.price;

  auto& close = AddTextButton(root, "Close", "X", {1, 1}, {96, 96});
  close.object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-16, -16});
  // The view gets the same button twice, as its own field and in the list of close buttons;
  // replace both together.
  view.closeButton = &close;
  view.CloseButtons.emplace_back(&close);
}

}  // namespace tw::app
