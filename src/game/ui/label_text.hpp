// Filling a view's optional label: a view built without one of its labels shows the rest.
#pragma once

#include <string>
#include <utility>

#include "engine/ref.hpp"
#include "engine/ui/label.hpp"

namespace tw::game {

inline void SetLabelText(const engine::Ref<engine::ui::Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace tw::game
