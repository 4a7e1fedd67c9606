// The basic authentication header and its hand-over to the inner handler.
#include "common/event_tracking/basic_auth_handler.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace tw::common {
namespace {

bool IsAuthorizationHeader(const platform::HttpHeader& header) {
  return std::equal(header.name.begin(), header.name.end(),
                    std::string_view("authorization").begin(),
                    std::string_view("authorization").end(),
                    [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  // OpenSSL's encoder writes standard Base64 with padding and no line breaks, plus a NUL.
  std::vector<unsigned char> buffer(4 * ((bytes.size() + 2) / 3) + 1);
  int written = EVP_EncodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(written));
}

BasicAuthHandler::BasicAuthHandler(const std::string& user, const std::string& password,
                                   std::unique_ptr<platform::HttpMessageHandler> inner)
    : DelegatingHandler(std::move(inner)),
      _authenticationHeader("Basic " + EncodeBase64(user + ":" + password)) {}

void BasicAuthHandler::Send(platform::HttpRequest request, Callback callback) {
  std::erase_if(request.headers, IsAuthorizationHeader);
  request.headers.push_back({"Authorization", _authenticationHeader});
  DelegatingHandler::Send(std::move(request), std::move(callback));
}

}  // namespace tw::common
