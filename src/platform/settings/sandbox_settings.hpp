// Settings of the desktop's sandbox store and ad SDK: how a purchase or an ad ends, and the
// stores' price texts. Read from the [store] and [ads] tables of the TOML settings file, then
// overridden from the command line.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/purchase_failure_reason.hpp"

namespace tw::platform {

inline constexpr std::string_view kStoreSettingsTable = "store";
inline constexpr std::string_view kAdsSettingsTable = "ads";

// How every sandbox purchase ends: the player decides in a dialog, it completes at once, or it
// fails at once with one reason.
struct SandboxStoreOutcome {
  enum class Kind { Ask, Complete, Fail };
  Kind kind = Kind::Ask;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // Fail only

  bool operator==(const SandboxStoreOutcome&) const = default;
};

// "ask", "complete", or a failure reason's exact name; none for any other text.
std::optional<SandboxStoreOutcome> ParseSandboxStoreOutcome(std::string_view text);
std::string SandboxStoreOutcomeName(const SandboxStoreOutcome& outcome);

// How every sandbox ad of one kind goes: a countdown overlay the player can close, the outcome at
// once, the configured failure, or no ad to be had.
enum class SandboxAdMode { Ask, Reward, Fail, Unavailable };

// "ask", "reward", "fail" or "unavailable" (exact case); none for any other text.
std::optional<SandboxAdMode> ParseSandboxAdMode(std::string_view text);
std::string_view SandboxAdModeName(SandboxAdMode mode);

struct SandboxStoreSettings {
  SandboxStoreOutcome outcome;
  // The price text a player sees, by store product id ([store.prices]); a product without one
  // shows its base price (MakePriceText).
  std::map<std::string, std::string, std::less<>> prices;

  bool operator==(const SandboxStoreSettings&) const = default;
};

struct SandboxAdsSettings {
  SandboxAdMode rewarded = SandboxAdMode::Ask;
  SandboxAdMode interstitial = SandboxAdMode::Ask;

  bool operator==(const SandboxAdsSettings&) const = default;
};

struct SandboxSettings {
  SandboxStoreSettings store;
  SandboxAdsSettings ads;

  bool operator==(const SandboxSettings&) const = default;
};

// What the command line may set (--store-outcome, --ads-rewarded, --ads-interstitial); an absent
// value leaves the setting as it is.
struct SandboxSettingsOverrides {
  std::optional<std::string> storeOutcome;
  std::optional<std::string> adsRewarded;
  std::optional<std::string> adsInterstitial;
};

// Each returns an error text naming the file, the qualified key (store.outcome,
// store.prices.gems_small, ads.rewarded…) or the option that is wrong, and leaves `settings`
// unchanged on error.
//
// Reads the [store] and [ads] tables of a TOML file (other tables belong to other services);
// keys they leave out keep their values, unknown keys and wrong types are errors.
[[nodiscard]] std::optional<std::string> LoadSandboxSettings(const std::filesystem::path& file,
                                                             SandboxSettings& settings);
// The same for TOML text; `source` names it in messages.
[[nodiscard]] std::optional<std::string> ParseSandboxSettings(std::string_view toml,
                                                              const std::filesystem::path& source,
                                                              SandboxSettings& settings);
[[nodiscard]] std::optional<std::string> ApplySandboxOverrides(
    const SandboxSettingsOverrides& overrides, SandboxSettings& settings);

}  // namespace tw::platform
