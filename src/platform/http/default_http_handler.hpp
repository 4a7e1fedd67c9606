// The handler at the end of a chain: exchanges requests through the project's HTTP client,
// which the frame loop polls, with the system's proxy settings, certificate checks and every
// compressed answer encoding libcurl supports (gzip and deflate among them).
#pragma once

#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/http_message_handler.hpp"

namespace tw::platform {

class DefaultHttpHandler final : public HttpMessageHandler {
 public:
  // Polled through `pump` (when given); tests that drive the client themselves pass null.
  explicit DefaultHttpHandler(ServicePump* pump) : client_(pump) {}

  // Answers inside a later poll of the client; answers still owed when the handler is destroyed
  // are never delivered.
  void Send(HttpRequest request, Callback callback) override;

  HttpClient& client() { return client_; }

 private:
  HttpClient client_;
};

}  // namespace tw::platform
