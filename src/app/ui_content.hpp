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
class Label;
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
};

// The house art; the slices are the corners' size in the SVG's own units.
struct UiArt {
  static constexpr const char* kPanel = "art/ui/panel.svg";
  static constexpr engine::Insets kPanelSlice{16, 16, 16, 16};
  static constexpr const char* kButton = "art/ui/button.svg";
  static constexpr engine::Insets kButtonSlice{14, 14, 14, 14};
};

// The building blocks of the screens, for every content file: a child with a rect transform, a
// label (centred at the top), and a button of the house art with a centred text.
engine::Object& Child(engine::Object& parent, const char* name);
engine::ui::Label& AddLabel(engine::Object& object, std::string text, float size,
                            engine::Color color);
engine::ui::Button& AddTextButton(engine::Object& parent, const char* name, const char* text,
                                  engine::Vec2 anchor, engine::Vec2 size);

// Makes `object` the root of a portrait canvas: 1080 × 1920 reference, matched to the screen's
// aspect, drawn at `sortingOrder` among the canvases.
void MakePortraitCanvas(engine::Object& object, int sortingOrder);

void RegisterUiTemplates(engine::World& world);

// The canvas that holds every popup of the game, above the other screens, with the popup
// templates; it becomes the popup manager's container.
void BuildPopupCanvas(engine::Object& parent);

// Opens the demonstration popup (`--demo-popup`): a label, an SVG image and a button that
// closes it.
void OpenDemoPopup(engine::World& world);

}  // namespace tw::app
