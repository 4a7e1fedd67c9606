// Escaping, checking and redacting addresses, built on libcurl's URL functions (the library is
// opened with the first of them).
#include "platform/http/url.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/ascii.hpp"
#include "platform/http/curl_library.hpp"

namespace tw::platform {
namespace {

// Over-redacting a harmless parameter costs a little clarity; leaking a token costs an account.
bool IsSecretName(std::string_view name) {
  // These match only as whole names, because as fragments they would hit ordinary words: "key" is
  // inside "keyboard" and "sig" inside "design".
  static constexpr std::array<std::string_view, 6> kExact = {"key",  "sig", "signature",
                                                             "pass", "pwd", "code"};
  static constexpr std::array<std::string_view, 5> kFragments = {"auth", "token", "secret",
                                                                 "password", "apikey"};
  // Case, '_' and '-' are dropped before matching, so "API-Key" and "api_key" both become
  // "apikey", and "access_token" becomes "accesstoken", which contains "token".
  std::string lower = engine::AsciiLowercase(name);
  std::erase(lower, '_');
  std::erase(lower, '-');
  if (std::find(kExact.begin(), kExact.end(), lower) != kExact.end()) return true;
  return std::any_of(kFragments.begin(), kFragments.end(), [&](std::string_view fragment) {
    return lower.find(fragment) != std::string::npos;
  });
}

// Falls back to the text as written when libcurl is unavailable or refuses it, so a name without
// escapes can still be recognised as secret.
std::string Unescape(std::string_view text) {
  const CurlLibrary* curl = Curl();
  if (curl == nullptr) return std::string(text);
  int length = 0;
  char* raw = curl->easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
  if (raw == nullptr) return std::string(text);
  // The length reported by libcurl is used because a decoded "%00" puts a zero byte inside the
  // result, where a C string would end early.
  std::string out(raw, static_cast<size_t>(length));
  curl->free(raw);
  return out;
}

// Where the parts of an address begin; npos for parts that are absent.
struct UrlLayout {
  size_t authorityBegin = 0;
  size_t authorityEnd = 0;
  size_t queryBegin = std::string_view::npos;  // after '?' or '#'
};

UrlLayout Locate(std::string_view url) {
  UrlLayout layout;
  size_t scheme = url.find("://");
  layout.authorityBegin = scheme == std::string_view::npos ? 0 : scheme + 3;
  layout.authorityEnd = url.find_first_of("/?#", layout.authorityBegin);
  if (layout.authorityEnd == std::string_view::npos) layout.authorityEnd = url.size();
  size_t mark = url.find_first_of("?#", layout.authorityEnd);
  if (mark != std::string_view::npos) layout.queryBegin = mark + 1;
  return layout;
}

// Calls `visit(valueBegin, valueEnd)` for each secret value: the password of the user part and
// the values of secret-named parameters in the query and the fragment.
template <typename Visit>
void ForEachSecret(std::string_view url, Visit visit) {
  UrlLayout layout = Locate(url);
  std::string_view authority =
      url.substr(layout.authorityBegin, layout.authorityEnd - layout.authorityBegin);
  // The last '@' ends the user part and the first ':' starts the password, so a password may
  // contain either character. Requiring the colon to come before the '@' keeps the port in
  // "u@h:80" from being taken for a password.
  size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos && colon < at) {
      visit(layout.authorityBegin + colon + 1, layout.authorityBegin + at);
    }
  }
  if (layout.queryBegin == std::string_view::npos) return;
  size_t begin = layout.queryBegin;
  while (begin <= url.size()) {
    size_t end = url.find_first_of("&#", begin);
    if (end == std::string_view::npos) end = url.size();
    std::string_view pair = url.substr(begin, end - begin);
    size_t equals = pair.find('=');
    // The name is decoded first, so that "%6Bey" is recognised as "key". A parameter without '='
    // has no value to hide.
    if (equals != std::string_view::npos && IsSecretName(Unescape(pair.substr(0, equals)))) {
      visit(begin + equals + 1, end);
    }
    // When the last parameter ends at url.size(), this steps one past it and ends the loop.
    begin = end + 1;
  }
}

}  // namespace

// Returns an empty string when libcurl cannot be opened or the escaping fails. For example, "a
// b/c" becomes "a%20b%2Fc".
std::string EscapeUrlComponent(std::string_view text) {
  const CurlLibrary* curl = Curl();
  if (curl == nullptr) return {};
  char* raw = curl->easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (raw == nullptr) return {};
  std::string out(raw);
  curl->free(raw);
  return out;
}

bool IsWellFormedHttpUrl(std::string_view url, std::string* why) {
  // Returns false so that each refusal is a single return statement; `why` is left untouched when
  // the address is accepted.
  auto explain = [why](std::string text) {
    if (why != nullptr) *why = std::move(text);
    return false;
  };
  if (url.empty()) return explain("the address is empty");
  std::string error;
  const CurlLibrary* curl = Curl(&error);
  if (curl == nullptr) return explain(error);
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl->url(), curl->url_cleanup);
  if (!handle) return explain("out of memory");
  // url_set reads up to a terminating zero, which a string_view does not promise, hence the copy.
  std::string text(url);
  // With no flags set, libcurl does not guess a missing scheme, so "example.com/x" is refused
  // here.
  if (CURLUcode code = curl->url_set(handle.get(), CURLUPART_URL, text.c_str(), 0); code != 0) {
    return explain(curl->url_strerror(code));
  }
  // Starts as null so that a failed url_get reads as an empty scheme and is refused below.
  char* scheme = nullptr;
  curl->url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0);
  std::string schemeText = scheme != nullptr ? engine::AsciiLowercase(scheme) : std::string();
  curl->free(scheme);
  if (schemeText != "http" && schemeText != "https") {
    return explain("the scheme is \"" + schemeText + "\", not http or https");
  }
  char* host = nullptr;
  curl->url_get(handle.get(), CURLUPART_HOST, &host, 0);
  bool hasHost = host != nullptr && *host != '\0';
  curl->free(host);
  if (!hasHost) return explain("the address has no host");
  return true;
}

std::string RedactUrl(std::string_view url) {
  std::string out;
  size_t copied = 0;
  // Copies the stretch before each secret, then the mark, and resumes after the secret. An empty
  // value gets the mark as well.
  ForEachSecret(url, [&](size_t begin, size_t end) {
    out.append(url.substr(copied, begin - copied));
    out.append(kRedacted);
    copied = end;
  });
  out.append(url.substr(copied));
  return out;
}

std::vector<std::string> UrlSecrets(std::string_view url) {
  std::vector<std::string> secrets;
  ForEachSecret(url, [&](size_t begin, size_t end) {
    // An empty value gives a scrubber nothing to search for.
    if (end == begin) return;
    std::string_view raw = url.substr(begin, end - begin);
    secrets.emplace_back(raw);
    // Other texts may quote the secret in either form, so "p%40w" yields both "p%40w" and "p@w"; a
    // value that decodes to itself is listed once.
    std::string unescaped = Unescape(raw);
    if (unescaped != raw) secrets.push_back(std::move(unescaped));
  });
  return secrets;
}

std::string ScrubSecrets(std::string text, const std::vector<std::string>& secrets) {
  for (const auto& secret : secrets) {
    if (secret.empty()) continue;
    // The search resumes after the inserted mark. Starting again at the same place would never
    // finish for a secret such as "*", which the mark itself contains.
    for (size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kRedacted.size())) {
      text.replace(at, secret.size(), kRedacted);
    }
  }
  return text;
}

}  // namespace tw::platform
