// The "registration" event: a new player, with the device's country and language.
#pragma once

#include <optional>
#include <string>

#include "common/event_tracking/dwh_event_base.hpp"

namespace tw::common {

class RegistrationEvent final : public DwhEventBase {
 public:
  // Both from the device's default locale; absent (and left out of the event) when it cannot
  // be read.
  RegistrationEvent();

  std::optional<std::string> country;
  std::optional<std::string> language;

  TW_DATA_FIELDS(RegistrationEvent, DwhEventBase, country, language)
  TW_DWH_EVENT(RegistrationEvent, "registration")
};

}  // namespace tw::common
