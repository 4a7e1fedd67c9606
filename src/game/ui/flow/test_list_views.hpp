// Screens for trying scroll lists by hand, opened from the debug window only: a vertical list
// that selects and centres a hero's cell as the hero items screen does, and a horizontal list of
// cards whose selection is logged.
#pragma once

#include <functional>

#include "common/app/app_controller.hpp"
#include "engine/ref.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_list.hpp"
#include "game/popup_wrapper.hpp"
#include "game/type_module.hpp"

namespace tw::game {

// A numbered cell; a tap on it reports its item to `selected`.
class TestListCell : public engine::ui::ScrollListCell {
  TW_REGISTER_CLASS(TestListCell, engine::ui::ScrollListCell)

 public:
  engine::Ref<engine::ui::Label> label;
  std::function<void(int)> selected;

  void InitializeCell() override;
  void UpdateContent(int index) override;
};

// The selection both screens share: an item index, and what a new selection does.
class TestListView : public PopupWrapper<common::AppController> {
 public:
  engine::Ref<engine::ui::ScrollList> list;

  int selectedIndex() const { return selectedIndex_; }
  // Selects item `index` and runs the screen's reaction to it.
  void SelectCell(int index);

 protected:
  virtual void OnCellSelected(int index) = 0;

 private:
  int selectedIndex_ = -1;
};

class HeroTestView : public TestListView {
  TW_REGISTER_CLASS(HeroTestView, PopupWrapper<common::AppController>)

 public:
  static constexpr int kFirstSelected = 5;
  static constexpr float kScrollSeconds = 0.3f;

 protected:
  // Selects item 5 and jumps to it, centred.
  void Start() override;
  // Scrolls the selected cell to the centre, as the hero items screen does.
  void OnCellSelected(int index) override;
};

class TestCardsView : public TestListView {
  TW_REGISTER_CLASS(TestCardsView, PopupWrapper<common::AppController>)

 protected:
  // Selects item 0.
  void Start() override;
  // Logs "Selected item info: index {0}".
  void OnCellSelected(int index) override;
};

}  // namespace tw::game
