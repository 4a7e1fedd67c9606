// A predefined local notification: what to show, when, and whether it repeats.
#pragma once

#include <cstdint>
#include <string>

namespace tw::common {

struct Notification {
  std::string orvantaId;      // key by which code asks for this notification
  bool autoSchedule = false;  // scheduled by AutoSchedule
  int32_t id = 0;             // identifier handed to the platform
  std::string title;
  std::string message;
  int32_t triggerIn = 0;  // delay until the first showing, in the platform subclass's unit
  int32_t interval = 0;   // repeat interval; 0 or less: shown once

  Notification() = default;
  Notification(std::string orvantaId, bool autoSchedule, int32_t triggerIn, int32_t interval,
               std::string title, std::string message, int32_t id)
      : orvantaId(std::move(orvantaId)),
        autoSchedule(autoSchedule),
        id(id),
        title(std::move(title)),
        message(std::move(message)),
        triggerIn(triggerIn),
        interval(interval) {}

  bool operator==(const Notification&) const = default;
};

}  // namespace tw::common
