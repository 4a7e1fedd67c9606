// The sandbox ad SDK: the overlay's countdown frame by frame, the reward at its end, Close
// before it, and the settings that reward at once, fail or have no ad; interstitials likewise.
#include "platform/ads/sandbox_ad_sdk.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/world.hpp"

namespace tw::platform {
namespace {

// Records what an SDK reports as lines of text, so that a test can compare both the events and
// their order in one vector. A test calls Install first, since sdk is null until then; a test that
// installs several SDKs in turn clears the lines between them, because the list is shared.
class SandboxAdSdkTest : public ::testing::Test {
 protected:
  // Every event of the SDK as a line: "opened", "rewarded DefaultPlacement Reward 1", …
  SandboxAdSdk& Install(SandboxAdsSettings settings = {}) {
    // The unique_ptr passes to Install, so the fixture keeps only a plain pointer. It is replaced
    // on each call, and the handlers below are added to the new SDK.
    sdk = &static_cast<SandboxAdSdk&>(
        AdSdk::Install(world, std::make_unique<SandboxAdSdk>(world, settings)));
    sdk->onRewardedVideoOpened.Add([this] { events.push_back("opened"); });
    sdk->onRewardedVideoClosed.Add([this] { events.push_back("closed"); });
    sdk->onRewardedVideoRewarded.Add([this](const AdPlacementInfo& info) {
      events.push_back(
          fmt::format("rewarded {} {} {}", info.placementName, info.rewardName, info.rewardAmount));
    });
    sdk->onRewardedVideoShowFailed.Add(
        [this](const AdError& error) { events.push_back("show failed: " + error.description); });
    sdk->onInterstitialReady.Add([this] { events.push_back("interstitial ready"); });
    sdk->onInterstitialLoadFailed.Add([this](const AdError& error) {
      events.push_back("interstitial load failed: " + error.description);
    });
    sdk->onInterstitialShowFailed.Add([this](const AdError& error) {
      events.push_back("interstitial show failed: " + error.description);
    });
    sdk->onInterstitialOpened.Add([this] { events.push_back("interstitial opened"); });
    sdk->onInterstitialClosed.Add([this] { events.push_back("interstitial closed"); });
    return *sdk;
  }
  std::string OverlayText() const {
    // The overlay is fetched anew on each call, because it is null once a video has ended.
    // "(none)" stands for a missing overlay and a missing label alike.
    SandboxAdOverlay* overlay = sdk->overlay();
    return overlay && overlay->label() ? overlay->label()->text() : "(none)";
  }

