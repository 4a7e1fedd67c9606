// The UI's content: the canvases, the loading screen and the popups, as an editor would hold
// them, registered as templates of the world.
#pragma once

#include <string>

#include "engine/math.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/world.hpp"

namespace tw::engine {
class Object;
}
namespace tw::engine::ui {
class Button;
class Label;
}  // namespace tw::engine::ui

namespace tw::app {

inline constexpr const char* kLoadingScreenTemplate = "LoadingScreen";
inline constexpr const char* kDemoPopupTemplate = "DemoPopup";
inline constexpr const char* kStartGameViewTemplate = "StartGameView";
inline constexpr const char* kEndGameViewTemplate = "EndGameView";
inline constexpr const char* kGameUpdatedViewTemplate = "GameUpdatedView";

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

// Makes `object` the root of a portrait canvas: 1080 × 1920 reference, matched to the screen's
// aspect, drawn at `sortingOrder` among the canvases.
void MakePortraitCanvas(engine::Object& object, int sortingOrder);

// A child with a rectangle transform.
engine::Object& Child(engine::Object& parent, const char* name);
// A label in the house font, centred at the top of its rectangle.
engine::ui::Label& AddLabel(engine::Object& object, std::string text, float size,
                            engine::Color color);
// A house button with a centred caption (its child "Label"), anchored at `anchor`.
engine::ui::Button& AddTextButton(engine::Object& parent, const char* name, const char* text,
                                  engine::Vec2 anchor, engine::Vec2 size);

void RegisterUiTemplates(engine::World& world);

// The canvas that holds every popup of the game, above the other screens, with the popup
// templates; it becomes the popup manager's container.
void BuildPopupCanvas(engine::Object& parent);

// Opens the demonstration popup (`--demo-popup`): a label, an SVG image and a button that
// closes it.
void OpenDemoPopup(engine::World& world);

}  // namespace tw::app
