// The loading screen's layout: title in the upper third, the bar below the middle, the status
// line under it wrapping within the screen's width.
#include "app/ui_content.hpp"

#include "app/content_assembly.hpp"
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
#include "game/ui/game_loading_screen.hpp"

namespace tw::app {
namespace {
// The house art; the slices are the corners' size in the SVG's own units.
constexpr const char* kPanelArt = "art/ui/panel.svg";
constexpr engine::Insets kPanelSlice{16, 16, 16, 16};
constexpr const char* kButtonArt = "art/ui/button.svg";
constexpr engine::Insets kButtonSlice{14, 14, 14, 14};

using engine::ui::HorizontalAlign;
using engine::ui::VerticalAlign;

engine::Object& Child(engine::Object& parent, const char* name) {
  engine::Object& child = parent.CreateChild(name);
  child.AddComponent<engine::ui::RectTransform>();
  return child;
}

engine::ui::Label& AddLabel(engine::Object& object, std::string text, float size,
                            engine::Color color) {
  auto& label = object.AddComponent<engine::ui::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Top);
  return label;
}

void BuildLoadingScreen(engine::Object& root) {
  MakePortraitCanvas(root, 0);
  engine::Object& background = Child(root, "Background");
  background.GetComponent<engine::ui::RectTransform>()->Stretch();
  background.AddComponent<engine::ui::Image>().SetColor(UiColors::kBackground);

  engine::Object& title = Child(root, "Title");
  title.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.65f}, {0, 0}, {1000, 160});
  title.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0});
  AddLabel(title, kProductName, 120, UiColors::kTitleText);

  engine::Object& bar = Child(root, "Bar");
  bar.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.42f}, {0, 0}, {760, 40});
  bar.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0.5f});
  bar.AddComponent<engine::ui::Image>().SetColor(UiColors::kBar);
  engine::Object& fill = Child(bar, game::GameLoadingScreen::kFillName);
  auto& fillRect = *fill.GetComponent<engine::ui::RectTransform>();
  fillRect.SetAnchors({0, 0}, {0, 1});
  fillRect.SetPivot({0, 0.5f});
  fillRect.SetSizeDelta({0, 0});
  fill.AddComponent<engine::ui::Image>().SetColor(UiColors::kBarFill);

  // Under the bar, as wide as the screen allows, down to the bottom margin: a long failure
  // wraps here instead of running off the edges.
  engine::Object& status = Child(root, game::GameLoadingScreen::kStatusName);
  auto& statusRect = *status.GetComponent<engine::ui::RectTransform>();
  statusRect.SetAnchors({0.05f, 0.05f}, {0.95f, 0.42f});
  statusRect.SetPivot({0.5f, 1});
  statusRect.SetAnchoredPosition({0, -60});
  statusRect.SetSizeDelta({0, -60});
  AddLabel(status, "Loading", 40, UiColors::kStatusText);

  root.AddComponent<game::GameLoadingScreen>();
}

engine::ui::Button& AddTextButton(engine::Object& parent, const char* name, const char* text,
                                  engine::Vec2 anchor, engine::Vec2 size) {
  engine::Object& object = Child(parent, name);
  object.GetComponent<engine::ui::RectTransform>()->Place(anchor, {0, 0}, size);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite(kButtonArt);
  image.SetSliced(kButtonSlice);
  auto& button = object.AddComponent<engine::ui::Button>();
  engine::Object& label = Child(object, "Label");
  label.GetComponent<engine::ui::RectTransform>()->Stretch();
  AddLabel(label, text, 56, UiColors::kTitleText)
      .SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  return button;
}

void BuildDemoPopup(engine::Object& root) {
  root.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {880, 1000});
  auto& panel = root.AddComponent<engine::ui::Image>();
  panel.SetSprite(kPanelArt);
  panel.SetSliced(kPanelSlice);
  root.AddComponent<engine::ui::CanvasGroup>();
  common::AddPopupAnimator(root);

  engine::Object& title = Child(root, "Title");
  title.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -60}, {760, 90});
  AddLabel(title, "Welcome, warden", 64, UiColors::kPanelText);

  engine::Object& icon = Child(root, "Icon");
  icon.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -180}, {260, 260});
  auto& image = icon.AddComponent<engine::ui::Image>();
  image.SetSprite("art/ui/gem.svg");
  image.SetPreserveAspect(true);

  engine::Object& body = Child(root, "Body");
  body.GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0, -470}, {760, 300});
  AddLabel(body,
           "Drag a <color=#d68c14>card</color> onto the board to open an exit, and tap a hero "
           "to buy its next level.",
           44, UiColors::kPanelText);

  auto& ok = AddTextButton(root, "OkButton", "OK", {0.5f, 0}, {420, 140});
  ok.object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 70});
  auto& popup = root.AddComponent<common::TemplatePopupBehaviour>();
  popup.CloseButtons.emplace_back(&ok);
}
}  // namespace

void MakePortraitCanvas(engine::Object& object, int sortingOrder) {
  object.AddComponent<engine::ui::RectTransform>();
  object.AddComponent<engine::ui::CanvasScaler>().SetReferenceResolution({1080, 1920});
  object.AddComponent<common::CanvasAspectMatcher>();
  object.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
}

void RegisterUiTemplates(engine::World& world) {
  world.templates().Register<game::GameLoadingScreen>(kLoadingScreenTemplate, BuildLoadingScreen);
  world.templates().Register<common::TemplatePopupBehaviour>(kDemoPopupTemplate, BuildDemoPopup);
}

void BuildPopupCanvas(engine::Object& parent) {
  engine::Object& canvas = parent.CreateChild("Popups");
  MakePortraitCanvas(canvas, 10);
  canvas.AddComponent<common::PopupParentBehaviour>().SetPopupTemplates({kDemoPopupTemplate});
}

void OpenDemoPopup(engine::World& world) {
  if (common::PopupManager* manager = common::PopupManagerProvider::ActiveManager(world))
    manager->Open<common::TemplatePopupBehaviour>();
}

}  // namespace tw::app
