// An HTTP client that never blocks the frame: transfers advance when the client is polled, and
// their callbacks run only inside Poll. Used from the main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_message.hpp"

namespace tw::platform {

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Callback = std::function<void(HttpResponse)>;

  // Registers with `pump` (when given) so that the frame loop polls this client; tests and
  // tools that drive the client themselves pass null.
  explicit HttpClient(ServicePump* pump);
  // Cancels every transfer still running; their callbacks are never called.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the exchange and returns at once. `callback` runs exactly once, inside a later Poll,
  // unless the request is cancelled first. A request that cannot start (bad method, header or
  // address) is answered with an error the same way.
  RequestId Send(HttpRequest request, Callback callback);

  // Stops the transfer without calling its callback; false when it is unknown or finished.
  bool Cancel(RequestId id);

  // Advances every transfer and calls the callbacks of those that finished.
  void Poll();

  // Requests sent and not yet answered or cancelled.
  size_t ActiveCount() const;

  // For headless tools and tests: sleeps until a transfer has something to do or `maxWait`
  // passes. Returns at once when nothing is active.
  void WaitForActivity(std::chrono::milliseconds maxWait);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PollerRegistration registration_;
};

}  // namespace tw::platform
