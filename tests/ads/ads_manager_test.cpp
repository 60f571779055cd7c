// The game's ad service on the simulated SDKs: creation and the memory gate, one start-up per
// process, the rewarded video with its back-off and notice, and the revenue reports.
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "ads/load_times.h"

#include "ads/ads_manager.h"
#include "ads/remote_configuration_setting.h"
#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "support/engine_test.h"

namespace {

// A rewarded ad lasts 3 seconds, so 4 seconds see it closed. Its revenue of 0.0125 has to come out
// unchanged in both the analytics event and the attribution report.
const char* kSettings = R"({
  "mediation": {"network": "TestExchange", "initSeconds": 0.1,
                "rewarded": {"latency": 0, "length": 3, "revenue": 0.0125, "noFillCode": 204}},
  "second": {"initSeconds": 0.1,
             "adapters": [{"name": "MobileAds", "ready": true, "description": "Ready."}]}
})";

class AdsManagerTest : public EngineTest {
protected:
    // The batch-size test leaves its last counter value in a static, so each test starts from 1
    // again.
    void SetUp() override {
        EngineTest::SetUp();
        AdsSimulator::UseSettingsText(kSettings);
        Ads_Manager::ResetProcessState();
        RemoteConfigurationSetting::AppOnenAdCounter = 1;
    }
    void TearDown() override {
        Ads_Manager::ResetProcessState();
        EngineTest::TearDown();
    }
    // A scene with an ads object; the notice under it.
    Ads_Manager* Make(const std::string& scene = "Ads") {
        Ads_Manager* made = nullptr;
        World::Get().LoadSceneFrom(scene, [&](Scene& s) {
            GameObject* go = s.CreateObject("Ads");
            made = go->AddComponent<Ads_Manager>();
            made->MaxSdkKey = "test-key";
            made->LovinRewarded = "rewarded-unit";
            GameObject* notice = s.CreateObject("NoAdLoaded", go);
            notice->SetActive(false);
            made->NoAdLoaded = notice;
        });
        Frames(1);
        return made;
    }
};

TEST_F(AdsManagerTest, MemoryGateAndBannerSettingsAtCreation) {
    const char* noAds = "ZQ >> System Memory is less than or equal to 1024, Not Showing Ads";
    const char* ads = "ZQ >> System Memory is greater than 1024, Showing Ads";
    // 1024 still counts as too little and 1025 is the first size that gets ads. The check on the
    // other line makes sure that exactly one of the two verdicts is logged.
    for (auto [mb, status, line] :
         {std::tuple{1024, AdType::NoAds, noAds}, {1025, AdType::Ads, ads}, {512, AdType::NoAds, noAds}}) {
        World::Reset();  // the ads statics and the log record too
        Device::SetSystemMemorySize(mb);
        Make();
        EXPECT_EQ(Ads_Manager::adsStatus, status) << mb;
        EXPECT_EQ(LogCount(line), 1) << mb;
        EXPECT_EQ(LogCount(status == AdType::Ads ? noAds : ads), 0) << mb;
    }
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndLeavesTheFirstAlone) {
    // This manager survives the loading of the next scene, which is how the two come to meet.
    Ads_Manager* first = Make("First");
    // Set by hand to values that the disable step of a manager would change; they must still stand
    // after the second one has gone.
    Ads_Manager::smallBannerStatus = AdLoadingStatus::Loaded;
    Ads_Manager::isSmallBannerLoaded = true;
    // The second manager is gone after the next frame, so this pointer must not be followed.
    Ads_Manager* second = Make("Second");
    Frames(1);
    EXPECT_EQ(Ads_Manager::instance.get(), first);
    EXPECT_EQ(World::Get().FindObjectsOfType<Ads_Manager>().size(), 1u);
    (void)second;
    // Its disable step changed nothing the live manager uses.
    EXPECT_EQ(Ads_Manager::smallBannerStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded);
}

TEST_F(AdsManagerTest, AppOpenBatchSizeStaysInItsRange) {
    Ads_Manager* ads = Make();
    // The batch is held between 1 and 10: 0 and -4 become 1, 3 and 10 stay, 11 and 1 << 30 become
    // 10.
    for (auto [counter, batch] : {std::pair{0, 1}, {-4, 1}, {3, 3}, {10, 10}, {11, 10}, {1 << 30, 10}}) {
        RemoteConfigurationSetting::AppOnenAdCounter = counter;
        // Only the SDK start-up is limited to once per process; the batch size is worked out again
        // on each call.
        ads->InitializeMaxlovin();
        EXPECT_EQ(ads->TempCounte, batch) << counter;
    }
}

