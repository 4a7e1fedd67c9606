// Address helpers shared by the services: escaping, checking, and keeping secrets out of texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::platform {

// Percent-encodes everything but unreserved characters, so the text can be one path segment
// or one query value.
std::string EscapeUrlComponent(std::string_view text);

// True for an absolute http or https address with a host; otherwise `why` (when given) says
// what is wrong.
bool IsWellFormedHttpUrl(std::string_view url, std::string* why = nullptr);

// The address with the values of secret-bearing query parameters (auth, key, token…) and any
// password in the user part replaced by "***", fit for a log line or an error text.
std::string RedactUrl(std::string_view url);

// The secret values that RedactUrl would hide, unescaped and as written.
std::vector<std::string> UrlSecrets(std::string_view url);

// `text` with every occurrence of each secret replaced by "***".
std::string ScrubSecrets(std::string text, const std::vector<std::string>& secrets);

inline constexpr std::string_view kRedacted = "***";

}  // namespace tw::platform