  engine::World world;
  SandboxAdSdk* sdk = nullptr;
  std::vector<std::string> events;
};

TEST(SandboxAdOverlayTest, TheCountGrowsOneNumberASecond) {
  EXPECT_EQ(SandboxAdOverlay::CountdownText(0), "Sandbox video 3\u2026");
  // Only whole seconds count: 0.99 still shows the first number and 1 adds the second.
  EXPECT_EQ(SandboxAdOverlay::CountdownText(0.99), "Sandbox video 3\u2026");
  EXPECT_EQ(SandboxAdOverlay::CountdownText(1), "Sandbox video 3\u20262\u2026");
  EXPECT_EQ(SandboxAdOverlay::CountdownText(2), "Sandbox video 3\u20262\u20261");
  EXPECT_EQ(SandboxAdOverlay::CountdownText(2.99), "Sandbox video 3\u20262\u20261");
}

TEST_F(SandboxAdSdkTest, TheOverlayCountsDownFrameByFrameThenRewards) {
  // A quarter of a second is exact in binary, so the twelve frames add up to exactly 3 seconds and
  // the changes fall on whole frames.
  world.time().SetFixedFrameTime(0.25f);
  Install();
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
  sdk->ShowRewardedVideo("DefaultPlacement");
  EXPECT_EQ(events, std::vector<std::string>{"opened"});
  EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
  std::vector<std::string> texts{OverlayText()};
  for (int frame = 0; frame < 12; ++frame) {
    world.Step();
    texts.push_back(OverlayText());
  }
  const std::string three = "Sandbox video 3\u2026", two = three + "2\u2026", one = two + "1";
  // The first text is read before any frame. Elapsed times 0 to 0.75 show three, 1 to 1.75 two and
  // 2 to 2.75 one; the twelfth frame reaches 3 and the overlay is gone.
  EXPECT_EQ(texts, (std::vector<std::string>{three, three, three, three, two, two, two, two, one,
                                             one, one, one, "(none)"}));
  // The reward is reported before the close, so a close handler can already know whether it was
  // earned.
  EXPECT_EQ(events,
            (std::vector<std::string>{"opened", "rewarded DefaultPlacement Reward 1", "closed"}));
  EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
}

TEST_F(SandboxAdSdkTest, TheCountRunsOnTheUnscaledClockAndStandsStillWhilePaused) {
  world.time().SetFixedFrameTime(0.5f);
  world.time().SetTimeScale(0);  // a paused battle
  Install();
  sdk->ShowRewardedVideo("rewarded_1");
  world.Step();
  world.Step();
  // Two frames of 0.5 seconds reach 1.0 although the time scale is zero.
  EXPECT_EQ(OverlayText(), "Sandbox video 3\u20262\u2026");
  sdk->OnApplicationPause(true);
  for (int frame = 0; frame < 10; ++frame) world.Step();
  // Ten frames, 5 seconds in all, passed during the pause. Had they counted, the 3 second video
  // would be over.
  EXPECT_EQ(sdk->overlay()->elapsed(), 1.0);
  sdk->OnApplicationPause(false);
  // Four more frames add 2 seconds to the 1.0 kept from before the pause and so reach the end at
  // 3.
  for (int frame = 0; frame < 4; ++frame) world.Step();
  EXPECT_EQ(sdk->overlay(), nullptr);
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(SandboxAdSdkTest, CloseEndsTheVideoEarlyWithoutAReward) {
  Install();
  sdk->ShowRewardedVideo("DefaultPlacement");
  world.Step();
  ASSERT_TRUE(sdk->overlay() && sdk->overlay()->closeButton());
  // The Ref turns false once its object is destroyed, so it can be tested after the overlay has
  // gone; a plain pointer could not.
  engine::Ref<engine::Object> overlay(&sdk->overlay()->object());
  sdk->overlay()->closeButton()->Click();
  // Both events are there straight after the click, before another frame runs.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
  // Further frames show that the countdown does not go on and add a late reward or a second close.
  for (int frame = 0; frame < 240; ++frame) world.Step();
  EXPECT_FALSE(overlay);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(SandboxAdSdkTest, RewardFailAndUnavailableEndAtOnceWithoutAnOverlay) {
  struct Case {
    SandboxAdMode mode;
    std::vector<std::string> events;
    // Fail still reports a video as available and fails only when it is shown, while Unavailable
    // says so beforehand.
    bool available;
  };
  const std::vector<Case> cases{
      {SandboxAdMode::Reward, {"opened", "rewarded rewarded_1 Reward 1", "closed"}, true},
      {SandboxAdMode::Fail,
       {"show failed: the sandbox's configured failure (ads.rewarded = \"fail\")"},
       true},
      {SandboxAdMode::Unavailable, {"show failed: no video available"}, false},
  };
  for (const Case& c : cases) {
    // Cleared because the SDK of the previous case wrote to the same list.
    events.clear();
    Install({c.mode, SandboxAdMode::Ask});
    EXPECT_EQ(sdk->IsRewardedVideoAvailable(), c.available);
    sdk->ShowRewardedVideo("rewarded_1");
    EXPECT_EQ(events, c.events) << SandboxAdModeName(c.mode);
    EXPECT_EQ(sdk->overlay(), nullptr);
  }
}

TEST_F(SandboxAdSdkTest, ASecondShowWhileOneIsOnScreenFails) {
  Install();
  sdk->ShowRewardedVideo("a");
  sdk->ShowRewardedVideo("b");
  // The refused call leaves the first video on screen and adds no "opened" or "closed" of its own.
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "show failed: an ad is already showing"}));
}

TEST_F(SandboxAdSdkTest, InterstitialsLoadThenShowTheOverlayAndClose) {
  world.time().SetFixedFrameTime(0.5f);
  Install();
  EXPECT_FALSE(sdk->IsInterstitialReady());
  // Showing before loading reports a failure and does not load anything by itself.
  sdk->ShowInterstitial("before_load");
  sdk->LoadInterstitial();
  EXPECT_TRUE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("level_end");
  // Showing uses up the loaded interstitial, so the next one needs another load.
  EXPECT_FALSE(sdk->IsInterstitialReady());
  EXPECT_EQ(OverlayText(), "Sandbox video 3\u2026");
  // Six frames of 0.5 seconds make up the 3 seconds. An interstitial ends with its close alone,
  // without a reward.
  for (int frame = 0; frame < 6; ++frame) world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{
                        "interstitial show failed: no interstitial is loaded; load one first",
                        "interstitial ready", "interstitial opened", "interstitial closed"}));
}

TEST_F(SandboxAdSdkTest, InterstitialSettingsFailOrHaveNone) {
  Install({SandboxAdMode::Ask, SandboxAdMode::Fail});
  // With Fail the load still succeeds; the error comes only at the show.
  sdk->LoadInterstitial();
  sdk->ShowInterstitial("level_end");
  EXPECT_EQ(events,
            (std::vector<std::string>{"interstitial ready",
                                      "interstitial show failed: the sandbox's configured failure "
                                      "(ads.interstitial = \"fail\")"}));
  events.clear();
  Install({SandboxAdMode::Ask, SandboxAdMode::Unavailable});
  sdk->LoadInterstitial();
  EXPECT_FALSE(sdk->IsInterstitialReady());
  sdk->ShowInterstitial("level_end");
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial load failed: no interstitial available "
                                              "(ads.interstitial = \"unavailable\")",
                                              "interstitial show failed: no video available"}));
  events.clear();
  // With Reward the interstitial opens and closes within the call, so no frame is stepped, and
  // still no reward is reported.
  Install({SandboxAdMode::Ask, SandboxAdMode::Reward});
  sdk->LoadInterstitial();
  sdk->ShowInterstitial("level_end");
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial ready", "interstitial opened",
                                              "interstitial closed"}));
}

TEST_F(SandboxAdSdkTest, AHandlerMayShowTheNextVideoFromTheClose) {
  Install({SandboxAdMode::Reward, SandboxAdMode::Ask});
  int shows = 0;
  sdk->onRewardedVideoClosed.Add([&] {
    // The first close shows another video and the second stops. The limit is needed because in
    // Reward mode a video closes inside its own show call, so an unconditional show would recurse
    // without end.
    if (++shows < 2) sdk->ShowRewardedVideo("again");
  });
  sdk->ShowRewardedVideo("first");
  // The second video opens from inside the first one's close event. The SDK must therefore count
  // the first as finished before it raises that event, or the nested show would fail with "an ad
  // is already showing".
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "rewarded first Reward 1", "closed",
                                              "opened", "rewarded again Reward 1", "closed"}));
}

TEST(AdSdkTest, AWorldWithoutAnSdkHasNone) {
  engine::World world;
  // Of only looks an SDK up and does not create one, so callers have to handle null.
  EXPECT_EQ(AdSdk::Of(world), nullptr);
}

}  // namespace
}  // namespace tw::platform
