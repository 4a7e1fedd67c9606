// The prototype tracker's service, session data and envelopes.
#include "common/event_tracking/prototype_tracking.hpp"

#include "common/event_tracking/basic_auth_handler.hpp"
#include "common/event_tracking/event_envelope.hpp"
#include "engine/application.hpp"

namespace tw::common {
namespace {

// Assembles the sending chain and wraps each event for it. The authentication handler sits in
// front of the inner handler, and the service owns the chain. PrepareEventData puts events into
// envelopes that share one session object with the tracker, which is how SetPlayerId reaches
// envelopes already waiting.
std::unique_ptr<DwhService> MakeEventService(const platform::EventSettings& settings,
                                             platform::ServicePump* pump,
                                             platform::RequestLimits limits,
                                             std::unique_ptr<platform::HttpMessageHandler> inner) {
  auto handler =
      std::make_unique<BasicAuthHandler>(settings.user, settings.password, std::move(inner));
  return std::make_unique<DwhService>(settings.url, std::move(handler), pump, limits);
}

}  // namespace

PrototypeTracking::PrototypeTracking(std::optional<std::string> playerId,
                                     const platform::EventSettings& settings,
                                     platform::ServicePump* pump, platform::RequestLimits limits,
                                     std::unique_ptr<platform::HttpMessageHandler> inner)
    : DwhEventTracking(MakeEventService(settings, pump, limits, std::move(inner))),
      _sessionData(std::make_shared<SessionData>(SessionData{std::move(playerId),
                                                             engine::Application::version(),
                                                             engine::Application::identifier()})) {
  // Names this class rather than the object's dynamic type, so a subclass from another module
  // still registers the events of this one.
  AddEventsFromAssembly(ModuleOf(typeid(PrototypeTracking)));
}

void PrototypeTracking::SetPlayerId(std::optional<std::string> playerId) {
  // Changes the shared object in place; replacing the pointer would leave queued envelopes with
  // the old id.
  _sessionData->player_id = std::move(playerId);
}

EventData PrototypeTracking::PrepareEventData(const std::string& eventName,
                                              std::shared_ptr<const DwhEventBase> dwhEvent) {
  // The time is fixed here but the session is read later: an event prepared at 10:00 and written
  // at 10:05 carries 10:00 with the id of 10:05. An empty clock_ would throw
  // std::bad_function_call.
  return std::make_shared<const EventEnvelope>(eventName, _sessionData, clock_(),
                                               std::move(dwhEvent));
}

}  // namespace tw::common
