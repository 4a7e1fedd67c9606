// The framework's notifications extension: a configured table of predefined notifications turned
// into one-shot or repeating schedule requests, which a platform subclass carries out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/app/app_extension.hpp"
#include "common/notifications/notification.hpp"

namespace tw::common {

class AbstractNotificationsManager : public AppExtension {
  TW_REGISTER_CLASS(AbstractNotificationsManager, AppExtension)

 public:
  // Configured with the content; empty at construction.
  std::vector<Notification> notifications;

  // Schedules one showing.
  virtual void ScheduleNotification(int32_t triggerIn, const std::string& title,
                                    const std::string& message, int32_t id) = 0;
  // Schedules a notification that repeats every `interval`.
  virtual void ScheduleNotificationRepeating(int32_t triggerIn, int32_t interval,
                                             const std::string& title, const std::string& message,
                                             int32_t id) = 0;

  // One-shot when its interval is 0 or less, otherwise repeating.
  void ScheduleNotification(const Notification& notification);
  // Every notification of the list whose key is exactly `key`, whatever its autoSchedule.
  void SchedulePredefinedNotification(const std::string& key);

 protected:
  // For subclasses: every notification marked autoSchedule, in list order.
  void AutoSchedule();
};

}  // namespace tw::common
