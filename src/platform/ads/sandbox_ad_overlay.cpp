// The countdown overlay: its layout, its count and its two ways to end.
#include "platform/ads/sandbox_ad_overlay.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/world.hpp"
#include "platform/sandbox/sandbox_screen.hpp"

namespace tw::platform {

// Runs a timed overlay that reports once whether it was watched to the end. Show builds the
// canvas, label and button, and Update then adds unscaled frame time and rewrites the label
// through CountdownText. Running out of time, Close and Dismiss all meet in End, where ended_ lets
// only the first one act. End takes the overlay down before it calls back.
std::string SandboxAdOverlay::CountdownText(double elapsed) {
  std::string text = "Sandbox video ";
  for (int count = kCountdownSeconds; count >= 1; --count) {
    text += fmt::format("{}", count);
    // "…" after every count but the last; a count shows from its whole second on.
    if (count > 1) text += "\u2026";
    // With 3 seconds and elapsed 1.2, count 3 gives 1.2 < 1 and goes on, count 2 gives 1.2 < 2 and
    // stops: "3…2…".
    if (elapsed < kCountdownSeconds - count + 1) break;
  }
  return text;
}

SandboxAdOverlay& SandboxAdOverlay::Show(engine::World& world,
                                         std::function<void(bool watched)> onEnd) {
  engine::World::BuildScope scope(world);
  engine::Object& root = CreateSandboxCanvas(world, "SandboxAdOverlay", SandboxColors::kOverlay);
  auto& overlay = root.AddComponent<SandboxAdOverlay>();
  overlay.onEnd_ = std::move(onEnd);
  overlay.shownFrame_ = world.time().frameCount();

  auto& count =
      AddSandboxLabel(AddSandboxElement(root, "Countdown", {0.5f, 0.5f}, {0, 60}, {1000, 140}),
                      CountdownText(0), 80, SandboxColors::kLightText);
  overlay.label_ = &count;
  AddSandboxLabel(AddSandboxElement(root, "Note", {0.5f, 0.5f}, {0, -70}, {1000, 80}),
                  "A stand-in for a video ad on this desktop build", 38, SandboxColors::kLightText);
  auto& close = AddSandboxButton(root, "Close", kCloseCaption, SandboxColors::kNeutral, {1, 1},
                                 {-40, -40}, {260, 120});
  close.onClick().Add([&overlay] { overlay.Close(); });
  overlay.close_ = &close;
  return overlay;
}

void SandboxAdOverlay::Update() {
  if (ended_ || paused_ || world().time().frameCount() == shownFrame_) return;
  elapsed_ += world().time().unscaledDeltaTime();
  // A long frame may overshoot the total, hence >=; the label keeps its last text.
  if (elapsed_ >= kCountdownSeconds) return End(true);
  if (engine::ui::Label* text = label_.get()) text->SetText(CountdownText(elapsed_));
}

void SandboxAdOverlay::Dismiss() {
  // Emptied before End, which would otherwise report false to an owner that is going away.
  onEnd_ = nullptr;
  End(false);
}

void SandboxAdOverlay::End(bool watched) {
  if (ended_) return;
  // Set before the teardown and the callback, so that a Close or Update arriving later does
  // nothing.
  ended_ = true;
  if (engine::ui::Button* button = close_.get()) button->onClick().Clear();
  world().Destroy(object());
  // Moved out first: the callback may show the next ad, which makes a new overlay.
  auto onEnd = std::move(onEnd_);
  if (onEnd) onEnd(watched);
}

}  // namespace tw::platform
