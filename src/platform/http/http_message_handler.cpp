// The delegating handler's hand-over to its inner handler.
#include "platform/http/http_message_handler.hpp"

namespace tw::platform {

void DelegatingHandler::Send(HttpRequest request, Callback callback) {
  if (inner_ == nullptr) {
    HttpResponse response;
    response.error = "the message handler has no inner handler";
    callback(std::move(response));
    return;
  }
  inner_->Send(std::move(request), std::move(callback));
}

}  // namespace tw::platform
