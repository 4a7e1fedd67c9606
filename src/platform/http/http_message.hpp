// What an HTTP request asks for and what its answer carries.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

struct HttpHeader {
  std::string name;
  std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  // Zero means the request never times out; a positive value limits the whole exchange.
  std::chrono::milliseconds timeout{0};
  // A positive value limits connecting (and the TLS handshake); zero leaves it to `timeout`.
  std::chrono::milliseconds connectTimeout{0};
  bool followRedirects = true;
  // An answer whose body grows past this fails instead of exhausting memory.
  size_t maxBodyBytes = size_t{64} << 20;

  static HttpRequest Get(std::string url);
  static HttpRequest Post(std::string url, std::string body, std::string contentType);
};

// The bounds a service puts on each of its requests, so that no server can hold the game's
// start-up forever or fill its memory.
struct RequestLimits {
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  std::chrono::milliseconds total{std::chrono::seconds(60)};
  // Not a setting: the largest answer the services read (the definitions) is far smaller.
  size_t maxBodyBytes = size_t{64} << 20;

  // `request` with these bounds.
  void ApplyTo(HttpRequest& request) const;
};

struct HttpResponse {
  // The last status received; 0 when no answer arrived at all.
  int status = 0;
  HttpHeaders headers;
  // What arrived, even when the transfer broke off.
  std::string body;
  // Why the exchange did not complete (refused, closed mid-answer, timed out…); empty when the
  // whole answer arrived, whatever its status.
  std::string error;

  bool TransportFailed() const { return !error.empty(); }
  bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
  // First header of that name, compared without regard to case; null when absent.
  const std::string* FindHeader(std::string_view name) const;
};

}  // namespace tw::platform
