// Deployment settings of the spreadsheet service: where its CSV exports are served. Read from the
// [sheet] table of the TOML settings file, which the hosted services' settings share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw::platform {

inline constexpr std::string_view kSheetSettingsTable = "sheet";

struct SheetSettings {
  // Scheme, host and, behind a proxy, a path prefix; the export paths are appended to it.
  // Empty until a settings file or the command line sets it.
  std::string baseUrl;
};

// What is wrong with `url` as the spreadsheet service's base address: not an absolute http or
// https address with a host, or a query or fragment that the appended path would end up inside.
// Empty when it is usable.
std::string ProblemWithSheetBaseUrl(std::string_view url);

// Each returns an error text naming the file and the qualified key (sheet.base_url) and leaves
// `settings` unchanged on error. Unknown keys and values of the wrong type are errors; a file
// without a [sheet] table leaves the settings as they are.
[[nodiscard]] std::optional<std::string> LoadSheetSettings(const std::filesystem::path& file,
                                                           SheetSettings& settings);
// The same for TOML text; `source` names it in messages.
[[nodiscard]] std::optional<std::string> ParseSheetSettings(std::string_view toml,
                                                            const std::filesystem::path& source,
                                                            SheetSettings& settings);

}  // namespace tw::platform
