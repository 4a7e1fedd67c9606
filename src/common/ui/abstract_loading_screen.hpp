// The loading screen as the framework drives it; the screen itself is content.
#pragma once

#include <string>

#include "common/type_module.hpp"
#include "engine/component.hpp"
#include "engine/type_registry.hpp"

namespace tw::common {

class AbstractLoadingScreen : public engine::Component {
  TW_REGISTER_CLASS(AbstractLoadingScreen, engine::Component)

 public:
  virtual void SetLoadingLabel(const std::string& text) = 0;
  virtual void StartLoading() = 0;
  // `progress` runs from 0 to 1.
  virtual void UpdateLoading(float progress) = 0;
};

}  // namespace tw::common
