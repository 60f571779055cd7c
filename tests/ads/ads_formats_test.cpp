// The ad formats of the game's ad service on the simulated SDKs: interstitials of both networks,
// the banners and the medium rectangle, app-open ads at first open and on resume, and the panel
// components that show and hide ads while they are enabled.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "ads/load_times.h"

#include "ads/ads_manager.h"
#include "ads/banner_adz.h"
#include "ads/hide_banner.h"
#include "ads/medium_banner.h"
#include "ads/remote_configuration_setting.h"
#include "ads/rewarded_video_adz.h"
#include "ads/show_admob_interstitial_ad.h"
#include "ads/show_banner2.h"
#include "foundation/constants.h"
#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/analytics/analytics.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "support/engine_test.h"

namespace {

// Both networks start after 0.1 seconds, loads have no latency and a shown ad lasts 2 seconds, so
// the tests wait 0.5 seconds for start-up, a few frames for a load and 2.5 seconds for a close.
// The revenues of the second network come back in its paid lines as millionths: 0.0015 is logged
// as 1500 and 0.0025 as 2500.
const char* kSettings = R"({
  "mediation": {"network": "TestExchange", "initSeconds": 0.1,
                "banner": {"latency": 0, "refresh": 0, "noFillCode": 204},
                "mrec": {"latency": 0, "refresh": 0, "noFillCode": 204},
                "interstitial": {"latency": 0, "length": 2, "noFillCode": 204},
                "rewarded": {"latency": 0, "length": 2, "noFillCode": 204},
                "appopen": {"latency": 0, "length": 2, "noFillCode": 204}},
  "second": {"initSeconds": 0.1, "currency": "EUR",
             "adapters": [{"name": "MobileAds", "ready": true, "description": "Ready."}],
             "banner": {"latency": 0, "refresh": 0, "noFillCode": 3, "noFillMessage": "No fill.", "revenue": 0.0015},
             "interstitial": {"latency": 0, "length": 2, "noFillCode": 3, "noFillMessage": "No fill.", "revenue": 0.0025},
             "appopen": {"latency": 0, "length": 2, "noFillCode": 3, "noFillMessage": "No fill."}}
})";

