// The event-name marker of event classes: a facet on the class's entry in the type registry,
// attached by TW_DWH_EVENT inside the class.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/type_registry.hpp"

namespace tw::common {

class DwhEventAttribute final : public engine::TypeFacet {
 public:
  explicit DwhEventAttribute(std::string eventName) : EventName(std::move(eventName)) {}

  // The name the event is sent under.
  const std::string EventName;

  // The marker of this class, or null when it has none (or is not registered).
  static const DwhEventAttribute* Of(std::type_index type);
};

namespace detail {
// Attaches the marker to the entry of `type` (made here when the class registers later).
bool AttachDwhEvent(std::type_index type, std::string_view module, bool isAbstract,
                    std::string_view eventName);
// Instantiated after the class's definition, so the class is complete here.
template <typename Class>
bool AttachDwhEventTo(std::string_view module, std::string_view eventName) {
  return AttachDwhEvent(typeid(Class), module, std::is_abstract_v<Class>, eventName);
}
}  // namespace detail

}  // namespace tw::common

// Marks the event class it stands in with the name it is sent under. Use once, inside a class
// derived from DwhEventBase that registers with TW_DATA_FIELDS. Leaves the access level at public.
#define TW_DWH_EVENT(Class, eventName)                                       \
 private:                                                                    \
  static inline const bool twDwhEventAttached_ =                             \
      ::tw::common::detail::AttachDwhEventTo<Class>(kTypeModule, eventName); \
                                                                             \
 public:
