// The mediation ad extension over a recording SDK and over the sandbox: its start-up calls, one
// callback per outcome, a second show silencing the first, the interstitial that is not ready,
// and Dispose letting go of every SDK event.
#include "common/ads/mediation_ads_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "platform/ads/sandbox_ad_sdk.hpp"
#include "support/scratch_dir.hpp"

namespace tw::common {
namespace {

// An SDK that records the calls made to it; the test raises its events by hand.
class RecordingAdSdk : public platform::AdSdk {
 public:
  // Calls are kept as text, name first and then the argument, so a test can compare the whole list
  // in order or look at the last entry. The view is copied into a string because it need not
  // outlive the call.
  void SetUserId(std::string_view id) override { calls.push_back("SetUserId " + std::string(id)); }
  void Init(std::string_view key) override { calls.push_back("Init " + std::string(key)); }
  void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
  void SetAdaptersDebug(bool on) override {
    calls.push_back(on ? "SetAdaptersDebug true" : "SetAdaptersDebug false");
  }
  void OnApplicationPause(bool paused) override {
    calls.push_back(paused ? "Pause true" : "Pause false");
  }
  // Video availability is fixed; of the two ad kinds only the interstitial has a readiness that
  // tests can switch.
  bool IsRewardedVideoAvailable() const override { return true; }
  void ShowRewardedVideo(std::string_view placement) override {
    calls.push_back("ShowRewardedVideo " + std::string(placement));
  }
  bool IsInterstitialReady() const override { return interstitialReady; }
  // Readiness after a load is whatever readyOnLoad says, so a test can play both a load that
  // succeeds at once and one that leaves nothing to show.
  void LoadInterstitial() override {
    calls.push_back("LoadInterstitial");
    interstitialReady = readyOnLoad;
  }
  // Leaves interstitialReady as it is, so one load is enough for several shows in a row.
  void ShowInterstitial(std::string_view placement) override {
    calls.push_back("ShowInterstitial " + std::string(placement));
  }
  void LoadBanner(std::string_view placement, platform::BannerPosition position) override {
    calls.push_back("LoadBanner " + std::string(placement) +
                    (position == platform::BannerPosition::Top ? " top" : " bottom"));
  }

  // How many handlers are on the SDK's events, all together.
  size_t Handlers() const {
    // Sums all nine events, so a zero proves that no handler is left on any of them.
    return onRewardedVideoRewarded.HandlerCount() + onRewardedVideoShowFailed.HandlerCount() +
           onRewardedVideoOpened.HandlerCount() + onRewardedVideoClosed.HandlerCount() +
           onInterstitialReady.HandlerCount() + onInterstitialLoadFailed.HandlerCount() +
           onInterstitialShowFailed.HandlerCount() + onInterstitialOpened.HandlerCount() +
           onInterstitialClosed.HandlerCount();
  }

  std::vector<std::string> calls;
  bool interstitialReady = false;
  bool readyOnLoad = false;
};

// Holds a world with one manager in it. Make sets both up, and the callbacks from Done and Failed
// write into outcomes, where the order and number of calls can be compared.
class MediationAdsManagerTest : public ::testing::Test {
 protected:
  // Set before any manager exists, so whatever start-up stores lands in this test's own directory.
  void SetUp() override { engine::Application::SetPersistentDataPath(dataDir.path()); }
  // The SDK has to be installed before Initialize, which makes its start-up calls on it. Ownership
  // passes to Install; sdk only borrows the object and stays null when withSdk is false.
  MediationAdsManager& Make(bool withSdk = true) {
    if (withSdk)
      sdk = &static_cast<RecordingAdSdk&>(
          platform::AdSdk::Install(world, std::make_unique<RecordingAdSdk>()));
    manager = &world.CreateObject("Ads").AddComponent<MediationAdsManager>();
    // Set before Initialize, which hands the key on to the SDK's Init.
    manager->AppKey = "app-key";
    bool completed = false;
    // The callback writes to a local by reference, which is sound only because Initialize reports
    // before it returns; the check right after it insists on that.
    manager->Initialize([&] { completed = true; }, [](const std::string&) { FAIL(); });
    EXPECT_TRUE(completed);
    return *manager;
  }
  // Callbacks that record what they were called with.
  MediationAdsManager::RewardedCallback Done(const std::string& name) {
    // The name is captured by value, as the manager keeps the callback after this call has
    // returned.
    return [this, name] { outcomes.push_back(name + " done"); };
  }
  MediationAdsManager::FailedCallback Failed(const std::string& name) {
    return [this, name](const std::string& reason) {
      outcomes.push_back(name + " failed: " + reason);
    };
  }