// Make builds the scene without starting the SDKs, for tests that look at the time before start-up
// or record the very first load; MakeStarted also runs the start-up. LogCount takes a fragment of
// a line, so a shorter text also counts the longer lines that contain it.
class AdsFormatsTest : public EngineTest {
protected:
    // The manager keeps its status in statics that outlive a scene, hence the process reset. A
    // stored "InterInterval" of 1 would switch the interval check off, and some tests below raise
    // the app-open batch size, so both go back to their defaults here.
    void SetUp() override {
        EngineTest::SetUp();
        AdsSimulator::UseSettingsText(kSettings);
        Ads_Manager::ResetProcessState();
        Constants::DeletePref("InterInterval");
        RemoteConfigurationSetting::AppOnenAdCounter = 1;
    }
    void TearDown() override {
        Ads_Manager::ResetProcessState();
        EngineTest::TearDown();
    }
    // A scene with an ads object; `setup` sets its scene values before the SDKs start.
    Ads_Manager* Make(const std::function<void(Ads_Manager&)>& setup = {}) {
        Ads_Manager* made = nullptr;
        World::Get().LoadSceneFrom("Ads", [&](Scene& s) {
            GameObject* go = s.CreateObject("Ads");
            made = go->AddComponent<Ads_Manager>();
            made->MaxSdkKey = "test-key";
            made->LovinBanner = "banner-1";
            made->LovinBanner2 = "banner-2";
            made->LovinMRec = "mrec";
            made->LovinInterstitial = "inter";
            made->LovinRewarded = "rewarded";
            made->LovinAppOpen = "appopen";
            made->ADMOB_ID.ADMOB_BANNER_AD_ID = "second-banner";
            made->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID = "second-inter";
            made->ADMOB_ID.ADMOB_AppOpen_AD_ID = "second-appopen";
            // App-open ads of the second network unless a test asks otherwise: the mediation
            // one would take the screen at first open.
            made->isAdmobAppOpen = true;
            // Runs last, so a test can override each of the values above.
            if (setup) setup(*made);
        });
        Frames(1);
        return made;
    }
    // Half a second covers the 0.1 second start of both networks and the first loads, which have
    // no latency. When the device is online, the mediation interstitial is therefore ready on
    // return.
    Ads_Manager* MakeStarted(const std::function<void(Ads_Manager&)>& setup = {}) {
        Ads_Manager* ads = Make(setup);
        ads->InitializeMaxlovin();
        Seconds(0.5);
        return ads;
    }
    static void Offline(bool off) {
        Device::SetReachability(off ? NetworkReachability::NotReachable
                                    : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    static void Focus(bool on) { World::Get().BroadcastApplicationFocus(on); }
    static bool BannerUp(const std::string& unit) { return MediationSdk::BannerState(unit).visible; }
    static bool MRecUp() { return MediationSdk::MRecState("mrec").visible; }
};

// ---- interstitials ----

TEST_F(AdsFormatsTest, MediationInterstitialShowsReloadsAndRestartsTimeOnClose) {
    // Must come before the start-up: what counts is the network at the moment the SDK reports
    // ready. The request made offline writes no interstitial line and starts no load.
    Offline(true);
    Ads_Manager* ads = MakeStarted();
    ads->ShowInterstitial();
    EXPECT_EQ(LogCount("Inters AppLovin"), 0);
    EXPECT_EQ(MediationSdk::LoadRequests(AdFormat::Interstitial), 0);

    // Offline at the ready report: the interstitial was never set up, so it is not ready.
    Offline(false);
    ads->ShowInterstitial();
    EXPECT_EQ(LogCount("Inters AppLovin Not Loaded"), 1);
    EXPECT_EQ(MediationSdk::LoadRequests(AdFormat::Interstitial), 0);

    // The formats are set up once per process, so coming back online cannot repair the first half.
    // World, statics, simulator and log are all cleared to stand for a new process, and the
    // settings are handed over again after the simulator's reset.
    World::Reset();
    Ads_Manager::ResetProcessState();
    AdsSimulator::Reset();
    AdsSimulator::UseSettingsText(kSettings);
    Log::ClearRecord();
    ads = MakeStarted();
    ASSERT_TRUE(MediationSdk::IsInterstitialReady("inter"));
    // The baseline includes the load made at start-up, so the check after the close counts just
    // the replacement.
    const int loads = MediationSdk::LoadRequests(AdFormat::Interstitial);
    Time::timeScale = 0;  // a pause panel
    ads->ShowInterstitial();
    EXPECT_EQ(LogCount("Inters AppLovin Will Display"), 1);
    // The ad plays out its 2 seconds although timeScale is 0. Its close sets timeScale to 1
    // whatever it was before, sets the flag that makes the next resume skip its app-open ad, and
    // requests the next interstitial.
    Seconds(2.5);
    EXPECT_EQ(LogCount("Interstitial dismissed"), 1);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_EQ(MediationSdk::LoadRequests(AdFormat::Interstitial), loads + 1);
    EXPECT_TRUE(MediationSdk::IsInterstitialReady("inter"));
}

TEST_F(AdsFormatsTest, InterstitialLoadFailuresBackOffWithOneRetryPending) {
    // No fill from before the start-up, so the first load already fails and the back-off begins at
    // its first step.
    AdsSimulator::SetFill(AdFormat::Interstitial, AdNetwork::Mediation, 0);
    Ads_Manager* ads = Make();
    ads->InitializeMaxlovin();
    // Make is used without the half second of MakeStarted, because the recorder counts only
    // requests made after it is called and would miss the first one. The seven gaps add up to 190
    // seconds, which fits the recorder's limit of 12000 frames, or 200 seconds.
    const std::vector<double> loads = RecordLoadTimes(AdFormat::Interstitial, 8);
    ASSERT_EQ(loads.size(), 8u);
    // The delay doubles with each failure, 2 to the power of the attempt, and stops growing at the
    // sixth: the seventh failure waits 64 seconds again, not 128.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.1) << i;
    // Eight loads but seven failures: the recorder returns in the frame of the eighth request,
    // before its failure is reported.
    EXPECT_EQ(LogCount("Interstitial failed to load with error code: NoFill"), 7);

    // Show requests during a back-off each fail a load of their own; still one retry chain.
    for (int i = 0; i < 5; ++i) {
        ads->ShowInterstitial();
        Frames(3);
    }
    // With the delay at 64 seconds, one chain makes two requests in 130 seconds. If each of the
    // five shows had left a retry of its own, there would be about ten.
    const int before = MediationSdk::LoadRequests(AdFormat::Interstitial);
    Seconds(130);
    EXPECT_LE(MediationSdk::LoadRequests(AdFormat::Interstitial) - before, 2);

    AdsSimulator::SetFill(AdFormat::Interstitial, AdNetwork::Mediation, 1);
    // One second more than the longest delay, so the pending retry has run. Its success sets the
    // attempt count back to 0, and the next failure would start again at 2 seconds.
    Seconds(65);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_TRUE(MediationSdk::IsInterstitialReady("inter"));
}

TEST_F(AdsFormatsTest, RewardedInterstitialPaysOnceAtItsCloseAndNeverAfterADisplayFailure) {
    Ads_Manager* ads = MakeStarted();
    int paid = 0;
    const auto pay = [&paid] { ++paid; };

    // The ad that was to pay fails to display: the next close pays nothing.
    AdsSimulator::FailNextShow(AdFormat::Interstitial, AdNetwork::Mediation, -4205);
    ads->ShowInterstitial(Ads_Manager::RewardUserDelegate(pay));
    // The call arms the reward before the outcome is known. The display failure has to disarm it,
    // or the close of the unrelated interstitial below would pay for an ad nobody saw.
    EXPECT_TRUE(Ads_Manager::interReward);
    Frames(3);
    EXPECT_EQ(LogCount("Interstitial failed to display with error code: "), 1);
    EXPECT_FALSE(Ads_Manager::interReward);
    // Time for the replacement requested after the failure to load.
    Seconds(0.5);
    ASSERT_TRUE(MediationSdk::IsInterstitialReady("inter"));
    ads->ShowInterstitial();
    Seconds(2.5);
    EXPECT_EQ(LogCount("Interstitial dismissed"), 1);
    EXPECT_EQ(paid, 0);

    // Shown: paid once at the close; the next interstitial pays nothing more.
    Seconds(0.5);
    ads->ShowInterstitial(Ads_Manager::RewardUserDelegate(pay));
    // Payment belongs to the close, so nothing has been paid when the call returns.
    EXPECT_EQ(paid, 0);
    Seconds(2.5);
    EXPECT_EQ(LogCount("Give Reward On Inter Dismissed"), 1);
    EXPECT_EQ(paid, 1);
    Seconds(0.5);
    ads->ShowInterstitial();
    Seconds(2.5);
    // The three closes are the plain ad after the failure, the rewarded one and this plain one.
    // The ad that failed to display is not among them.
    EXPECT_EQ(LogCount("Interstitial dismissed"), 3);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsFormatsTest, InterstitialIntervalCheck) {
    Ads_Manager* ads = Make();
    EXPECT_TRUE(ads->isDealayCompleteForInterAds());  // the stamp starts at the minimum date
    // Moves the device clock, which the check reads; no frames run in this test, so game time
    // plays no part.
    DeviceClock::Advance(5);
    EXPECT_FALSE(ads->isDealayCompleteForInterAds());
    // Now 15.5 seconds after the first pass. This call passes and stamps the time anew, which is
    // why the one right after it is refused.
    DeviceClock::Advance(10.5);
    EXPECT_TRUE(ads->isDealayCompleteForInterAds());
    EXPECT_FALSE(ads->isDealayCompleteForInterAds());
    // Each of the four calls logs the line, whether it passed or not.
    EXPECT_EQ(LogCount("In Interval"), 4);

    // The value 1 turns the check off: two calls in a row pass and neither logs the interval line.
    Constants::SetPref("InterInterval", 1);
    Log::ClearRecord();
    EXPECT_TRUE(ads->isDealayCompleteForInterAds());
    EXPECT_TRUE(ads->isDealayCompleteForInterAds());
    EXPECT_EQ(LogCount("In Interval"), 0);
}

TEST_F(AdsFormatsTest, SecondNetworkInterstitialLoadsOnceLeavesTimeAloneAndLogsItsPaidLine) {
    Offline(true);
    Ads_Manager* ads = Make();
    ads->ShowAdmobInterstitial();  // the network is not ready yet: silent
    EXPECT_EQ(LogCount("ZQ >> Admob:iad"), 0);
    ads->InitializeMaxlovin();
    // The second network gets ready even though the device is offline, so the show call now
    // reaches the offline check and logs it, where the earlier call stopped without a word.
    Seconds(0.5);
    ads->ShowAdmobInterstitial();
    EXPECT_EQ(LogCount("ZQ >> Admob:iad:ShowCall:Offline"), 1);
    Offline(false);

    ads->LoadAdmobInterstitial();
    ads->LoadAdmobInterstitial();  // finds Loading
    // One request in total also shows that neither the start-up nor the offline show call asked
    // for an interstitial of this network; it loads on demand.
    EXPECT_EQ(second_network::SecondNetworkSdk::LoadRequests(AdFormat::Interstitial), 1);
    Frames(3);
    EXPECT_EQ(Ads_Manager::iAdStatus, AdLoadingStatus::Loaded);
    EXPECT_TRUE(ads->IsInterstitialAdAvailable());

    // The mediation interstitial sets timeScale to 1 at its close, this one must not: a pause that
    // was on before the ad is still on after it. The flag that holds back the next app-open ad is
    // set by both.
    Time::timeScale = 0;
    ads->ShowAdmobInterstitial();
    EXPECT_EQ(LogCount("ZQ >> Admob:iad:WillDisplay"), 1);
    Seconds(2.5);
    EXPECT_EQ(LogCount("ZQ >> Admob: Interstitial Ad closed."), 1);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    // The amount is in millionths of the currency: 0.0025 EUR times 1,000,000 is 2500.
    EXPECT_EQ(LogCount("Interstitial ad received a paid event. (currency: EUR, value: 2500"), 1);

    // The close has requested a replacement by itself, which makes the second request; the frames
    // let it load.
    Frames(3);
    EXPECT_EQ(second_network::SecondNetworkSdk::LoadRequests(AdFormat::Interstitial), 2);
    EXPECT_EQ(Ads_Manager::iAdStatus, AdLoadingStatus::Loaded);
}

// ---- banners and the medium rectangle ----

TEST_F(AdsFormatsTest, MediationBannersAndMediumRectangleShowOnlyOnlineAndLoaded) {
    // Banner 1 would otherwise appear as soon as it loads, and banner 2 is wanted only with the
    // double-banner switch on.
    Ads_Manager* ads = Make([](Ads_Manager& a) {
        a.isShowBanner = false;
        a.isDoubleBannerBanner = true;
    });
    ads->ShowSmallBanner();  // before the first load: nothing
    EXPECT_EQ(LogCount("Show Banner"), 0);
    ads->InitializeMaxlovin();
    Seconds(0.5);
    const MediationSdk::ViewState b1 = MediationSdk::BannerState("banner-1");
    ASSERT_TRUE(b1.exists);
    EXPECT_EQ(b1.width, 300);
    EXPECT_EQ(b1.extraParameters.at("adaptive_banner"), "false");
    // Despite their names these flags mean loaded, not visible: all three are true while the next
    // check finds every view hidden.
    EXPECT_TRUE(ads->isBannerShowing && ads->isBanner2Showing && ads->isMRecShowing);
    EXPECT_FALSE(BannerUp("banner-1") || BannerUp("banner-2") || MRecUp());  // loaded hidden

    ads->ShowSmallBanner();
    ads->ShowSmallBanner2();
    ads->ShowMediumBanner();
    EXPECT_TRUE(BannerUp("banner-1") && BannerUp("banner-2") && MRecUp());

    // A hide always goes through; a show offline does nothing; ResetBanner2Pos needs the network.
    Offline(true);
    ads->HideSmallBanner();
    ads->HideMediumBanner();
    EXPECT_EQ(LogCount("Hide Banner"), 1);
    EXPECT_FALSE(BannerUp("banner-1") || MRecUp());
    ads->ShowSmallBanner();
    ads->ShowMediumBanner();
    EXPECT_FALSE(BannerUp("banner-1") || MRecUp());
    // Offline this call is dropped, so banner 2 keeps the position it was created with.
    ads->ResetBanner2Pos(MediationBannerPosition::BottomCenter);
    EXPECT_EQ(MediationSdk::BannerState("banner-2").position, static_cast<int>(MediationBannerPosition::TopCenter));
    // Moving banner 1 also shows it: it was hidden above, the device is still offline, and it is
    // up afterwards.
    ads->ResetBannerPos(MediationBannerPosition::BottomCenter);  // no condition
    EXPECT_TRUE(BannerUp("banner-1"));
    EXPECT_EQ(MediationSdk::BannerState("banner-1").position, static_cast<int>(MediationBannerPosition::BottomCenter));
    Offline(false);

    // ShowMediumBanner puts the rectangle back where the scene put it.
    ads->ResetMediumBannerPos(MediationAdViewPosition::TopRight);
    ads->ShowMediumBanner();
    EXPECT_EQ(MediationSdk::MRecState("mrec").position, static_cast<int>(MediationAdViewPosition::BottomLeft));

    // The failure is used up by the next banner load, which the CreateBanner call below triggers
    // for banner 2. The device is online again by now, so an offline check cannot be what blocks
    // the show at the end.
    AdsSimulator::FailNextLoad(AdFormat::Banner, AdNetwork::Mediation, 204);
    MediationSdk::CreateBanner("banner-2", MediationBannerPosition::TopCenter);  // the SDK reloads it
    Frames(3);
    // One set of banner events for both: banner 2's failure blocks banner 1's show too.
    EXPECT_FALSE(ads->isBannerShowing);
    // ResetBannerPos left banner 1 up, so it has to be hidden first; otherwise the last check
    // could not tell a blocked show from one that went through.
    ads->HideSmallBanner();
    ads->ShowSmallBanner();
    EXPECT_FALSE(BannerUp("banner-1"));
}

TEST_F(AdsFormatsTest, SecondNetworkBannerBehindTheMemoryGate) {
    // memory and showBanner are what the case sets, requested and visible what it expects. At 1024
    // the gate stops the request even with showBanner on; at 2048 the banner is always requested
    // and showBanner decides whether it is seen.
    struct Case {
        int memory;
        bool showBanner;
        bool requested;
        bool visible;
    };
    for (const Case c :
         {Case{1024, true, false, false}, Case{2048, false, true, false}, Case{2048, true, true, true}}) {
        SCOPED_TRACE(c.memory);
        // SDK start-up runs once per process, so each case needs a fresh one. The memory size is
        // set after the reset and before MakeStarted, because the manager reads it when it is
        // created.
        World::Reset();
        Ads_Manager::ResetProcessState();
        AdsSimulator::Reset();
        AdsSimulator::UseSettingsText(kSettings);
        Log::ClearRecord();
        Device::SetSystemMemorySize(c.memory);
        Ads_Manager* ads = MakeStarted([&](Ads_Manager& a) {
            a.isAdmobBanner = true;
            a.isShowBanner = c.showBanner;
            a._AdmobBannerPos = BannerPos::BottomRight;
            a._AdmobBannerSize = BannerSize::Adaptive;
        });
        EXPECT_FALSE(MediationSdk::BannerState("banner-1").exists);  // served by the other network
        // A null banner is how the manager shows that no request was made; the checks after the
        // continue all need the object.
        EXPECT_EQ(ads->banner != nullptr, c.requested);
        EXPECT_EQ(LogCount("ZQ >> Admob:smallBanner: No Request Generated"), c.requested ? 0 : 1);
        if (!ads->banner) continue;
        EXPECT_EQ(ads->banner->Position(), second_network::AdPosition::BottomRight);
        EXPECT_EQ(ads->banner->Size().kind, second_network::AdSizeKind::AnchoredAdaptive);
        EXPECT_EQ(ads->banner->Size().width, 360);
        EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded);
        EXPECT_EQ(ads->banner->IsVisible(), c.visible);
        // The paid line comes with the banner being seen: one loaded but hidden logs none. The
        // amount is 0.0015 in millionths, 1500.
        EXPECT_EQ(LogCount("Banner ad received a paid event. (currency: EUR, value: 1500"), c.visible ? 1 : 0);
        for (auto& l : Log::Lines()) {
            if (l.text.find("Banner ad received a paid event.") != std::string::npos) {
                EXPECT_EQ(l.text.back(), '0');  // the line ends after the number
            }
        }

        // A loaded banner asks for nothing more; a show moves it.
        ads->LoadAdmobSmallBanner();
        // The line was logged 0 times before in the cases that get here, so this one comes from
        // the repeated load call.
        EXPECT_EQ(LogCount("ZQ >> Admob:smallBanner: No Request Generated"), 1);
        // In the case with showBanner off this is the first time the banner is seen: the show
        // makes it visible as well as moving it.
        ads->ShowAdmobSmallBanner(BannerPos::TopLeft);
        EXPECT_TRUE(ads->banner->IsVisible());
        EXPECT_EQ(ads->banner->Position(), second_network::AdPosition::TopLeft);
        ads->HideAdmobSmallBanner();
        EXPECT_FALSE(ads->banner->IsVisible());
    }
}

// ---- app-open ads and resume ----

TEST_F(AdsFormatsTest, MediationAppOpenAtFirstOpenAndOnResumeWithTenSecondSpacing) {
    // Make turns on the second network's app-open ads, so the mediation ones have to be asked for.
    Ads_Manager* ads = Make([](Ads_Manager& a) { a.isAdmobAppOpen = false; });
    AudioListener::pause = true;
    Focus(true);  // before the first app-open ad: only the audio pause is lifted
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(LogCount("AppOpen AppLovin Show Call"), 0);

    ads->InitializeMaxlovin();
    // The start-up shows the first app-open ad on its own, without a resume, and clears firstOpen.
    // From then on resumes may show ads.
    Seconds(0.5);
    EXPECT_EQ(LogCount("FirstOpen AppOpen Ad"), 1);
    EXPECT_EQ(LogCount("Ready To Show AppOpen AppLovin"), 1);
    EXPECT_FALSE(Ads_Manager::firstOpen);
    Seconds(2.5);  // it closes and the next one loads
    ASSERT_TRUE(MediationSdk::IsAppOpenAdReady("appopen"));

    // Back from an interstitial: no app-open ad, and the flag is cleared.
    ads->ShowInterstitial();
    Seconds(2.5);
    ASSERT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    Focus(false);
    Focus(true);
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_EQ(LogCount("Ready To Show AppOpen AppLovin"), 1);

    // Resumes 5 seconds apart: the second shows nothing; 11 seconds apart: both pass.
    Focus(true);
    EXPECT_EQ(LogCount("Ready To Show AppOpen AppLovin"), 2);
    Seconds(2.5);
    DeviceClock::Advance(5);
    Focus(true);
    // The two show calls are the first open and the resume before; the refused one logs none.
    EXPECT_EQ(LogCount("AppOpen AppLovin Show Call"), 2);
    // 5 + 6 = 11 seconds since the last resume that passed. The refused one, 6 seconds ago, did
    // not restart the count.
    DeviceClock::Advance(6);
    Focus(true);
    EXPECT_EQ(LogCount("Ready To Show AppOpen AppLovin"), 3);
}

TEST_F(AdsFormatsTest, SecondNetworkBatchShowsTogetherAndIsRequestedAgainOnceEmpty) {
    // Must be set before MakeStarted, since the start-up reads it as the batch size.
    RemoteConfigurationSetting::AppOnenAdCounter = 3;
    Ads_Manager* ads = MakeStarted();
    EXPECT_EQ(LogCount("ZQ >> Admob: AppOpen Ad : loaded."), 3);
    // The first open waits for the whole batch and then makes one show call for all three ads.
    EXPECT_EQ(LogCount("FirstOpen AppOpen Ad"), 1);
    EXPECT_EQ(LogCount("ZQ >> Admob: AppOpen Ad:ShowCall = 3"), 1);
    EXPECT_EQ(AdsSimulator::ShownAds().size(), 3u);
    const int requested = second_network::SecondNetworkSdk::LoadRequests(AdFormat::AppOpen);
    EXPECT_EQ(requested, 3);

    // Three ads of 2 seconds end after 6. Once the batch is used up a full new one is requested,
    // taking the count from 3 to 6.
    Seconds(7);  // the three play one after the other
    EXPECT_EQ(LogCount("ZQ >> Admob: AppOpen Ad : closed : "), 3);
    EXPECT_EQ(LogCount("ZQ >> Admob: AppOpen Ad : closed : 0"), 1);
    EXPECT_EQ(second_network::SecondNetworkSdk::LoadRequests(AdFormat::AppOpen), 6);
    Frames(3);
    EXPECT_EQ(ads->appOpenAd.size(), 3u);
    Focus(true);
    EXPECT_EQ(LogCount("ZQ >> Admob: AppOpen Ad:ShowCall = 3"), 2);
    EXPECT_EQ(LogCount("AppOpen AppLovin"), 0);  // the mediation one is not set up

    // Indexes outside the batch are answered, not followed.
    EXPECT_FALSE(ads->IsAppOpenAdAvailable(-1));
    EXPECT_FALSE(ads->IsAppOpenAdAvailable(3));
    ads->DestroyAppOpenAd(7);
}

TEST_F(AdsFormatsTest, AFailedLoadInTheFirstBatchKeepsEveryAppOpenAdAway) {
    RemoteConfigurationSetting::AppOnenAdCounter = 2;
    // One of the two loads fails, so the batch never becomes complete. The loaded ad stays in the
    // list, but firstOpen remains true and that keeps resumes from showing it.
    AdsSimulator::FailNextLoad(AdFormat::AppOpen, AdNetwork::Second, 3);
    Ads_Manager* ads = MakeStarted();
    EXPECT_EQ(LogCount("ZQ >> Admob: AppOpen Ad : failed to load with error: "), 1);
    EXPECT_EQ(ads->appOpenAd.size(), 1u);
    EXPECT_TRUE(Ads_Manager::firstOpen);
    // Well past the ten-second spacing, so the spacing cannot be the reason why nothing is shown.
    DeviceClock::Advance(20);
    Focus(true);
    EXPECT_TRUE(AdsSimulator::ShownAds().empty());
}

// ---- panel components ----

TEST_F(AdsFormatsTest, PanelComponentsShowAndHideWhileEnabled) {
    Ads_Manager* ads = MakeStarted([](Ads_Manager& a) {
        a.isShowBanner = false;
        a.isDoubleBannerBanner = true;
    });
    // The rectangle has to be up before HideBanner can be seen taking it away.
    ads->ShowMediumBanner();
    Scene* scene = World::Get().activeScene();
    // Panels start inactive so that a component's flags are set before its enable step runs; each
    // SetActive below then stands for the panel opening or closing.
    auto panel = [&](const char* name) {
        GameObject* go = scene->CreateObject(name);
        go->SetActive(false);
        return go;
    };

    // HideBanner: both small banners away while up, asked for again after, visible before or not.
    GameObject* hide = panel("HidePanel");
    HideBanner* hb = hide->AddComponent<HideBanner>();
    // hideMedium acts when the panel opens and showMedium when it closes; together they take the
    // rectangle away and bring it back.
    hb->hideMedium = true;
    hb->showMedium = true;
    hide->SetActive(true);
    EXPECT_FALSE(BannerUp("banner-1") || BannerUp("banner-2") || MRecUp());
    hide->SetActive(false);
    EXPECT_TRUE(BannerUp("banner-1") && BannerUp("banner-2") && MRecUp());

    // MediumBanner's one-shot flags: first disable ends hidden and clears them.
    GameObject* medium = panel("MediumPanel");
    MediumBanner* mb = medium->AddComponent<MediumBanner>();
    // With both flags set the hide wins at the first close. The second close hides the rectangle
    // as well with both flags cleared, so hiding is what happens without them.
    mb->showOnDisable = true;
    mb->hideOnDisable = true;
    medium->SetActive(true);
    medium->SetActive(false);
    EXPECT_FALSE(MRecUp());
    EXPECT_FALSE(mb->showOnDisable || mb->hideOnDisable);
    medium->SetActive(true);
    EXPECT_TRUE(MRecUp());
    medium->SetActive(false);
    EXPECT_FALSE(MRecUp());

    // ShowBanner2 with DontHide leaves the banner up.
    ads->HideSmallBanner();
    GameObject* stay = panel("StayPanel");
    stay->AddComponent<ShowBanner2>()->DontHide = true;
    stay->SetActive(true);
    stay->SetActive(false);
    EXPECT_TRUE(BannerUp("banner-1"));

    // BannerAdz enabled offline shows nothing, also once back online.
    ads->HideSmallBanner();
    ads->HideSmallBanner2();
    GameObject* adz = panel("AdzPanel");
    adz->AddComponent<BannerAdz>();
    // Reachability is looked at when the panel is enabled. The two frames after the network
    // returns show that the component does not try again later.
    Offline(true);
    adz->SetActive(true);
    Offline(false);
    Frames(2);
    EXPECT_FALSE(BannerUp("banner-1") || BannerUp("banner-2"));

    // Show_Admob_InterstitialAd: one request per flag whose switch is on.
    GameObject* inter = panel("InterPanel");
    Show_Admob_InterstitialAd* si = inter->AddComponent<Show_Admob_InterstitialAd>();
    // Three flags with their switches on give three requests from one enable. With the switches
    // off, the second enable adds none and the count stays at 3.
    si->Pause = si->Fail = si->Complete = true;
    inter->SetActive(true);
    EXPECT_EQ(LogCount("Inters AppLovin Show Call"), 3);
    inter->SetActive(false);
    RemoteConfigurationSetting::IsPauesAds = RemoteConfigurationSetting::IsFailAds =
        RemoteConfigurationSetting::IsCompleteAds = false;
    inter->SetActive(true);
    EXPECT_EQ(LogCount("Inters AppLovin Show Call"), 3);
    // These switches are statics that SetUp does not restore, so they are turned on again here for
    // the tests that follow.
    RemoteConfigurationSetting::IsPauesAds = RemoteConfigurationSetting::IsFailAds =
        RemoteConfigurationSetting::IsCompleteAds = true;

    // RewardedVideoAdz: its reward is a log line.
    Seconds(3);
    GameObject* rv = scene->CreateObject("RewardedButton");
    rv->AddComponent<RewardedVideoAdz>()->ShowRewarded();
    Seconds(3);
    EXPECT_EQ(LogCount("Give Your Reward Here"), 1);
}

}  // namespace
