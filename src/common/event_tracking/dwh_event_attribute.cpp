// Attaching and finding the event-name marker in the type registry.
#include "common/event_tracking/dwh_event_attribute.hpp"

#include <memory>

namespace tw::common {

const DwhEventAttribute* DwhEventAttribute::Of(std::type_index type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
  return info != nullptr ? info->Facet<DwhEventAttribute>() : nullptr;
}

namespace detail {

bool AttachDwhEvent(std::type_index type, std::string_view module, bool isAbstract,
                    std::string_view eventName) {
  engine::TypeInfo& info =
      engine::RegisterTypeFacts(type, module, engine::TypeKind::Class, isAbstract, {});
  info.Attach(std::make_unique<DwhEventAttribute>(std::string(eventName)));
  return true;
}

}  // namespace detail

}  // namespace tw::common