TEST_F(AdsManagerTest, SdkStartUpRunsOncePerProcessAndRevenueIsReportedOnce) {
    Ads_Manager* ads = Make();
    ads->InitializeMaxlovin();
    ads->InitializeMaxlovin();
    Seconds(0.5);
    EXPECT_EQ(LogCount("Initial Max AppLovin"), 1);
    EXPECT_EQ(LogCount("InitSuccess"), 1);
    EXPECT_EQ(LogCount("ZQ >> Admob:Initialized"), 1);
    // Follows from the ready "MobileAds" entry in the settings.
    EXPECT_TRUE(ads->isAdmobInitialized);
    ASSERT_TRUE(MediationSdk::IsRewardedAdReady("rewarded-unit"));

    int paid = 0;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([&paid] { ++paid; }));
    EXPECT_EQ(paid, 0);  // never inside the call
    Seconds(4);
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(Analytics::Events().size(), 1u);
    const AnalyticsEvent& e = Analytics::Events()[0];
    EXPECT_EQ(e.name, "ad_impression");
    std::vector<std::string> names;
    // Joins each name with its value so that one comparison covers the content and the order of
    // the parameters.
    for (auto& p : e.params) names.push_back(p.name + "=" + p.value);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform=AppLovin", "ad_source=TestExchange", "ad_unit_name=rewarded-unit",
                                        "ad_format=REWARDED", "value=0.0125", "currency=USD"}));
    ASSERT_EQ(Analytics::Reports().size(), 1u);
    const AttributionReport& r = Analytics::Reports()[0];
    EXPECT_EQ(r.network, "TestExchange");
    EXPECT_EQ(r.mediation, "3");
    EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
    EXPECT_EQ(r.extra, (std::vector<std::pair<std::string, std::string>>{{"ad_unit", "rewarded-unit"},
                                                                         {"ad_type", "REWARDED"}}));
}

TEST_F(AdsManagerTest, LoadFailuresBackOffUpToSixtyFourSeconds) {
    AdsSimulator::SetFill(AdFormat::Rewarded, std::nullopt, 0);
    Ads_Manager* ads = Make();
    ads->InitializeMaxlovin();
    // Recording starts right after the start-up call, so the first load is included and the seven
    // gaps match the seven failures.
    const std::vector<double> loads = RecordLoadTimes(AdFormat::Rewarded, 8);
    ASSERT_EQ(loads.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.05) << i;
    // The count goes on after the delay has reached its limit: the seventh failure would give 2 to
    // the power of 7, 128 seconds, but waits 64.
    EXPECT_EQ(ads->rewardedRetryAttempt, 7);
    EXPECT_EQ(LogCount("Rewarded ad failed to load with error code: NoFill"), 7);

    AdsSimulator::SetFill(AdFormat::Rewarded, std::nullopt, 1);
    // Longer than the 64-second delay, so the pending retry has run and its success has cleared
    // the count.
    Seconds(65);
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady("rewarded-unit"));
}

TEST_F(AdsManagerTest, NoticeShowsForOneSecondAndASecondRequestRestartsIt) {
    Device::SetReachability(NetworkReachability::NotReachable);
    Ads_Manager* ads = Make();
    int paid = 0;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([&paid] { ++paid; }));
    EXPECT_TRUE(ads->NoAdLoaded->activeSelf());
    // The second request comes at 0.6 seconds. At 1.2 the notice is still up although the first
    // request's second ended at 1.0, and at 1.7 it is gone, since the restarted second ended at
    // 1.6.
    Seconds(0.6);
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([&paid] { ++paid; }));
    Seconds(0.6);
    EXPECT_TRUE(ads->NoAdLoaded->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(ads->NoAdLoaded->activeSelf());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(LogCount("Reward AppLovin"), 0);
    EXPECT_EQ(MediationSdk::LoadRequests(AdFormat::Rewarded), 0);

    // The notice gone from the scene: the request still does nothing harmful.
    Destroy(ads->NoAdLoaded.get());
    Frames(1);
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([&paid] { ++paid; }));
    Seconds(1.5);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, OfflineAtTheReadyReportLeavesRewardedNotReadyForTheProcess) {
    Device::SetReachability(NetworkReachability::NotReachable);
    Ads_Manager* ads = Make();
    ads->InitializeMaxlovin();
    Seconds(0.5);
    EXPECT_EQ(LogCount("InitSuccess"), 1);
    // The SDK reports success even offline, but the formats are set up only if the network is
    // there at that moment.
    EXPECT_FALSE(ads->mediationFormatsSetUp());
    // Being online again does not bring the set-up back: the request finds the ad not loaded,
    // starts no load in 5 seconds and pays nothing.
    Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Log::ClearRecord();
    int paid = 0;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate([&paid] { ++paid; }));
    Seconds(5);
    EXPECT_EQ(LogCount("Reward AppLovin Not Loaded"), 1);
    EXPECT_EQ(MediationSdk::LoadRequests(AdFormat::Rewarded), 0);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, AdapterReportWithoutTheNetworksOwnLeavesItOff) {
    // Replaces the fixture's settings before the manager starts. One adapter is ready and one is
    // not, but neither is "MobileAds", so the network stays uninitialized and no consent is sent.
    AdsSimulator::UseSettingsText(R"({"second": {"initSeconds": 0.1, "adapters": [
        {"name": "OtherAdapter", "ready": true, "description": "Ready."},
        {"name": "ThirdAdapter", "ready": false, "description": "Timed out."}]}})");
    Ads_Manager* ads = Make();
    ads->InitializeMaxlovin();
    Seconds(0.5);
    EXPECT_EQ(LogCount("ZQ >> Adapter: OtherAdapter is initialized."), 1);
    EXPECT_EQ(LogCount("ZQ >> Adapter: Timed out. not ready.Name=ThirdAdapter"), 1);
    EXPECT_EQ(LogCount("ZQ >> Admob consent is send"), 0);
    EXPECT_FALSE(ads->isAdmobInitialized);
}

}  // namespace
