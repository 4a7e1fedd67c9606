// Placed next to a rich-text label: a click on one of its links opens the link's address with
// the operating system; a click anywhere else opens nothing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/render/draw_types.hpp"
#include "engine/ui/pointer_handlers.hpp"

namespace tw::engine::ui {
class Label;
}

namespace tw::common {

class OpenHyperlinks : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  void Awake() override;
  void OnPointerClick(const engine::ui::PointerEventData& data) override;

  // Colours each character i of link `linkIndex` with colorForLinkAndVert(i, 0) and returns the
  // colours they had, one entry per character, so that a caller can put them back. The label's
  // characters are single quads of one colour, so the vertex index is always 0.
  std::vector<std::optional<engine::Color>> SetLinkToColor(
      int linkIndex, const std::function<engine::Color(int, int)>& colorForLinkAndVert);

  engine::ui::Label* label() const { return label_; }

 private:
  engine::ui::Label* label_ = nullptr;
};

}  // namespace tw::common