  // Declared before the world, so the directory is removed only after the world has been
  // destroyed.
  platform::testing::ScratchDir dataDir;
  engine::World world;
  engine::log::Capture log;
  RecordingAdSdk* sdk = nullptr;
  MediationAdsManager* manager = nullptr;
  std::vector<std::string> outcomes;
};

TEST_F(MediationAdsManagerTest, InitializeStartsTheSdkAndListensToOpenedAndClosed) {
  Make();
  // The whole list is compared, so the order counts too: the user id comes before Init, and the
  // two checks of the integration come after it.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{
                            "SetUserId " + engine::Application::DeviceIdentifier(), "Init app-key",
                            "ValidateIntegration", "SetAdaptersDebug true"}));
  // These two handlers belong to the manager itself and are there before any video is shown.
  EXPECT_EQ(sdk->onRewardedVideoOpened.HandlerCount(), 1u);
  EXPECT_EQ(sdk->onRewardedVideoClosed.HandlerCount(), 1u);
  EXPECT_TRUE(log.Contains(engine::log::Level::Info,
                           "Ad SDK initialized: tw::common::MediationAdsManager"));
  // The pause event belongs to the application, and the manager passes it on to the SDK.
  engine::Application::OnPause().Invoke(true);
  EXPECT_EQ(sdk->calls.back(), "Pause true");
}

TEST_F(MediationAdsManagerTest, ARewardCallsOnRewardedOnceAndLetsGo) {
  Make();
  manager->ShowRewardedVideo("DefaultPlacement", Done("first"), Failed("first"));
  EXPECT_EQ(sdk->calls.back(), "ShowRewardedVideo DefaultPlacement");
  sdk->onRewardedVideoOpened.Invoke();
  sdk->onRewardedVideoRewarded.Invoke({"DefaultPlacement", "Reward", 1});
  // A second reward and a late failure follow the first reward. The adapter has already left the
  // events, so neither reaches a callback.
  sdk->onRewardedVideoRewarded.Invoke({"DefaultPlacement", "Reward", 1});
  sdk->onRewardedVideoShowFailed.Invoke({1, "late"});
  sdk->onRewardedVideoClosed.Invoke();
  EXPECT_EQ(outcomes, std::vector<std::string>{"first done"});
  EXPECT_FALSE(manager->_videoEventAdapterCache->eventsRegistered());
  // The count of 1 shows that the repeated reward was not even logged by the adapter.
  EXPECT_EQ(log.Count(engine::log::Level::Info,
                      "Video reward succeeded: DefaultPlacement MediationVideoRewardEventAdapter"),
            1);
}

TEST_F(MediationAdsManagerTest, AFailureCallsOnFailedOnceWithTheDescription) {
  Make();
  manager->ShowRewardedVideo("rewarded_1", Done("v"), Failed("v"));
  sdk->onRewardedVideoShowFailed.Invoke({2, "no video available"});
  // A reward after the failure changes nothing: the first outcome settles the show.
  sdk->onRewardedVideoRewarded.Invoke({"rewarded_1", "Reward", 1});
  EXPECT_EQ(outcomes, std::vector<std::string>{"v failed: no video available"});
  EXPECT_TRUE(log.Contains(engine::log::Level::Info,
                           "Video reward failed: no video available "
                           "MediationVideoRewardEventAdapter"));
}

TEST_F(MediationAdsManagerTest, AVideoClosedWithoutARewardCallsNeither) {
  Make();
  manager->ShowRewardedVideo("rewarded_1", Done("v"), Failed("v"));
  sdk->onRewardedVideoOpened.Invoke();
  sdk->onRewardedVideoClosed.Invoke();
  EXPECT_TRUE(outcomes.empty());
  // Closing is not an outcome, so the adapter stays on the events until a reward, a failure, the
  // next show or Dispose.
  EXPECT_TRUE(manager->_videoEventAdapterCache->eventsRegistered());
}

