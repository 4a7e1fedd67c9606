// Header lookup on HTTP answers.
#include "platform/http/http_message.hpp"

#include <algorithm>
#include <cctype>

namespace tw::platform {
namespace {

// The four-iterator std::equal also compares lengths, so "Date" and "Date2" differ and neither
// view is read past its end.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  // The parameters are unsigned because std::tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.push_back({"Content-Type", std::move(contentType)});
  return request;
}

// Overwrites all three bounds whatever the request held, so a bound special to one request must be
// set after this call.
void RequestLimits::ApplyTo(HttpRequest& request) const {
  request.connectTimeout = connect;
  request.timeout = total;
  request.maxBodyBytes = maxBodyBytes;
}

// The result points into `headers` and dangles once that list changes or the response is
// destroyed.
const std::string* HttpResponse::FindHeader(std::string_view name) const {
  for (const auto& header : headers) {
    if (SameNameIgnoringCase(header.name, name)) return &header.value;
  }
  return nullptr;
}

}  // namespace tw::platform
