// The loading screen's layout: title in the upper third, the bar below the middle, the status
// line under it wrapping within the screen's width.
#include "app/ui_content.hpp"

#include "app/content_assembly.hpp"
#include "app/flow_content.hpp"
#include "app/hero_controls_content.hpp"
#include "app/hero_items_content.hpp"
#include "app/shop_content.hpp"
#include "common/popup/popup_animation.hpp"
#include "common/popup/popup_behaviour.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_manager_provider.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "common/ui/canvas_ratio_matcher.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/battle/popups/end_game_view.hpp"
#include "game/battle/popups/game_updated_view.hpp"
#include "game/battle/popups/start_game_view.hpp"
#include "game/ui/game_loading_screen.hpp"
#include "game/ui/hero_controls/hero_controls_view.hpp"

namespace tw::app {
namespace {
using engine::ui::HorizontalAlign;
using engine::ui::VerticalAlign;
}  // namespace

// The helpers the other screens' content shares (ui_content.hpp).
engine::Object& Child(engine::Object& parent, const char* name) {
  engine::Object& child = parent.CreateChild(name);
  // The rect transform goes on at once, because the builders here dereference
  // GetComponent<RectTransform>() on their children without a null check.
  child.AddComponent<engine::ui::RectTransform>();
  return child;
}

engine::ui::Label& AddLabel(engine::Object& object, std::string text, float size,
                            engine::Color color) {
  auto& label = object.AddComponent<engine::ui::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  // Alignment is set here as a default. A caller that wants another overrides it through the
  // returned reference, as AddTextButton does for its caption.
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Top);
  return label;
}

namespace {
// Puts the canvas on the root itself and hangs the background, title, bar and status under it. The
// fill and the status line take their names from GameLoadingScreen's constants, so the layout and
// the component share one spelling.
void BuildLoadingScreen(engine::Object& root) {
  MakePortraitCanvas(root, 0);
  engine::Object& background = Child(root, "Background");
  background.GetComponent<engine::ui::RectTransform>()->Stretch();
  background.AddComponent<engine::ui::Image>().SetColor(UiColors::kBackground);

  engine::Object& title = Child(root, "Title");
  title.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.65f}, {0, 0}, {1000, 160});
  // Place also pivots the rectangle at its anchor, so the pivot has to be set after it. With pivot
  // y at 0 the title stands on the 0.65 line: on a 1920-high canvas it reaches from 1248 up to
  // 1408.
  title.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0});
  AddLabel(title, kProductName, 120, UiColors::kTitleText);

  engine::Object& bar = Child(root, "Bar");
  bar.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.42f}, {0, 0}, {760, 40});
  // Overrides the pivot of 0.42 that Place left, so that the bar is centred on its line, 20 units
  // above and 20 below.
  bar.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0.5f});
  bar.AddComponent<engine::ui::Image>().SetColor(UiColors::kBar);
  engine::Object& fill = Child(bar, game::GameLoadingScreen::kFillName);
  auto& fillRect = *fill.GetComponent<engine::ui::RectTransform>();
  // Both anchors lie on the bar's left edge and span its height, so with a zero size delta the
  // fill starts with no width and the full height of the bar. The pivot on the left edge keeps
  // that edge still when the width grows.
  fillRect.SetAnchors({0, 0}, {0, 1});
  fillRect.SetPivot({0, 0.5f});
  fillRect.SetSizeDelta({0, 0});
  fill.AddComponent<engine::ui::Image>().SetColor(UiColors::kBarFill);

  // Under the bar, as wide as the screen allows, down to the bottom margin: a long failure
  // wraps here instead of running off the edges.
  engine::Object& status = Child(root, game::GameLoadingScreen::kStatusName);
  auto& statusRect = *status.GetComponent<engine::ui::RectTransform>();
  // The anchors give 90% of the width, 972 units of 1080, and the band from 5% up to the bar's
  // centre line at 42%.
  statusRect.SetAnchors({0.05f, 0.05f}, {0.95f, 0.42f});
  statusRect.SetPivot({0.5f, 1});
  // The pivot is at the top, so this lowers the upper edge by 60 units: 40 clear of the bar, whose
  // lower half takes the other 20. The size delta below takes the same 60 off the height, which
  // leaves the bottom edge on the 5% margin. Change the two together.
  statusRect.SetAnchoredPosition({0, -60});
  statusRect.SetSizeDelta({0, -60});
  AddLabel(status, "Loading", 40, UiColors::kStatusText);

  AddLoadingDots(root);
  root.AddComponent<game::GameLoadingScreen>();
}

}  // namespace

