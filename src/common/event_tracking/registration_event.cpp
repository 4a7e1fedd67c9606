// The registration event's locale fields and field registration.
#include "common/event_tracking/registration_event.hpp"

#include "common/data/field_binding.hpp"
#include "platform/locale/locale.hpp"

namespace tw::common {

TW_DATA_FIELDS_BINDING(RegistrationEvent)

RegistrationEvent::RegistrationEvent()
    : country(platform::Locale::CountryCode()), language(platform::Locale::LanguageCode()) {}

}  // namespace tw::common