TEST_F(MediationAdsManagerTest, TwoShowsInARowWithoutAnOutcomeLeaveOnlyTheSecondsCallbacks) {
  Make();
  manager->ShowRewardedVideo("rewarded_1", Done("first"), Failed("first"));
  // Keeps hold of the first adapter, because the next show puts a new one in the cache.
  auto first = manager->_videoEventAdapterCache;
  manager->ShowRewardedVideo("rewarded_1", Done("second"), Failed("second"));
  EXPECT_FALSE(first->eventsRegistered());
  // One reward while two shows are open: only the second may answer, since the first was taken off
  // the events when the second began.
  sdk->onRewardedVideoRewarded.Invoke({"rewarded_1", "Reward", 1});
  EXPECT_EQ(outcomes, std::vector<std::string>{"second done"});
  manager->ShowRewardedVideo("rewarded_1", Done("third"), Failed("third"));
  sdk->onRewardedVideoShowFailed.Invoke({1, "broken"});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"second done", "third failed: broken"}));
}

TEST_F(MediationAdsManagerTest, TheNextShowMayStartFromAnOutcome) {
  Make();
  // Starts the next show from inside the first one's callback, while the reward event is still
  // being raised. The first adapter has to be finished with by then, and the new one must not be
  // caught up in that cleanup.
  manager->ShowRewardedVideo(
      "rewarded_1",
      [this] {
        outcomes.push_back("first done");
        manager->ShowRewardedVideo("rewarded_1", Done("second"), Failed("second"));
      },
      Failed("first"));
  sdk->onRewardedVideoRewarded.Invoke({"rewarded_1", "Reward", 1});
  // The second show's handler was added during the raise, yet it must not receive the reward that
  // is still being delivered.
  EXPECT_EQ(outcomes, std::vector<std::string>{"first done"});
  sdk->onRewardedVideoRewarded.Invoke({"rewarded_1", "Reward", 1});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first done", "second done"}));
}

TEST_F(MediationAdsManagerTest, AnInterstitialThatIsNotReadyIsAskedForAndFailsAtOnce) {
  Make();
  // Asks the SDK for a load and returns the readiness found afterwards: false here, true in the
  // next test where readyOnLoad is set.
  EXPECT_FALSE(manager->PrepareInterstitial());
  EXPECT_EQ(sdk->calls.back(), "LoadInterstitial");
  manager->ShowInterstitial("level_end", Done("i"), Failed("i"));
  // The last call is still a load, so no ShowInterstitial reached the SDK; the failure came from
  // the manager within the call.
  EXPECT_EQ(sdk->calls.back(), "LoadInterstitial");
  EXPECT_EQ(outcomes, std::vector<std::string>{"i failed: Interstitial ad is not ready yet."});
  EXPECT_EQ(manager->_interstitialEventAdapterCache, nullptr);
}

TEST_F(MediationAdsManagerTest, AReadyInterstitialEndsInOneCloseOrOneFailure) {
  Make();
  sdk->readyOnLoad = true;
  EXPECT_TRUE(manager->PrepareInterstitial());
  manager->ShowInterstitial("level_end", Done("a"), Failed("a"));
  EXPECT_EQ(sdk->calls.back(), "ShowInterstitial level_end");
  sdk->onInterstitialClosed.Invoke();
  // The second close finds no handler, so "a done" appears once.
  sdk->onInterstitialClosed.Invoke();
  manager->ShowInterstitial("level_end", Done("b"), Failed("b"));
  // While a show is pending, a failed load ends it just as a failed show does; the show failure
  // after it comes too late to count.
  sdk->onInterstitialLoadFailed.Invoke({3, "no fill"});
  sdk->onInterstitialShowFailed.Invoke({3, "late"});
  manager->ShowInterstitial("level_end", Done("c"), Failed("c"));
  sdk->onInterstitialShowFailed.Invoke({4, "shown elsewhere"});
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{"a done", "b failed: no fill", "c failed: shown elsewhere"}));
  EXPECT_TRUE(log.Contains(engine::log::Level::Info,
                           "Interstitial ad closed. MediationInterstitialEventAdapter"));
  EXPECT_TRUE(log.Contains(engine::log::Level::Info,
                           "Interstitial failed: no fill MediationInterstitialEventAdapter"));
}

