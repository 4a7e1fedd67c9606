// The device's language and country, as the process locale or the locale environment names them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw::platform {

class Locale {
 public:
  // ISO 639 language ("de") and ISO 3166 country ("AT") of the default locale; none when there
  // is no real locale ("C", "POSIX", unset) or its name cannot be read.
  static std::optional<std::string> LanguageCode();
  static std::optional<std::string> CountryCode();

  struct Parts {
    std::optional<std::string> language;
    std::optional<std::string> country;
  };
  // Reads a POSIX locale name, language[_COUNTRY][.codeset][@modifier]: "de_AT.UTF-8" gives "de"
  // and "AT". A country without a readable language is dropped too.
  static Parts Parse(std::string_view name);

  // The name the default locale goes by: the process's messages locale once the program has set
  // one, else the first of LC_ALL, LC_MESSAGES and LANG that is set, as the C library would
  // choose; empty when none is.
  static std::string DefaultName();
};

}  // namespace tw::platform
