// The default handler's exchange through the HTTP client.
#include "platform/http/default_http_handler.hpp"

namespace tw::platform {

void DefaultHttpHandler::Send(HttpRequest request, Callback callback) {
  client_.Send(std::move(request), std::move(callback));
}

}  // namespace tw::platform
