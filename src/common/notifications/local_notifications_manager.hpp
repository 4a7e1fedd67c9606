// The notifications extension the application places on its host: this build has no local
// notification service of the operating system, so it only says so and completes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/app/app_extension.hpp"

namespace tw::common {

class LocalNotificationsManager : public AppExtension {
  TW_REGISTER_CLASS(LocalNotificationsManager, AppExtension)

 public:
  static constexpr std::string_view kNotInstalledWarning =
      "Local notifications are not available: the platform's local-notification service is not "
      "installed in this build.";

  // Logs kNotInstalledWarning as a warning, then completes.
  void Initialize(std::function<void()> onComplete,
                  std::function<void(const std::string&)> onFailed) override;
};

}  // namespace tw::common
