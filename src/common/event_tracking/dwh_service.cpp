// The event sender's queue and send loop.
#include "common/event_tracking/dwh_service.hpp"

#include <fmt/format.h>

#include <exception>

#include "common/app/log.hpp"
#include "platform/http/default_http_handler.hpp"

namespace tw::common {

// Queues events and sends them one request at a time. SendEvent appends and starts SendLoop when
// nothing is under way; the loop hands a request to the handler chain and returns if its answer is
// still owed, and OnAnswer then resumes it. _sendInProgress stays true across that wait, so events
// added meanwhile just join the queue. Request numbers in awaited_ tie an answer to its request.
// Failures are logged and not retried.
DwhService::DwhService(std::string endpointUrl,
                       std::unique_ptr<platform::HttpMessageHandler> messageHandler,
                       platform::ServicePump* pump, platform::RequestLimits limits,
                       size_t queueLimit)
    : _baseUrl(std::move(endpointUrl)),
      _httpClient(std::move(messageHandler)),
      limits_(limits),
      queueLimit_(queueLimit > 0 ? queueLimit : 1) {
  // The cast gives null for a null handler as well, so it can run ahead of the null check.
  auto* delegating = dynamic_cast<platform::DelegatingHandler*>(_httpClient.get());
  if (_httpClient == nullptr) {
    _httpClient = std::make_unique<platform::DefaultHttpHandler>(pump);
  } else if (delegating != nullptr && delegating->InnerHandler() == nullptr) {
    delegating->SetInnerHandler(std::make_unique<platform::DefaultHttpHandler>(pump));
  }
}

DwhService::~DwhService() {
  *alive_ = false;
  // The handlers first: they drop the answers they still owe before the queue goes.
  _httpClient.reset();
}

const DwhJsonSettings& DwhService::JsonSettings() {
  static const DwhJsonSettings settings;
  return settings;
}

void DwhService::SendEvent(std::string eventName, EventData eventData) {
  if (_sendQueue.size() >= queueLimit_) {
    // The flag is not reset, so a service warns about a full queue once in its lifetime.
    if (!warnedFull_) {
      warnedFull_ = true;
      Log::Warning(
          fmt::format("DWH send queue is full ({} events): the oldest waiting events are dropped",
                      queueLimit_));
    }
    // Making room first keeps the size at the limit: with 1000 waiting and a limit of 1000, one
    // goes and one comes.
    _sendQueue.pop_front();
  }
  _sendQueue.emplace_back(std::move(eventName), std::move(eventData));
  if (!_baseUrl.empty() && !_sendInProgress) SendLoop();
}

// Hands requests over until one waits for its answer; OnAnswer resumes it.
void DwhService::SendLoop() {
  _sendInProgress = true;
  while (!_sendQueue.empty()) {
    // Taken off the queue before the hand-over, so an event added during it cannot push this one
    // out as the oldest.
    EventRequestData next = std::move(_sendQueue.front());
    _sendQueue.pop_front();
    const std::string eventName = next.EventName();
    uint64_t request = ++lastRequest_;
    // Set before Send, because a handler may answer inside the call and OnAnswer compares against
    // this number.
    awaited_ = request;
    try {
      platform::HttpRequest http = next.CreateRequest(_baseUrl, JsonSettings());
      limits_.ApplyTo(http);
      handingOver_ = true;
      _httpClient->Send(std::move(http), [this, alive = alive_, request,
                                          eventName](platform::HttpResponse response) {
        if (*alive) OnAnswer(request, eventName, response);
      });
      handingOver_ = false;
    } catch (const std::exception& error) {
      handingOver_ = false;
      // Already 0 if the handler answered before throwing; that outcome has been dealt with and is
      // not logged again.
      if (awaited_ == request) {
        awaited_ = 0;
        Log::Warning(
            fmt::format("DWH SendEvent failed! eventName={0} ex={1}", eventName, error.what()));
      }
    }
    if (awaited_ == request) return;  // answered later, in a poll
  }
  _sendInProgress = false;
}

void DwhService::OnAnswer(uint64_t request, const std::string& eventName,
                          const platform::HttpResponse& response) {
  // Also drops a late answer to a request whose hand-over threw, since awaited_ is then 0 or a
  // newer number and numbering starts at 1.
  if (request != awaited_) return;
  awaited_ = 0;
  if (response.TransportFailed()) {
    Log::Warning(
        fmt::format("DWH SendEvent failed! eventName={0} ex={1}", eventName, response.error));
  } else if (!response.Succeeded()) {
    Log::Warning("DWH SendEvent failed! eventName=" + eventName);
  }
  // An answer given during the hand-over returns to the loop, which goes on by itself.
  if (!handingOver_) SendLoop();
}

}  // namespace tw::common
