// A message handler that gives every request passing through it the basic authentication of one
// user, then hands it to its inner handler.
#pragma once

#include <memory>
#include <string>

#include "platform/http/http_message_handler.hpp"

namespace tw::common {

class BasicAuthHandler final : public platform::DelegatingHandler {
 public:
  // The header value is computed once, here. `user` must not contain ':' (the settings refuse
  // it); the inner handler may be set later.
  BasicAuthHandler(const std::string& user, const std::string& password,
                   std::unique_ptr<platform::HttpMessageHandler> inner = nullptr);

  // Replaces any Authorization header of the request.
  void Send(platform::HttpRequest request, Callback callback) override;

 private:
  const std::string _authenticationHeader;  // "Basic " + Base64(user ":" password); a secret
};

// Standard Base64 with padding, as basic authentication encodes its credentials.
std::string EncodeBase64(std::string_view bytes);

}  // namespace tw::common
