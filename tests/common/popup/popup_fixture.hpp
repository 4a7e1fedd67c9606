// Popups for the popup system's tests: recording popups under a container, on a world with frames
// of 1/8 s so that the 0.25 s animations end on frame boundaries.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "common/popup/popup_animation.hpp"
#include "common/popup/popup_manager.hpp"
#include "common/popup/popup_parent_behaviour.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"

namespace tw::common::popup_test {

inline constexpr float kFrame = 0.125f;

// Notes every open and close call, after the base has run.
class RecordingPopup : public PopupBehaviour {
  TW_REGISTER_CLASS(RecordingPopup, PopupBehaviour)

 public:
  std::vector<std::string>* journal = nullptr;
  std::vector<std::any> lastArgs;

  void OnOpenPopup(PopupArgs args) override {
    PopupBehaviour::OnOpenPopup(args);
    lastArgs.assign(args.begin(), args.end());
    Note("open");
  }
  void OnClosePopup() override {
    PopupBehaviour::OnClosePopup();
    Note("close");
  }
  bool interactable() const {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    return group && group->interactable();
  }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(object().name() + "." + what);
  }
};

class PopupA final : public RecordingPopup {
  TW_REGISTER_CLASS(PopupA, RecordingPopup)
};
class PopupB final : public RecordingPopup {
  TW_REGISTER_CLASS(PopupB, RecordingPopup)
};
class PopupC final : public RecordingPopup {
  TW_REGISTER_CLASS(PopupC, RecordingPopup)
};
// Placed nowhere and templated nowhere.
class NeverAdded final : public RecordingPopup {
  TW_REGISTER_CLASS(NeverAdded, RecordingPopup)
};

class PopupFixture {
 public:
  PopupFixture() { world.time().SetFixedFrameTime(kFrame); }

  // A hidden popup of type T under `parent`, animated with the game's popup animation.
  template <typename T>
  T& AddPopup(engine::Object& parent, const std::string& name, bool animated = true) {
    engine::Object& root = parent.CreateChild(name);
    root.AddComponent<engine::ui::RectTransform>();
    T& popup = root.AddComponent<T>();
    if (animated) AddPopupAnimator(root);
    popup.journal = &journal;
    root.SetActive(false);
    return popup;
  }

  // A container with A, B and C beneath it, set up (as a whole tree) when the scope ends.
  void MakeContainerWithThreePopups() {
    engine::World::BuildScope scope(world);
    container = &world.CreateObject("Popups").AddComponent<PopupParentBehaviour>();
    a = &AddPopup<PopupA>(container->object(), "A");
    b = &AddPopup<PopupB>(container->object(), "B");
    c = &AddPopup<PopupC>(container->object(), "C");
  }

  PopupManager& manager() { return *PopupManagerProvider::ActiveManager(world); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step();
  }
  // Steps until the popup is hidden; the number of frames it took, or -1 after `limit`.
  int FramesUntilHidden(const PopupBehaviour& popup, int limit = 40) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      if (!popup.IsVisible()) return frame;
    }
    return -1;
  }

  engine::World world;
  std::vector<std::string> journal;
  PopupParentBehaviour* container = nullptr;
  PopupA* a = nullptr;
  PopupB* b = nullptr;
  PopupC* c = nullptr;
};

}  // namespace tw::common::popup_test
