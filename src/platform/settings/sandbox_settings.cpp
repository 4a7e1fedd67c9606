// Reading and overriding the sandbox store's and ad SDK's settings.
#include "platform/settings/sandbox_settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/settings/settings_document.hpp"

namespace tw::platform {
namespace {

constexpr std::string_view kOutcomeKey = "outcome";
constexpr std::string_view kPricesKey = "prices";
constexpr std::string_view kRewardedKey = "rewarded";
constexpr std::string_view kInterstitialKey = "interstitial";
constexpr std::array<std::string_view, 2> kStoreKeys = {kOutcomeKey, kPricesKey};
constexpr std::array<std::string_view, 2> kAdsKeys = {kRewardedKey, kInterstitialKey};

constexpr std::array<std::pair<std::string_view, SandboxAdMode>, 4> kAdModeNames = {{
    {"ask", SandboxAdMode::Ask},
    {"reward", SandboxAdMode::Reward},
    {"fail", SandboxAdMode::Fail},
    {"unavailable", SandboxAdMode::Unavailable},
}};

std::string OutcomeChoices() {
  std::vector<std::string_view> names{"ask", "complete"};
  for (PurchaseFailureReason reason : kPurchaseFailureReasons)
    names.push_back(PurchaseFailureReasonName(reason));
  return fmt::format("\"{}\"", fmt::join(names, "\", \""));
}

std::string AdModeChoices() {
  std::vector<std::string_view> names;
  for (const auto& [name, mode] : kAdModeNames) names.push_back(name);
  return fmt::format("\"{}\"", fmt::join(names, "\", \""));
}

// Any key outside `known` is an error naming it with the table.
template <size_t N>
std::optional<std::string> UnknownKey(const toml::table& table, std::string_view tableName,
                                      const std::array<std::string_view, N>& known) {
  for (const auto& [key, node] : table) {
    (void)node;
    if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
      return fmt::format("{}.{} is not a known setting (known: {})", tableName, key.str(),
                         fmt::join(known, ", "));
    }
  }
  return std::nullopt;
}

// The text of `key`, or what is wrong with it; none when the key is absent.
std::optional<std::string> TextOf(const toml::table& table, std::string_view tableName,
                                  std::string_view key, std::optional<std::string>& text) {
  const toml::node* node = table.get(key);
  if (!node) return std::nullopt;
  if (!node->is_string())
    return fmt::format("{}.{} must be text, not {}", tableName, key, TomlKindName(*node));
  text = node->value<std::string>();
  return std::nullopt;
}

std::optional<std::string> ReadStoreTable(const toml::table& table,
                                          SandboxStoreSettings& settings) {
  if (auto problem = UnknownKey(table, kStoreSettingsTable, kStoreKeys)) return problem;
  std::optional<std::string> outcome;
  if (auto problem = TextOf(table, kStoreSettingsTable, kOutcomeKey, outcome)) return problem;
  if (outcome) {
    auto parsed = ParseSandboxStoreOutcome(*outcome);
    if (!parsed) {
      return fmt::format("{}.{} must be one of {}, not \"{}\"", kStoreSettingsTable, kOutcomeKey,
                         OutcomeChoices(), *outcome);
    }
    settings.outcome = *parsed;
  }
  if (const toml::node* prices = table.get(kPricesKey)) {
    if (!prices->is_table()) {
      return fmt::format("{}.{} must be a table of price texts by product id, not {}",
                         kStoreSettingsTable, kPricesKey, TomlKindName(*prices));
    }
    for (const auto& [id, node] : *prices->as_table()) {
      std::string key = fmt::format("{}.{}.{}", kStoreSettingsTable, kPricesKey, id.str());
      if (!node.is_string()) return fmt::format("{} must be text, not {}", key, TomlKindName(node));
      std::string text = *node.value<std::string>();
      if (text.empty()) return fmt::format("{} must not be empty", key);
      settings.prices[std::string(id.str())] = std::move(text);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadAdsTable(const toml::table& table, SandboxAdsSettings& settings) {
  if (auto problem = UnknownKey(table, kAdsSettingsTable, kAdsKeys)) return problem;
  for (auto [key, mode] : {std::pair{kRewardedKey, &settings.rewarded},
                           std::pair{kInterstitialKey, &settings.interstitial}}) {
    std::optional<std::string> text;
    if (auto problem = TextOf(table, kAdsSettingsTable, key, text)) return problem;
    if (!text) continue;
    auto parsed = ParseSandboxAdMode(*text);
    if (!parsed) {
      return fmt::format("{}.{} must be one of {}, not \"{}\"", kAdsSettingsTable, key,
                         AdModeChoices(), *text);
    }
    *mode = *parsed;
  }
  return std::nullopt;
}

// The table `name` of the document, or what is wrong with it; null when there is none.

}  // namespace

std::optional<SandboxStoreOutcome> ParseSandboxStoreOutcome(std::string_view text) {
  if (text == "ask") return SandboxStoreOutcome{};
  if (text == "complete") return SandboxStoreOutcome{SandboxStoreOutcome::Kind::Complete};
  if (auto reason = ParsePurchaseFailureReason(text))
    return SandboxStoreOutcome{SandboxStoreOutcome::Kind::Fail, *reason};
  return std::nullopt;
}

std::string SandboxStoreOutcomeName(const SandboxStoreOutcome& outcome) {
  switch (outcome.kind) {
    case SandboxStoreOutcome::Kind::Ask:
      return "ask";
    case SandboxStoreOutcome::Kind::Complete:
      return "complete";
    case SandboxStoreOutcome::Kind::Fail:
      break;
  }
  return std::string(PurchaseFailureReasonName(outcome.reason));
}

std::optional<SandboxAdMode> ParseSandboxAdMode(std::string_view text) {
  for (const auto& [name, mode] : kAdModeNames)
    if (name == text) return mode;
  return std::nullopt;
}

std::string_view SandboxAdModeName(SandboxAdMode mode) {
  for (const auto& [name, each] : kAdModeNames)
    if (each == mode) return name;
  return "ask";
}

std::optional<std::string> ParseSandboxSettings(std::string_view toml,
                                                const std::filesystem::path& source,
                                                SandboxSettings& settings) {
  SandboxSettings read = settings;
  auto problem = ReadSettingsDocument(toml, source, [&](const toml::table& document) {
    const toml::table* table = nullptr;
    if (auto wrong = FindSettingsTable(document, kStoreSettingsTable, table)) return wrong;
    if (table)
      if (auto wrong = ReadStoreTable(*table, read.store)) return wrong;
    if (auto wrong = FindSettingsTable(document, kAdsSettingsTable, table)) return wrong;
    return table ? ReadAdsTable(*table, read.ads) : std::nullopt;
  });
  if (!problem) settings = std::move(read);
  return problem;
}

std::optional<std::string> LoadSandboxSettings(const std::filesystem::path& file,
                                               SandboxSettings& settings) {
  std::string text;
  if (auto problem = ReadSettingsText(file, text)) return problem;
  return ParseSandboxSettings(text, file, settings);
}

std::optional<std::string> ApplySandboxOverrides(const SandboxSettingsOverrides& overrides,
                                                 SandboxSettings& settings) {
  SandboxSettings changed = settings;
  if (overrides.storeOutcome) {
    auto outcome = ParseSandboxStoreOutcome(*overrides.storeOutcome);
    if (!outcome) {
      return fmt::format("--store-outcome must be one of {}, not \"{}\"", OutcomeChoices(),
                         *overrides.storeOutcome);
    }
    changed.store.outcome = *outcome;
  }
  for (auto [option, text, mode] :
       {std::tuple{"--ads-rewarded", &overrides.adsRewarded, &changed.ads.rewarded},
        std::tuple{"--ads-interstitial", &overrides.adsInterstitial, &changed.ads.interstitial}}) {
    if (!*text) continue;
    auto parsed = ParseSandboxAdMode(**text);
    if (!parsed)
      return fmt::format("{} must be one of {}, not \"{}\"", option, AdModeChoices(), **text);
    *mode = *parsed;
  }
  settings = std::move(changed);
  return std::nullopt;
}

}  // namespace tw::platform
