// The sandbox store's and ad SDK's settings: the [store] and [ads] tables, the command line over
// them, and every bad value as an error naming its qualified key, with the settings untouched.
#include "platform/settings/sandbox_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_dir.hpp"

namespace tw::platform {
namespace {

TEST(SandboxSettings, DefaultsAskForEverything) {
  SandboxSettings settings;
  EXPECT_EQ(settings.store.outcome.kind, SandboxStoreOutcome::Kind::Ask);
  EXPECT_TRUE(settings.store.prices.empty());
  EXPECT_EQ(settings.ads.rewarded, SandboxAdMode::Ask);
  EXPECT_EQ(settings.ads.interstitial, SandboxAdMode::Ask);
}

TEST(SandboxSettings, ReadsBothTablesAndIgnoresTheOthers) {
  testing::ScratchDir dir;
  auto file = dir.Write("settings.toml", R"(
[services]
database = "embedded"

[store]
outcome = "PaymentDeclined"

[store.prices]
gems_small = "0,99 €"
"gems.large" = "19,99 €"

[ads]
rewarded = "reward"
interstitial = "unavailable"
)");
  SandboxSettings settings;
  ASSERT_EQ(LoadSandboxSettings(file, settings), std::nullopt);
  EXPECT_EQ(settings.store.outcome, (SandboxStoreOutcome{SandboxStoreOutcome::Kind::Fail,
                                                         PurchaseFailureReason::PaymentDeclined}));
  EXPECT_EQ(settings.store.prices,
            (decltype(settings.store.prices){{"gems_small", "0,99 €"}, {"gems.large", "19,99 €"}}));
  EXPECT_EQ(settings.ads.rewarded, SandboxAdMode::Reward);
  EXPECT_EQ(settings.ads.interstitial, SandboxAdMode::Unavailable);
}

TEST(SandboxSettings, EveryOutcomeNameIsTakenExactly) {
  std::vector<std::string> names{"ask", "complete"};
  for (PurchaseFailureReason reason : kPurchaseFailureReasons)
    names.emplace_back(PurchaseFailureReasonName(reason));
  for (const std::string& name : names) {
    SandboxSettings settings;
    ASSERT_EQ(ParseSandboxSettings("[store]\noutcome = \"" + name + "\"\n", "s.toml", settings),
              std::nullopt)
        << name;
    EXPECT_EQ(SandboxStoreOutcomeName(settings.store.outcome), name);
  }
  for (const char* mode : {"ask", "reward", "fail", "unavailable"}) {
    SandboxSettings settings;
    ASSERT_EQ(ParseSandboxSettings(std::string("[ads]\ninterstitial = \"") + mode + "\"\n",
                                   "s.toml", settings),
              std::nullopt);
    EXPECT_EQ(SandboxAdModeName(settings.ads.interstitial), mode);
  }
}

TEST(SandboxSettings, KeysLeftOutKeepTheirValues) {
  SandboxSettings settings;
  settings.ads.rewarded = SandboxAdMode::Fail;
  settings.store.prices["a"] = "1";
  ASSERT_EQ(ParseSandboxSettings("[ads]\ninterstitial = \"reward\"\n[store]\n", "s.toml", settings),
            std::nullopt);
  EXPECT_EQ(settings.ads.rewarded, SandboxAdMode::Fail);
  EXPECT_EQ(settings.ads.interstitial, SandboxAdMode::Reward);
  EXPECT_EQ(settings.store.prices.at("a"), "1");
}

struct BadSandboxFileCase {
  std::string name;
  std::string toml;
  std::string wrong;  // the fragment the error must hold: the qualified key, mostly
};

class SandboxSettingsBadFile : public ::testing::TestWithParam<BadSandboxFileCase> {};

TEST_P(SandboxSettingsBadFile, IsAnErrorNamingTheFileAndTheKeyAndChangesNothing) {
  const auto& c = GetParam();
  SandboxSettings settings;
  settings.store.prices["kept"] = "1 €";
  const SandboxSettings before = settings;
  auto error = ParseSandboxSettings(c.toml, "/home/p/settings.toml", settings);
  ASSERT_TRUE(error) << c.name;
  EXPECT_NE(error->find("Settings file \"/home/p/settings.toml\""), std::string::npos) << *error;
  EXPECT_NE(error->find(c.wrong), std::string::npos) << *error;
  EXPECT_EQ(settings, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SandboxSettingsBadFile,
    ::testing::Values(
        BadSandboxFileCase{"reason_in_lower_case", "[store]\noutcome = \"usercancelled\"\n",
                           "store.outcome must be one of \"ask\", \"complete\", "
                           "\"PurchasingUnavailable\""},
        BadSandboxFileCase{"unknown_outcome", "[store]\noutcome = \"maybe\"\n",
                           "store.outcome must be one of"},
        BadSandboxFileCase{"outcome_not_text", "[store]\noutcome = 1\n",
                           "store.outcome must be text, not an integer"},
        BadSandboxFileCase{"unknown_store_key", "[store]\nproducts = [\"a\"]\n",
                           "store.products is not a known setting"},
        BadSandboxFileCase{"price_not_text", "[store.prices]\ngems_small = 0.99\n",
                           "store.prices.gems_small must be text, not a number"},
        BadSandboxFileCase{"price_empty", "[store.prices]\ngems_small = \"\"\n",
                           "store.prices.gems_small must not be empty"},
        BadSandboxFileCase{"prices_not_a_table", "[store]\nprices = \"0.99\"\n",
                           "store.prices must be a table"},
        BadSandboxFileCase{"store_not_a_table", "store = \"sandbox\"\n",
                           "store must be a table, not text"},
        BadSandboxFileCase{"ads_not_a_table", "ads = [1]\n", "ads must be a table, not an array"},
        BadSandboxFileCase{"rewarded_unknown", "[ads]\nrewarded = \"Reward\"\n",
                           "ads.rewarded must be one of \"ask\", \"reward\", \"fail\", "
                           "\"unavailable\", not \"Reward\""},
        BadSandboxFileCase{"interstitial_not_text", "[ads]\ninterstitial = true\n",
                           "ads.interstitial must be text, not a boolean"},
        BadSandboxFileCase{"unknown_ads_key", "[ads]\nbanner = \"ask\"\n",
                           "ads.banner is not a known setting"},
        // A good table before a bad one changes nothing either.
        BadSandboxFileCase{"good_store_bad_ads",
                           "[store]\noutcome = \"complete\"\n[ads]\nrewarded = \"never\"\n",
                           "ads.rewarded"},
        BadSandboxFileCase{"not_toml", "[store\noutcome = \"ask\"\n", "line 1"}),
    [](const auto& param) { return param.param.name; });

TEST(SandboxSettings, AFileThatCannotBeReadIsAnErrorNamingIt) {
  testing::ScratchDir dir;
  SandboxSettings settings;
  auto missing = LoadSandboxSettings(dir.path() / "none.toml", settings);
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("none.toml\" cannot be read"), std::string::npos) << *missing;
  auto folder = LoadSandboxSettings(dir.path(), settings);
  ASSERT_TRUE(folder);
  EXPECT_NE(folder->find("cannot be read"), std::string::npos) << *folder;
}

TEST(SandboxSettings, TheCommandLineWinsAndABadValueNamesItsOption) {
  SandboxSettings settings;
  ASSERT_EQ(ApplySandboxOverrides({"SignatureInvalid", "unavailable", "fail"}, settings),
            std::nullopt);
  EXPECT_EQ(settings.store.outcome, (SandboxStoreOutcome{SandboxStoreOutcome::Kind::Fail,
                                                         PurchaseFailureReason::SignatureInvalid}));
  EXPECT_EQ(settings.ads.rewarded, SandboxAdMode::Unavailable);
  EXPECT_EQ(settings.ads.interstitial, SandboxAdMode::Fail);
  const SandboxSettings before = settings;
  struct Case {
    SandboxSettingsOverrides overrides;
    const char* option;
  };
  for (const Case& c : {Case{{"signatureinvalid", {}, {}}, "--store-outcome"},
                        Case{{"complete", "REWARD", {}}, "--ads-rewarded"},
                        Case{{{}, "reward", ""}, "--ads-interstitial"}}) {
    auto error = ApplySandboxOverrides(c.overrides, settings);
    ASSERT_TRUE(error) << c.option;
    EXPECT_EQ(error->rfind(c.option, 0), 0u) << *error;
    EXPECT_EQ(settings, before);
  }
}

}  // namespace
}  // namespace tw::platform
