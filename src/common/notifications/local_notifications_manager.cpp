// The stand-in notifications extension: a warning, then completion.
#include "common/notifications/local_notifications_manager.hpp"

#include "engine/log.hpp"

namespace tw::common {

void LocalNotificationsManager::Initialize(std::function<void()> onComplete,
                                           std::function<void(const std::string&)> onFailed) {
  (void)onFailed;
  engine::log::Warning(kNotInstalledWarning);
  onComplete();
}

}  // namespace tw::common
