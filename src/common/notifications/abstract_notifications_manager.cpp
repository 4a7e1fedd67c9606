// Turning predefined notifications into the platform subclass's schedule requests.
#include "common/notifications/abstract_notifications_manager.hpp"

namespace tw::common {

void AbstractNotificationsManager::ScheduleNotification(const Notification& notification) {
  if (notification.interval <= 0) {
    ScheduleNotification(notification.triggerIn, notification.title, notification.message,
                         notification.id);
  } else {
    ScheduleNotificationRepeating(notification.triggerIn, notification.interval, notification.title,
                                  notification.message, notification.id);
  }
}

void AbstractNotificationsManager::SchedulePredefinedNotification(const std::string& key) {
  // By index and by copy: a subclass's schedule call may change the table under the loop.
  for (size_t i = 0; i < notifications.size(); ++i) {
    if (notifications[i].orvantaId == key) ScheduleNotification(Notification(notifications[i]));
  }
}

void AbstractNotificationsManager::AutoSchedule() {
  for (size_t i = 0; i < notifications.size(); ++i) {
    if (notifications[i].autoSchedule) ScheduleNotification(Notification(notifications[i]));
  }
}

}  // namespace tw::common
