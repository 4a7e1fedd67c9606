// The "login" event: that the player signed in; it carries no data of its own.
#pragma once

#include "common/event_tracking/dwh_event_base.hpp"

namespace tw::common {

class LoginEvent final : public DwhEventBase {
  TW_DATA_FIELDS(LoginEvent, DwhEventBase)
  TW_DWH_EVENT(LoginEvent, "login")
};

}  // namespace tw::common
