// Link clicks of rich-text labels.
#include "common/ui/open_hyperlinks.hpp"

#include "engine/application.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"

namespace tw::common {

void OpenHyperlinks::Awake() {
  label_ = object().GetComponent<engine::ui::Label>();
  // The label has to catch the pointer for its links to be clicked.
  if (label_) label_->SetRaycastTarget(true);
}

namespace {
void OpenLinkAt(engine::ui::Label& label, engine::Vec2 position) {
  int link = label.FindLinkAt(position);
  if (link < 0) return;
  engine::Application::OpenURL(label.links()[static_cast<size_t>(link)].id);
}
}  // namespace

void OpenHyperlinks::OnPointerClick(const engine::ui::PointerEventData& data) {
  if (label_) OpenLinkAt(*label_, data.position);
}

std::vector<std::optional<engine::Color>> OpenHyperlinks::SetLinkToColor(
    int linkIndex, const std::function<engine::Color(int, int)>& colorForLinkAndVert) {
  if (!label_) return {};
  return label_->SetLinkToColor(linkIndex,
                                [&colorForLinkAndVert](int i) { return colorForLinkAndVert(i, 0); });
}

}  // namespace tw::common
