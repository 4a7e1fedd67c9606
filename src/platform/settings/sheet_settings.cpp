// Reading and checking the spreadsheet service's settings.
#include "platform/settings/sheet_settings.hpp"

#include <fmt/format.h>

#include "platform/http/url.hpp"
#include "platform/settings/settings_document.hpp"

namespace tw::platform {
namespace {

// Reads the sheet table's single key and checks that a path can be appended to its address.
// LoadSheetSettings gets the file's text and passes it to ParseSheetSettings, which lets
// ReadSheetTable fill a copy of the settings and stores that copy only when no step reported a
// problem.
constexpr std::string_view kSheetBaseUrlKey = "base_url";

std::string SheetQualifiedKey(std::string_view key) {
  return fmt::format("{}.{}", kSheetSettingsTable, key);
}

// Checks the name and kind of every key before looking at the address, so an unknown key is
// reported even when the address is bad too. The first problem found ends the reading.
std::optional<std::string> ReadSheetTable(const toml::table& table, SheetSettings& settings) {
  for (const auto& [key, node] : table) {
    if (key.str() != kSheetBaseUrlKey) {
      return fmt::format("{} is not a known setting (known: {})", SheetQualifiedKey(key.str()),
                         kSheetBaseUrlKey);
    }
    if (!node.is_string()) {
      return fmt::format("{} must be text, not {}", SheetQualifiedKey(key.str()),
                         TomlKindName(node));
    }
  }
  // A missing key gives no value here and keeps the earlier address, whereas a key set to empty
  // text is still checked.
  if (auto url = table[kSheetBaseUrlKey].value<std::string>()) {
    if (std::string problem = ProblemWithSheetBaseUrl(*url); !problem.empty()) {
      return fmt::format("{} \"{}\" is not usable: {}", SheetQualifiedKey(kSheetBaseUrlKey),
                         RedactUrl(*url), problem);
    }
    settings.baseUrl = *url;
  }
  return std::nullopt;
}

}  // namespace

std::string ProblemWithSheetBaseUrl(std::string_view url) {
  std::string why;
  if (!IsWellFormedHttpUrl(url, &why)) return why;
  // Appending "/p" to an address that ends in "?x=1" gives "?x=1/p": the query changes and the
  // path does not.
  if (url.find('?') != std::string_view::npos)
    return "it has a query, and the export path must come after the address";
  // A fragment is not sent to the server, so a path appended after it would never arrive.
  if (url.find('#') != std::string_view::npos)
    return "it has a fragment, and the export path must come after the address";
  return {};
}

std::optional<std::string> ParseSheetSettings(std::string_view toml,
                                              const std::filesystem::path& source,
                                              SheetSettings& settings) {
  SheetSettings read = settings;
  auto problem = ReadSettingsDocument(toml, source, [&](const toml::table& document) {
    const toml::table* sheet = nullptr;
    if (auto wrong = FindSettingsTable(document, kSheetSettingsTable, sheet)) return wrong;
    // Without the table the copy stays as it was, and storing it below changes nothing.
    return sheet ? ReadSheetTable(*sheet, read) : std::nullopt;
  });
  if (!problem) settings = std::move(read);
  return problem;
}

std::optional<std::string> LoadSheetSettings(const std::filesystem::path& file,
                                             SheetSettings& settings) {
  std::string text;
  if (auto problem = ReadSettingsText(file, text)) return problem;
  return ParseSheetSettings(text, file, settings);
}

}  // namespace tw::platform
