// Locale names read from setlocale and the environment; nothing here changes the process locale.
#include "platform/locale/locale.hpp"

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace tw::platform {
namespace {

bool AllOf(std::string_view text, bool (*accept)(char)) {
  for (char c : text)
    if (!accept(c)) return false;
  return true;
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ISO 639-1 or -2 codes: two or three lower-case letters.
bool IsLanguage(std::string_view text) {
  return (text.size() == 2 || text.size() == 3) && AllOf(text, IsLower);
}

// ISO 3166 alpha-2 ("AT") or a UN M.49 region number ("419").
bool IsCountry(std::string_view text) {
  return (text.size() == 2 && AllOf(text, IsUpper)) || (text.size() == 3 && AllOf(text, IsDigit));
}

// "C" and "POSIX" (with any codeset, such as "C.UTF-8") name no language.
bool NamesNoLanguage(std::string_view name) {
  std::string_view base = name.substr(0, name.find_first_of(".@"));
  return base.empty() || base == "C" || base == "POSIX";
}

std::string_view Environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

Locale::Parts Locale::Parse(std::string_view name) {
  Parts parts;
  if (NamesNoLanguage(name)) return parts;
  std::string_view base = name.substr(0, name.find_first_of(".@"));
  size_t separator = base.find_first_of("_-");
  std::string_view language = base.substr(0, separator);
  if (!IsLanguage(language)) return parts;
  parts.language = std::string(language);
  if (separator != std::string_view::npos) {
    std::string_view country = base.substr(separator + 1);
    if (IsCountry(country)) parts.country = std::string(country);
  }
  return parts;
}

std::string Locale::DefaultName() {
  // A program that called setlocale(LC_ALL, "") reports the user's locale here; one that never
  // did still runs in "C", and the environment says what the user chose.
  const char* process = std::setlocale(LC_MESSAGES, nullptr);
  if (process && !NamesNoLanguage(process)) return process;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string_view value = Environment(variable);
    if (!value.empty()) return std::string(value);
  }
  return {};
}

std::optional<std::string> Locale::LanguageCode() { return Parse(DefaultName()).language; }

std::optional<std::string> Locale::CountryCode() { return Parse(DefaultName()).country; }

}  // namespace tw::platform