TEST_F(MediationAdsManagerTest, DisposeAndDestructionLetGoOfEverySdkEvent) {
  Make();
  sdk->readyOnLoad = true;
  manager->ShowRewardedVideo("rewarded_1", Done("v"), Failed("v"));
  manager->ShowInterstitial("level_end", Done("i"), Failed("i"));
  // Two handlers are the manager's own on opened and closed; the others come from the adapters of
  // the two pending shows.
  EXPECT_EQ(sdk->Handlers(), 2u + 4u + 3u);
  manager->Dispose();
  EXPECT_EQ(sdk->Handlers(), 0u);
  // Both shows were still pending at Dispose, and raising their events now must call nothing.
  sdk->onRewardedVideoRewarded.Invoke({"rewarded_1", "Reward", 1});
  sdk->onInterstitialClosed.Invoke();
  EXPECT_TRUE(outcomes.empty());
  engine::Application::OnPause().Invoke(true);
  // Dispose drops the pause handler too, so the last recorded call is not a pause.
  EXPECT_NE(sdk->calls.back(), "Pause true");

  // The manager can be initialized again after Dispose. This round skips Dispose, so that
  // destroying the object alone has to take the handlers off.
  manager->Initialize([] {}, [](const std::string&) {});
  manager->ShowRewardedVideo("rewarded_1", Done("v"), Failed("v"));
  world.Destroy(manager->object());
  // The handlers are counted after a step, by which time the destroyed manager must have let go.
  world.Step();
  EXPECT_EQ(sdk->Handlers(), 0u);
}

TEST_F(MediationAdsManagerTest, WithoutAnSdkEveryShowFailsWithTheReason) {
  // Make still expects Initialize to complete, so a missing SDK does not hold up start-up.
  Make(/*withSdk=*/false);
  EXPECT_FALSE(manager->IsRewardedVideoAvailable());
  EXPECT_FALSE(manager->PrepareInterstitial());
  manager->ShowRewardedVideo("rewarded_1", Done("v"), Failed("v"));
  manager->ShowInterstitial("level_end", Done("i"), Failed("i"));
  // A banner has no callbacks, so without an SDK the call leaves no trace in outcomes.
  manager->ShowBanner("banner", platform::BannerPosition::Bottom);
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{std::string("v failed: ") + MediationAdsManager::kNoSdk,
                                      std::string("i failed: ") + MediationAdsManager::kNoSdk}));
}

TEST_F(MediationAdsManagerTest, BannersAreAskedOfTheSdk) {
  Make();
  manager->ShowBanner("banner_main", platform::BannerPosition::Top);
  EXPECT_EQ(sdk->calls.back(), "LoadBanner banner_main top");
}

TEST_F(MediationAdsManagerTest, OverTheSandboxAWatchedVideoGivesOneReward) {
  // Half-second frames make the ten steps below cover 5 seconds, enough for the sandbox video to
  // run through and give its reward.
  world.time().SetFixedFrameTime(0.5f);
  platform::AdSdk::Install(
      world, std::make_unique<platform::SandboxAdSdk>(world, platform::SandboxAdsSettings{}));
  manager = &world.CreateObject("Ads").AddComponent<MediationAdsManager>();
  manager->Initialize([] {}, [](const std::string&) {});
  manager->ShowRewardedVideo("DefaultPlacement", Done("v"), Failed("v"));
  for (int frame = 0; frame < 10; ++frame) world.Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"v done"});
  // Closed early, the next video calls nothing; and a failure reaches the caller as text.
  manager->ShowRewardedVideo("DefaultPlacement", Done("w"), Failed("w"));
  // The overlay is there as soon as the show returns, before any step. The cast relies on the
  // sandbox installed above.
  ASSERT_NE(static_cast<platform::SandboxAdSdk*>(platform::AdSdk::Of(world))->overlay(), nullptr);
  // Closed before a single frame has passed, so the video cannot have been watched; ten more
  // frames must bring no second outcome.
  static_cast<platform::SandboxAdSdk*>(platform::AdSdk::Of(world))->overlay()->Close();
  for (int frame = 0; frame < 10; ++frame) world.Step();
  EXPECT_EQ(outcomes, std::vector<std::string>{"v done"});
}

}  // namespace
}  // namespace tw::common
