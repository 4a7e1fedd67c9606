// The UI's content: the canvases, the loading screen and the popups, as an editor would hold
// them, registered as templates of the world.
#pragma once

#include <string>

#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/world.hpp"

namespace tw::engine {
class Object;
namespace ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace tw::engine

namespace tw::app {

inline constexpr const char* kLoadingScreenTemplate = "LoadingScreen";
inline constexpr const char* kDemoPopupTemplate = "DemoPopup";
inline constexpr const char* kStartGameViewTemplate = "StartGameView";
inline constexpr const char* kEndGameViewTemplate = "EndGameView";
inline constexpr const char* kGameUpdatedViewTemplate = "GameUpdatedView";
inline constexpr const char* kHeroControlsViewTemplate = "HeroControlsView";

// The house colours of the screens.
struct UiColors {
  static constexpr engine::Color kBackground{24, 32, 44, 255};
  static constexpr engine::Color kBar{48, 60, 78, 255};
  static constexpr engine::Color kBarFill{246, 190, 60, 255};
  static constexpr engine::Color kTitleText{240, 240, 240, 255};
  static constexpr engine::Color kStatusText{200, 210, 225, 255};
  static constexpr engine::Color kPanelText{36, 44, 58, 255};
  static constexpr engine::Color kAccent{214, 140, 20, 255};
  static constexpr engine::Color kHudStrip{16, 22, 32, 255};  // a shade under the background
};

// The house art; the slices are the corners' size in the SVG's own units.
struct UiArt {
  static constexpr const char* kPanel = "art/ui/panel.svg";
  static constexpr engine::Insets kPanelSlice{16, 16, 16, 16};
  static constexpr const char* kButton = "art/ui/button.svg";
  static constexpr engine::Insets kButtonSlice{14, 14, 14, 14};
  // The currencies' icons and the star of the popups.
  static constexpr const char* kGold = "art/ui/gold.svg";
  static constexpr const char* kGem = "art/ui/gem.svg";
  static constexpr const char* kStar = "art/ui/star.svg";
};

// Makes `object` the root of a portrait canvas: 1080 × 1920 reference, matched to the screen's
// aspect, drawn at `sortingOrder` among the canvases.
void MakePortraitCanvas(engine::Object& object, int sortingOrder);

// The building blocks of the screens, for every content file.
// A child of `parent` with a rect transform.
engine::Object& Child(engine::Object& parent, const char* name);
// The rect transform of an object made by these helpers.
engine::ui::RectTransform& RectOf(engine::Object& object);
// A child with its rectangle anchored and pivoted at `anchor` of the parent.
engine::Object& PlacedChild(engine::Object& parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);
// A placed picture of `sprite` that keeps its aspect and lets the pointer through.
engine::ui::Image& AddPicture(engine::Object& parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, const char* sprite = "");
// A label centred at the top of `object`.
engine::ui::Label& AddLabel(engine::Object& object, std::string text, float size,
                            engine::Color color);
// A button with the house art and a light text, placed at `anchor` of `parent`.
engine::ui::Button& AddTextButton(engine::Object& parent, const char* name, const char* text,
                                  engine::Vec2 anchor, engine::Vec2 size);

// What a message popup is made of, for the popup component that drives it.
struct MessagePopup {
  engine::ui::Label* body = nullptr;
  engine::ui::Button* button = nullptr;
};

// Makes `root` a panel with a title, an optional icon, a wrapped body text and one button at the
// bottom.
MessagePopup BuildMessagePopup(engine::Object& root, const char* title, const char* icon,
                               const char* body, const char* buttonText);

void RegisterUiTemplates(engine::World& world);

// The canvas that holds every popup of the game, above the other screens, with the popup
// templates; it becomes the popup manager's container.
void BuildPopupCanvas(engine::Object& parent);

// Opens the demonstration popup (`--demo-popup`): a label, an SVG image and a button that
// closes it.
void OpenDemoPopup(engine::World& world);

}  // namespace tw::app