engine::ui::RectTransform& RectOf(engine::Object& object) {
  // Dereferences without a check, so the object must already have a rect transform, as those made
  // by Child do.
  return *object.GetComponent<engine::ui::RectTransform>();
}

engine::Object& PlacedChild(engine::Object& parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size) {
  engine::Object& child = Child(parent, name);
  // One anchor serves as pivot too, so offsets run from the matching edge: anchor {0.5, 1} with
  // position {0, -60} hangs the child's top edge 60 units under the parent's top.
  RectOf(child).Place(anchor, position, size);
  return child;
}

engine::ui::Image& AddPicture(engine::Object& parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, const char* sprite) {
  auto& image = PlacedChild(parent, name, anchor, position, size).AddComponent<engine::ui::Image>();
  image.SetSprite(sprite);
  image.SetPreserveAspect(true);
  // Keeps a picture laid over a button from taking the press meant for the button.
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Button& AddTextButton(engine::Object& parent, const char* name, const char* text,
                                  engine::Vec2 anchor, engine::Vec2 size) {
  engine::Object& object = Child(parent, name);
  // The offset is always zero here. A caller that needs a margin moves the button afterwards
  // through its object, as BuildMessagePopup does.
  object.GetComponent<engine::ui::RectTransform>()->Place(anchor, {0, 0}, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(UiArt::kButton);
  // Slicing keeps the corners at their own size while the middle stretches, so one piece of art
  // fits buttons of different sizes.
  image.SetSliced(UiArt::kButtonSlice);
  auto& button = object.AddComponent<engine::ui::Button>();
  engine::Object& label = Child(object, "Label");
  // The caption covers the whole button, which is what makes the middle alignment below centre it
  // on the button.
  label.GetComponent<engine::ui::RectTransform>()->Stretch();
  AddLabel(label, text, 56, UiColors::kTitleText)
      .SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  return button;
}

// Lays the parts out from the panel's top edge, in a height of 1000: title 60 to 150, icon 180 to
// 440, body 470 to 770. The button stands 70 above the bottom edge and so covers 790 to 930. The
// returned pointers refer to components in the root's tree and do not own them.
MessagePopup BuildMessagePopup(engine::Object& root, const char* title, const char* icon,
                               const char* body, const char* buttonText) {
  // The root is handed in and not made by Child, so its rect transform is added here.
  root.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {880, 1000});
  auto& panel = root.AddComponent<engine::ui::Image>();
  panel.SetSprite(UiArt::kPanel);
  panel.SetSliced(UiArt::kPanelSlice);
  root.AddComponent<engine::ui::CanvasGroup>();
  common::AddPopupAnimator(root);

  engine::Object& titleObject = Child(root, "Title");
  titleObject.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -60}, {760, 90});
  AddLabel(titleObject, title, 64, UiColors::kPanelText);

  // A null icon leaves its space empty; the body below keeps its place either way.
  if (icon != nullptr) {
    engine::Object& iconObject = Child(root, "Icon");
    iconObject.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -180}, {260, 260});
    auto& image = iconObject.AddComponent<engine::ui::Image>();
    image.SetSprite(icon);
    image.SetPreserveAspect(true);
  }

  engine::Object& bodyObject = Child(root, "Body");
  bodyObject.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -470}, {760, 300});
  auto& label = AddLabel(bodyObject, body, 44, UiColors::kPanelText);

  auto& button = AddTextButton(root, "Button", buttonText, {0.5f, 0}, {420, 140});
  // The button is anchored and pivoted at the bottom centre, so this lifts its lower edge 70 units
  // off the panel's edge.
  button.object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 70});
  return {&label, &button};
}

