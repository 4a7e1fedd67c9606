// Event classes found by the module scan, and events sent under their names.
#include "common/event_tracking/dwh_event_tracking.hpp"

#include "common/app/log.hpp"
#include "common/app/reflection_utils.hpp"
#include "engine/type_name.hpp"

namespace tw::common {

DwhEventTracking::DwhEventTracking(std::unique_ptr<DwhService> dwhService)
    : dwhService_(std::move(dwhService)) {
  AddEventsFromAssembly(ModuleOf(typeid(DwhEventTracking)));
}

std::string DwhEventTracking::ModuleOf(std::type_index type) {
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
  return info != nullptr ? info->module : std::string();
}

void DwhEventTracking::AddEventsFromAssembly(const std::string& module) {
  for (const engine::TypeInfo* info :
       AssemblyExtensions::GetClassesAssignableTo(module, typeid(DwhEventBase))) {
    if (const DwhEventAttribute* attribute = info->Facet<DwhEventAttribute>()) {
      _eventAttributes.insert_or_assign(info->type, attribute);
    } else {
      Log::Warning("Class '" + std::string(engine::ShortTypeName(info->fullName)) +
                   "' has no Event attribute!");
    }
  }
}

void DwhEventTracking::Send(std::shared_ptr<const DwhEventBase> dwhEvent) {
  if (dwhEvent == nullptr) return;
  const DwhEventBase& event = *dwhEvent;
  auto found = _eventAttributes.find(typeid(event));
  if (found == _eventAttributes.end()) {
    Log::Warning("Class '" + std::string(engine::ShortTypeName(engine::TypeNameOf(event))) +
                 "' has no Event attribute and will not be send!");
    return;
  }
  const std::string& name = found->second->EventName;
  dwhService_->SendEvent(name, PrepareEventData(name, std::move(dwhEvent)));
}

EventData DwhEventTracking::PrepareEventData(const std::string& eventName,
                                             std::shared_ptr<const DwhEventBase> dwhEvent) {
  (void)eventName;
  return std::shared_ptr<const DwhPayload>(std::move(dwhEvent));
}

}  // namespace tw::common
