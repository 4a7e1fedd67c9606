// The login event's field registration.
#include "common/event_tracking/login_event.hpp"

#include "common/data/field_binding.hpp"

namespace tw::common {

TW_DATA_FIELDS_BINDING(LoginEvent)

}  // namespace tw::common
