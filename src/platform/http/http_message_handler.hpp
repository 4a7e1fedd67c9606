// A chain of HTTP message handlers: each request passes through the delegating handlers, which
// may change it, down to the handler at the end of the chain that exchanges it.
#pragma once

#include <functional>
#include <memory>

#include "platform/http/http_message.hpp"

namespace tw::platform {

class HttpMessageHandler {
 public:
  using Callback = std::function<void(HttpResponse)>;

  virtual ~HttpMessageHandler() = default;

  // Sends the request on. `callback` runs exactly once on the main thread, unless the handler is
  // destroyed first; a handler may answer before Send returns, so callers must not assume the
  // answer comes later. A request that cannot be sent is answered with an error.
  virtual void Send(HttpRequest request, Callback callback) = 0;
};

// A handler that hands every request to its inner handler. Derived handlers change the request
// (or the answer) on the way.
class DelegatingHandler : public HttpMessageHandler {
 public:
  DelegatingHandler() = default;
  explicit DelegatingHandler(std::unique_ptr<HttpMessageHandler> inner)
      : inner_(std::move(inner)) {}

  HttpMessageHandler* InnerHandler() const { return inner_.get(); }
  void SetInnerHandler(std::unique_ptr<HttpMessageHandler> inner) { inner_ = std::move(inner); }

  // Without an inner handler the request is answered with an error.
  void Send(HttpRequest request, Callback callback) override;

 private:
  std::unique_ptr<HttpMessageHandler> inner_;
};

}  // namespace tw::platform
