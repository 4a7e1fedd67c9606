// What every table of the settings file shares: reading the file, parsing its TOML, finding a
// table, and naming a value's kind, so that each service's settings say their errors alike.
#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw::platform {

// "text", "an integer", "a table", …: a value's kind as messages name it.
std::string_view TomlKindName(const toml::node& node);

// The text of the whole file, or "Settings file "F" cannot be read: …" (a folder cannot either:
// it would read as an empty file without settings).
[[nodiscard]] std::optional<std::string> ReadSettingsText(const std::filesystem::path& file,
                                                          std::string& text);

// Parses `toml` and hands the document to `read`. A parse error reads "Settings file "F": line L,
// column C: …"; an error `read` returns gets "Settings file "F": " in front of it.
[[nodiscard]] std::optional<std::string> ReadSettingsDocument(
    std::string_view toml, const std::filesystem::path& source,
    const std::function<std::optional<std::string>(const toml::table& document)>& read);

// The document's table of that name, or null when it has none; "NAME must be a table, not …" when
// the name holds another kind of value.
[[nodiscard]] std::optional<std::string> FindSettingsTable(const toml::table& document,
                                                           std::string_view name,
                                                           const toml::table*& table);

}  // namespace tw::platform