namespace {
void BuildDemoPopup(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(
      root, "Welcome, warden", UiArt::kGem,
      "Drag a <color=#d68c14>card</color> onto the board to open an exit, and tap a hero "
      "to buy its next level.",
      "OK");
  // Closing is all this popup does, so the general behaviour is enough. OpenDemoPopup asks the
  // manager for this very component type.
  root.AddComponent<common::TemplatePopupBehaviour>().CloseButtons.emplace_back(parts.button);
}

void BuildStartGameView(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(
      root, "Hold the gate", UiArt::kStar,
      "Enemies march from the <color=#d68c14>entrance</color> to the exit. Your heroes fight "
      "the ones that come near. Every enemy that gets through costs a life.",
      "Start");
  auto& view = root.AddComponent<game::StartGameView>();
  view.startButton = parts.button;
  view.messageLabel = parts.body;
  // The coming stage and its enemies, between the text and the button: the star is smaller and
  // the text moves up to make room, the panel and its button stay where the other popups have
  // theirs.
  if (engine::Object* icon = root.FindChild("Icon"))
    icon->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -150}, {170, 170});
  // Finds the child by the name BuildMessagePopup gave it. If that name changes, the move is
  // skipped silently and the body keeps the common layout. The same goes for the icon above.
  if (engine::Object* body = root.FindChild("Body"))
    body->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -372}, {760, 300});
  engine::Object& preview = Child(root, "Preview");
  // Covers 650 to 780 from the top, which ends 10 units above the button.
  preview.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -650}, {780, 130});
  view.previewLabel = &AddLabel(preview, "", 40, UiColors::kPanelText);
}

void BuildEndGameView(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(
      root, "The line broke", nullptr,
      "Too many enemies got through. You fall back one stage: level up your heroes and try "
      "again.",
      "Try again");
  // Only the button is handed on; the body text stays as written here.
  root.AddComponent<game::EndGameView>().startButton = parts.button;
}

void BuildGameUpdatedView(engine::Object& root) {
  MessagePopup parts = BuildMessagePopup(root, "A new version", UiArt::kGem,
                                         "A newer version of the game is out. Get it from the "
                                         "store page.",
                                         "Update");
  root.AddComponent<game::GameUpdatedView>().confirmButton = parts.button;
}
}  // namespace

void MakePortraitCanvas(engine::Object& object, int sortingOrder) {
  // Adds the rect transform itself, so pass an object that has none yet.
  object.AddComponent<engine::ui::RectTransform>();
  object.AddComponent<engine::ui::CanvasScaler>().SetReferenceResolution({1080, 1920});
  object.AddComponent<common::CanvasAspectMatcher>();
  object.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
}

void RegisterUiTemplates(engine::World& world) {
  // Each registration ties a name to a builder and to the component type that the builder puts on
  // the root. The type argument and the builder have to change together.
  world.templates().Register<game::GameLoadingScreen>(kLoadingScreenTemplate, BuildLoadingScreen);
  world.templates().Register<common::TemplatePopupBehaviour>(kDemoPopupTemplate, BuildDemoPopup);
  world.templates().Register<game::StartGameView>(kStartGameViewTemplate, BuildStartGameView);
  world.templates().Register<game::EndGameView>(kEndGameViewTemplate, BuildEndGameView);
  world.templates().Register<game::GameUpdatedView>(kGameUpdatedViewTemplate, BuildGameUpdatedView);
  RegisterFlowTemplates(world);
  world.templates().Register<game::HeroControlsView>(kHeroControlsViewTemplate,
                                                     BuildHeroControlsView);
  RegisterHeroItemsTemplates(world);
  RegisterShopTemplates(world);
}

void BuildPopupCanvas(engine::Object& parent) {
  // Made with CreateChild and not Child, because MakePortraitCanvas adds the rect transform.
  engine::Object& canvas = parent.CreateChild("Popups");
  // Order 10 draws the popups over the loading screen, whose canvas has order 0.
  MakePortraitCanvas(canvas, 10);
  // The list holds template names only. A new popup needs its name here as well as its
  // registration through RegisterUiTemplates.
  canvas.AddComponent<common::PopupParentBehaviour>().SetPopupTemplates(
      {kDemoPopupTemplate, kStartGameViewTemplate, kEndGameViewTemplate, kGameUpdatedViewTemplate,
       kHeroItemsViewTemplate, kFailedGameViewTemplate, kResetConfirmViewTemplate,
       kGameStartFailedPopupTemplate, kTestPopupTemplate, kHeroTestViewTemplate,
       kTestCardsViewTemplate, kHeroControlsViewTemplate, kShopViewTemplate,
       kShopConfirmedPurchaseTemplate, kShopFailedPurchaseTemplate, kVideoAdFailedViewTemplate});
}

void OpenDemoPopup(engine::World& world) {
  // Without an active popup manager the request is dropped quietly.
  if (common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world))
    manager->Open<common::TemplatePopupBehaviour>();
}

}  // namespace tw::app
