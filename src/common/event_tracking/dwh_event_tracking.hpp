// The generic event tracker: knows the event classes and their names, and hands each event to
// the sender as the data its derived tracker prepares.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "common/event_tracking/dwh_event_attribute.hpp"
#include "common/event_tracking/dwh_event_base.hpp"
#include "common/event_tracking/dwh_service.hpp"
#include "common/type_module.hpp"

namespace tw::common {

class DwhEventTracking {
  TW_REGISTER_CLASS(DwhEventTracking)

 public:
  // Registers the event classes of the module that holds this class.
  explicit DwhEventTracking(std::unique_ptr<DwhService> dwhService);
  virtual ~DwhEventTracking() = default;
  DwhEventTracking(const DwhEventTracking&) = delete;
  DwhEventTracking& operator=(const DwhEventTracking&) = delete;

  DwhService& GetDwhService() const { return *dwhService_; }

  // Registers every concrete class of `module` derived from DwhEventBase: those with an event
  // name are kept (replacing an earlier entry of the class), the others are warned about.
  void AddEventsFromAssembly(const std::string& module);

  // Sends the event under its class's name; an event of a class that was not registered with a
  // name is warned about and dropped.
  virtual void Send(std::shared_ptr<const DwhEventBase> dwhEvent);

  // Whether events of exactly this class are sent.
  bool IsRegistered(std::type_index eventClass) const {
    return _eventAttributes.contains(eventClass);
  }

 protected:
  // The data sent for the event; here the event itself.
  virtual EventData PrepareEventData(const std::string& eventName,
                                     std::shared_ptr<const DwhEventBase> dwhEvent);

  // The module under which `type` is registered; empty when it is not.
  static std::string ModuleOf(std::type_index type);

 private:
  std::unique_ptr<DwhService> dwhService_;
  std::map<std::type_index, const DwhEventAttribute*> _eventAttributes;
};

}  // namespace tw::common
