// Reading and checking the spreadsheet service's settings.
#include "platform/settings/sheet_settings.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/http/url.hpp"

namespace tw::platform {
namespace {

constexpr std::string_view kSheetBaseUrlKey = "base_url";

std::string SheetQualifiedKey(std::string_view key) {
  return fmt::format("{}.{}", kSheetSettingsTable, key);
}

std::string_view SheetTomlKindName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "text";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a number";
    case toml::node_type::boolean:
      return "a boolean";
    default:
      return "a date or time";
  }
}

std::optional<std::string> ReadSheetTable(const toml::table& table, SheetSettings& settings) {
  for (const auto& [key, node] : table) {
    if (key.str() != kSheetBaseUrlKey) {
      return fmt::format("{} is not a known setting (known: {})", SheetQualifiedKey(key.str()),
                         kSheetBaseUrlKey);
    }
    if (!node.is_string()) {
      return fmt::format("{} must be text, not {}", SheetQualifiedKey(key.str()),
                         SheetTomlKindName(node));
    }
  }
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
  if (url.find('?') != std::string_view::npos)
    return "it has a query, and the export path must come after the address";
  if (url.find('#') != std::string_view::npos)
    return "it has a fragment, and the export path must come after the address";
  return {};
}

std::optional<std::string> ParseSheetSettings(std::string_view toml,
                                              const std::filesystem::path& source,
                                              SheetSettings& settings) {
  std::string name = fmt::format("Settings file \"{}\"", source.string());
  toml::table document;
  try {
    document = toml::parse(toml, source.string());
  } catch (const toml::parse_error& error) {
    const auto& begin = error.source().begin;
    return fmt::format("{}: line {}, column {}: {}", name, begin.line, begin.column,
                       error.description());
  }
  const toml::node* sheet = document.get(kSheetSettingsTable);
  if (sheet == nullptr) return std::nullopt;
  if (!sheet->is_table()) {
    return fmt::format("{}: {} must be a table, not {}", name, kSheetSettingsTable,
                       SheetTomlKindName(*sheet));
  }
  SheetSettings read = settings;
  if (auto problem = ReadSheetTable(*sheet->as_table(), read)) {
    return fmt::format("{}: {}", name, *problem);
  }
  settings = std::move(read);
  return std::nullopt;
}

std::optional<std::string> LoadSheetSettings(const std::filesystem::path& file,
                                             SheetSettings& settings) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return fmt::format("Settings file \"{}\" cannot be read: {}", file.string(),
                       std::strerror(errno));
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored))
    return fmt::format("Settings file \"{}\" cannot be read: {}", file.string(),
                       std::strerror(EISDIR));
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSheetSettings(text.view(), file, settings);
}

}  // namespace tw::platform
