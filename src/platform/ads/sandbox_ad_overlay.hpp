// The sandbox SDK's stand-in for a video ad: a full-screen overlay counting "Sandbox video 3…",
// "3…2…", "3…2…1" down on the unscaled clock, with a "Close" button that ends it early.
#pragma once

#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace tw::platform {

class SandboxAdOverlay : public engine::Component {
 public:
  // How long the stand-in video runs, one count a second.
  static constexpr int kCountdownSeconds = 3;
  static constexpr const char* kCloseCaption = "Close";

  // The label's text after `elapsed` seconds of the video: "Sandbox video 3…" in its first
  // second, "Sandbox video 3…2…" in the next, "Sandbox video 3…2…1" in the last.
  static std::string CountdownText(double elapsed);

  // Builds the overlay on a canvas of its own above every other and starts the video;
  // `onEnd(watched)` runs once, when the count has run out (true) or Close was pressed (false),
  // after the overlay has been taken down.
  static SandboxAdOverlay& Show(engine::World& world, std::function<void(bool watched)> onEnd);

  // Ends the video early, as the Close button does.
  void Close() { End(false); }
  // Takes the overlay down without calling back: its owner is going away.
  void Dismiss();
  // While paused (the application in the background) the count stands still.
  void SetPaused(bool paused) { paused_ = paused; }
  double elapsed() const { return elapsed_; }
  engine::ui::Label* label() const { return label_.get(); }
  engine::ui::Button* closeButton() const { return close_.get(); }

 protected:
  void Update() override;

 private:
  void End(bool watched);

  std::function<void(bool)> onEnd_;
  engine::Ref<engine::ui::Label> label_;
  engine::Ref<engine::ui::Button> close_;
  double elapsed_ = 0;
  int64_t shownFrame_ = 0;  // the frame it appeared in adds no time
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace tw::platform
