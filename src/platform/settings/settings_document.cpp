// Reading and parsing the settings file for every service's table.
#include "platform/settings/settings_document.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tw::platform {
namespace {

// Takes a settings file from disk to one parsed table in separate steps: ReadSettingsText gets the
// text, ReadSettingsDocument parses it and hands the document to the caller's reader, and that
// reader can use FindSettingsTable to pick its table. Throughout, nullopt means success and a
// string is the error. FindSettingsTable leaves the file out of its message, since
// ReadSettingsDocument puts the file in front of whatever the reader returns.
std::string FileName(const std::filesystem::path& source) {
  return fmt::format("Settings file \"{}\"", source.string());
}

}  // namespace

std::string_view TomlKindName(const toml::node& node) {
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
    // Dates, times and date-times share this text.
    default:
      return "a date or time";
  }
}

std::optional<std::string> ReadSettingsText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ignored;
  if (!in || std::filesystem::is_directory(file, ignored)) {
    // A folder can open without an error, so EISDIR is supplied for it. After a failed open the
    // test above stops at !in, and errno still holds the reason.
    int error = in ? EISDIR : errno;
    return fmt::format("{} cannot be read: {}", FileName(file), std::strerror(error));
  }
  std::ostringstream read;
  read << in.rdbuf();
  text = std::move(read).str();
  return std::nullopt;
}

std::optional<std::string> ReadSettingsDocument(
    std::string_view toml, const std::filesystem::path& source,
    const std::function<std::optional<std::string>(const toml::table& document)>& read) {
  toml::table document;
  try {
    document = toml::parse(toml, source.string());
  } catch (const toml::parse_error& error) {
    const auto& begin = error.source().begin;
    return fmt::format("{}: line {}, column {}: {}", FileName(source), begin.line, begin.column,
                       error.description());
  }
  // Runs outside the try block, so an exception thrown by the reader reaches the caller instead of
  // being reported as a parse error.
  if (auto problem = read(document)) return fmt::format("{}: {}", FileName(source), *problem);
  return std::nullopt;
}

std::optional<std::string> FindSettingsTable(const toml::table& document, std::string_view name,
                                             const toml::table*& table) {
  // Cleared first, so a missing table and a value of the wrong kind both leave null; only the
  // returned text tells them apart.
  table = nullptr;
  const toml::node* node = document.get(name);
  if (node == nullptr) return std::nullopt;
  if (!node->is_table())
    return fmt::format("{} must be a table, not {}", name, TomlKindName(*node));
  table = node->as_table();
  return std::nullopt;
}

}  // namespace tw::platform
