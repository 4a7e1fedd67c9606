// The event sender: a first-in-first-out queue of event requests posted one at a time through a
// chain of message handlers, each after the previous answer, on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "common/event_tracking/dwh_json_settings.hpp"
#include "common/event_tracking/event_request_data.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_message.hpp"
#include "platform/http/http_message_handler.hpp"

namespace tw::common {

class DwhService {
 public:
  // Events kept while they cannot be sent (no endpoint, or a slow one); past this the oldest
  // waiting event is dropped.
  static constexpr size_t kDefaultQueueLimit = 1000;

  // An empty `endpointUrl` keeps every event queued. A delegating `messageHandler` without an
  // inner handler gets the default handler (the HTTP client, polled through `pump`) as its inner
  // one; without any handler the default handler is used directly. Every request gets `limits`.
  DwhService(std::string endpointUrl, std::unique_ptr<platform::HttpMessageHandler> messageHandler,
             platform::ServicePump* pump, platform::RequestLimits limits = {},
             size_t queueLimit = kDefaultQueueLimit);
  // Answers still owed are never delivered; queued events are lost.
  ~DwhService();
  DwhService(const DwhService&) = delete;
  DwhService& operator=(const DwhService&) = delete;

  // Queues one request and starts sending when idle and the endpoint is set. A failed delivery
  // is logged and the event dropped; the caller is never told.
  void SendEvent(std::string eventName, EventData eventData);

  bool sendInProgress() const { return _sendInProgress; }
  // Requests waiting to be sent, not counting the one in flight.
  size_t queuedCount() const { return _sendQueue.size(); }

  // The class-wide JSON settings of every request.
  static const DwhJsonSettings& JsonSettings();

 private:
  void SendLoop();
  void OnAnswer(uint64_t request, const std::string& eventName,
                const platform::HttpResponse& response);

  std::string _baseUrl;
  bool _sendInProgress = false;
  std::deque<EventRequestData> _sendQueue;
  std::unique_ptr<platform::HttpMessageHandler> _httpClient;
  platform::RequestLimits limits_;
  size_t queueLimit_;
  bool warnedFull_ = false;
  // The request whose answer is awaited (0: none); a second answer to it is ignored.
  uint64_t awaited_ = 0;
  uint64_t lastRequest_ = 0;
  // Set while the loop hands a request over, so that an answer given at once lets the loop go
  // on instead of starting it again inside itself.
  bool handingOver_ = false;
  // Cleared when the service goes away, for handlers that answer after that.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::common
