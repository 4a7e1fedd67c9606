// The loading dots' sequence.
#include "game/ui/flow/loading_view.hpp"

#include "engine/object.hpp"

namespace tw::game {

// Switches one dot per step in a timed sequence that lives from enable to disable.
void LoadingView::OnEnable() { sequence_ = StartTimedStep(SwitchDots()); }

void LoadingView::OnDisable() {
  if (sequence_ != 0) StopTimedStep(sequence_);
  sequence_ = 0;
}

engine::TimedStep LoadingView::SwitchDots() {
  while (!dots.empty()) {
    // Checked after each wait, since the list may have become shorter meanwhile.
    if (_visibleDotsCount >= static_cast<int32_t>(dots.size())) _visibleDotsCount = 0;
    if (engine::ui::Image* dot = dots[static_cast<size_t>(_visibleDotsCount)].get())
      dot->object().SetActive(!dot->object().activeSelf());
    // With three dots the order is 0, 1, 2, 0: one round flips each dot, the next flips it back.
    _visibleDotsCount = (_visibleDotsCount + 1) % static_cast<int32_t>(dots.size());
    co_await engine::WaitRealSeconds(delay);
  }
}

}  // namespace tw::game
