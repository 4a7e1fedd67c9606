// Building the sandbox services' canvases from the engine's UI toolkit.
#include "platform/sandbox/sandbox_screen.hpp"

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace tw::platform {

// Returns the root, to which callers add their elements as children; the backdrop is already its
// first child. The fit is chosen once, from the screen size at the time of the call.
engine::Object& CreateSandboxCanvas(engine::World& world, const char* name,
                                    engine::Color backdrop) {
  engine::Object& root = world.CreateObject(name);
  world.DontDestroyOnLoad(root);
  root.AddComponent<engine::ui::RectTransform>();
  auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
  scaler.SetReferenceResolution({1080, 1920});
  // A screen wider than the reference fits its height, a narrower one its width, so the whole
  // layout is always on screen.
  engine::PixelSize screen = engine::ui::UiSystem::Of(world).screenSize();
  // The height check avoids dividing by zero and leaves the scaler's default match in place. The
  // reference ratio is 0.5625: a 1920x1080 screen gives about 1.78 and matches height, while
  // 1080x2400 gives 0.45 and keeps the default.
  if (screen.height > 0 &&
      static_cast<float>(screen.width) / static_cast<float>(screen.height) > 1080.0f / 1920.0f)
    scaler.SetMatchWidthOrHeight(1);
  root.AddComponent<engine::ui::Canvas>().SetSortingOrder(kSandboxSortingOrder);

  engine::Object& backdropObject = root.CreateChild("Backdrop");
  backdropObject.AddComponent<engine::ui::RectTransform>().Stretch();
  backdropObject.AddComponent<engine::ui::Image>().SetColor(backdrop);  // catches the pointer
  return root;
}

// The element gets only its placement; what it shows is up to the caller, who adds a label, an
// image or further children to the returned object.
engine::Object& AddSandboxElement(engine::Object& parent, const char* name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size) {
  engine::Object& element = parent.CreateChild(name);
  element.AddComponent<engine::ui::RectTransform>().Place(anchor, position, size);
  return element;
}

// Adds the label to `object` itself rather than to a new child, so the object's own rectangle is
// the area in which the text is centred.
engine::ui::Label& AddSandboxLabel(engine::Object& object, std::string text, float fontSize,
                                   engine::Color color) {
  auto& label = object.AddComponent<engine::ui::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  // Product ids come from data: never read as markup.
  label.SetRichText(false);
  label.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
  return label;
}

// Builds an image and a button on one object, with the caption on a child of its own. No click
// handler is attached here, so the caller does that through the returned button. `caption` must
// not be null, because it is converted to a std::string.
engine::ui::Button& AddSandboxButton(engine::Object& parent, const char* name, const char* caption,
                                     engine::Color color, engine::Vec2 anchor,
                                     engine::Vec2 position, engine::Vec2 size) {
  engine::Object& object = AddSandboxElement(parent, name, anchor, position, size);
  object.AddComponent<engine::ui::Image>().SetColor(color);
  auto& button = object.AddComponent<engine::ui::Button>();
  engine::Object& label = object.CreateChild("Label");
  // Stretched over the button, so the centred caption sits in the middle whatever `size` is.
  label.AddComponent<engine::ui::RectTransform>().Stretch();
  // The caption's size and light colour are fixed, so `color` should be dark enough for it to stay
  // readable.
  AddSandboxLabel(label, caption, 56, SandboxColors::kLightText);
  return button;
}

}  // namespace tw::platform
