// The simulated ad SDKs: loads take their latency and fill or fail, full-screen ads play their
// length of unscaled time, and every answer comes in a later frame, never inside the call.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/ads_sdk/mediation_sdk.h"
#include "platform/ads_sdk/second_network_sdk.h"
#include "platform/ads_sdk/sim_schedule.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "support/engine_test.h"

namespace {

using namespace second_network;

// Values the tests reason with, independent of the shipped assets/sim/ads.json.
const char* kSettings = R"({
  "mediation": {
    "network": "TestExchange", "initSeconds": 0.1, "reward": {"label": "gems", "amount": 5},
    "banner": {"latency": 0.5, "revenue": 0.0002, "refresh": 30},
    "mrec": {"latency": 0.5, "revenue": 0.0008, "refresh": 0},
    "interstitial": {"latency": 1, "length": 5, "revenue": 0.006},
    "rewarded": {"latency": 1, "length": 3, "revenue": 0.0125},
    "appopen": {"latency": 1, "length": 4, "revenue": 0.004}
  },
  "second": {
    "currency": "EUR", "initSeconds": 0.1,
    "adapters": [{"name": "OtherAdapter", "ready": false, "description": "Timed out."},
                 {"name": "MobileAds", "ready": true, "description": "Ready."}],
    "banner": {"latency": 0.5, "revenue": 0.0015, "refresh": 0},
    "interstitial": {"latency": 1, "length": 2, "revenue": 0.005},
    "appopen": {"latency": 1, "length": 2, "revenue": 0.003}
  }
})";

// Every mediation call in these tests uses this one id, whatever the format, so two log lines for
// the same event differ only in the format label.
const std::string kUnit = "0123456789abcdef";

// Fixture for both simulated SDKs. The handlers it attaches write plain text lines into one log,
// so a test can compare the content and the order of events in a single check.
class AdsSdkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The settings go in before InitializeSdk so that start-up runs on the test's 0.1 s.
        // Start-up is only begun here: no frame has passed when a test body starts, so handlers
        // attached there still hear it finish.
        AdsSimulator::UseSettingsText(kSettings, "test settings");
        MediationSdk::SetSdkKey("test-key");
        MediationSdk::InitializeSdk();
    }

    // Every event of one mediation format, as "name detail" lines.
    void Watch(AdFormat f) {
        // The events belong to the format, not to one ad. A second Watch of the same format in a
        // test would write every line twice, so each test watches a format once.
        MediationAdEvents& ev = MediationSdk::Events(f);
        ev.loaded += [this](const std::string& id, const MediationAdInfo& i) {
            log.push_back("loaded " + id + " " + i.adFormat);
        };
        // CodeName gives a word for a code it knows and the bare number otherwise: 204 is logged
        // as "loadFailed NoFill", 500 as "loadFailed 500".
        ev.loadFailed += [this](const std::string&, const MediationErrorInfo& e) {
            log.push_back("loadFailed " + e.CodeName());
        };
        ev.displayed += [this](const std::string&, const MediationAdInfo&) { log.push_back("displayed"); };
        ev.displayFailed += [this](const std::string&, const MediationErrorInfo& e, const MediationAdInfo&) {
            log.push_back("displayFailed " + e.CodeName());
        };
        ev.clicked += [this](const std::string&, const MediationAdInfo&) { log.push_back("clicked"); };
        ev.hidden += [this](const std::string&, const MediationAdInfo&) { log.push_back("hidden"); };
        // The placement comes last and may be empty, in which case the line ends in a space.
        // Expected strings for shows without a placement must keep that space.
        ev.revenuePaid += [this](const std::string&, const MediationAdInfo& i) {
            log.push_back("revenue " + i.adFormat + " " + i.networkName + " " + i.adUnitIdentifier + " " +
                          FormatDouble(i.revenue) + " " + i.placement);
        };
        ev.rewardReceived += [this](const std::string&, const MediationReward& r, const MediationAdInfo&) {
            log.push_back("reward " + r.label + " " + std::to_string(r.amount));
        };
    }
    // Here the events belong to the ad object itself, so this has to be called again for every
    // loaded ad, and before Show if the opening events are wanted.
    void WatchAd(FullScreenAd& ad) {
        ad.fullScreenContentOpened += [this] { log.push_back("opened"); };
        ad.fullScreenContentClosed += [this] { log.push_back("closed"); };
        ad.impressionRecorded += [this] { log.push_back("impression"); };
        ad.clicked += [this] { log.push_back("clicked"); };
        ad.fullScreenContentFailed += [this](const AdError& e) { log.push_back("failed " + std::to_string(e.code)); };
        // The value arrives in millionths of the currency unit: a revenue of 0.005 in the settings
        // is logged as "paid 5000 EUR".
        ad.paid += [this](const AdValue& v) {
            log.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
    }
    // Loads the mediation ad and waits until it is ready.
    void Ready(AdFormat f) {
        // Only the three full-screen formats start a load; a banner format would just wait and
        // clear the log.
        if (f == AdFormat::Rewarded) MediationSdk::LoadRewardedAd(kUnit);
        if (f == AdFormat::Interstitial) MediationSdk::LoadInterstitial(kUnit);
        if (f == AdFormat::AppOpen) MediationSdk::LoadAppOpenAd(kUnit);
        // 1.1 s outlasts the 1 s latency that the settings give these formats. A test that raises
        // the latency cannot rely on this helper. The log is then emptied, so the "loaded" line
        // and anything older is gone.
        Seconds(1.1);
        log.clear();
    }
    // Gives the loaded ad, or null when the load failed; the error itself is dropped, so callers
    // assert on the pointer first.
    std::shared_ptr<InterstitialAd> LoadSecondInterstitial() {
        std::shared_ptr<InterstitialAd> got;
        // The callback writes to a local by reference, so it has to run before this method
        // returns. The wait below covers that as long as the latency stays at 1 s.
        InterstitialAd::Load("second-inter", AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) { got = std::move(ad); });
        Seconds(1.1);
        return got;
    }

    // Shared by every handler of the test and never emptied by itself: expectations add up unless
    // the test or Ready clears it.
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(AdsSdkTest, FullScreenLoadsTakeTheirLatencyAndAnswerInALaterFrame) {
    // Function pointers let one body drive the three formats, whose load and ready calls have
    // separate names but the same signatures.
    struct Case {
        AdFormat format;
        void (*load)(const std::string&);
        bool (*ready)(const std::string&);
        const char* label;
    };
    for (const Case& c :
         {Case{AdFormat::Interstitial, MediationSdk::LoadInterstitial, MediationSdk::IsInterstitialReady, "INTER"},
          Case{AdFormat::Rewarded, MediationSdk::LoadRewardedAd, MediationSdk::IsRewardedAdReady, "REWARDED"},
          Case{AdFormat::AppOpen, MediationSdk::LoadAppOpenAd, MediationSdk::IsAppOpenAdReady, "APPOPEN"}}) {
        log.clear();
        Watch(c.format);
        // Halves the 1 s of the settings, for mediation only; the second network further down
        // still takes its full second.
        AdsSimulator::SetLatency(c.format, AdNetwork::Mediation, 0.5);
        c.load(kUnit);
        c.load(kUnit);  // one on its way already: ignored
        EXPECT_TRUE(log.empty()) << c.label;
        // At 60 frames a second, 29 frames end just short of the 0.5 s latency.
        Frames(29);  // 0.483 s
        EXPECT_TRUE(log.empty()) << c.label;
        EXPECT_FALSE(c.ready(kUnit)) << c.label;
        // 31 frames make 0.517 s, now past the latency. A single "loaded" line also proves that
        // the second load call started nothing.
        Frames(2);
        EXPECT_EQ(log, Lines{"loaded " + kUnit + " " + c.label}) << c.label;
        EXPECT_TRUE(c.ready(kUnit)) << c.label;
        c.load(kUnit);  // ready already: ignored
        // Twice the latency, so a load wrongly started by the call above would have reported by
        // now.
        Seconds(1);
        EXPECT_EQ(log.size(), 1u) << c.label;
    }
    // The second network answers its load callback in a later frame too.
    bool answered = false;
    // Counts as answered only with an ad and no error together, so a failure callback would not
    // pass.
    InterstitialAd::Load("second-inter", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) { answered = ad && !e; });
    EXPECT_FALSE(answered);
    Seconds(1.1);
    EXPECT_TRUE(answered);
}

TEST_F(AdsSdkTest, UnfilledLoadsReportTheirErrorCodeAndFailNextIsUsedOnce) {
    Watch(AdFormat::Rewarded);
    // A fill of 0 means no load is filled, which makes the outcome certain instead of a matter of
    // chance.
    AdsSimulator::SetFill(AdFormat::Rewarded, AdNetwork::Mediation, 0);
    MediationSdk::LoadRewardedAd(kUnit);
    Seconds(1.1);
    EXPECT_EQ(log, Lines{"loadFailed NoFill"});
    // Leaving the network empty applies the change to both networks.
    AdsSimulator::SetFill(AdFormat::Rewarded, std::nullopt, 1);
    // The forced failure beats the fill of 1, but for one load only: the first load below gets 500
    // and the one after it is filled.
    AdsSimulator::FailNextLoad(AdFormat::Rewarded, AdNetwork::Mediation, 500);
    MediationSdk::LoadRewardedAd(kUnit);
    Seconds(1.1);
    MediationSdk::LoadRewardedAd(kUnit);
    Seconds(1.1);
    EXPECT_EQ(log, (Lines{"loadFailed NoFill", "loadFailed 500", "loaded " + kUnit + " REWARDED"}));

    // The second network: its own no-fill code and messages; `both` fails the next load of each.
    AdsSimulator::SetFill(AdFormat::Interstitial, AdNetwork::Second, 0);
    std::vector<std::string> answers;
    // Turns an answer into "ad" or "code message". It reads the error whenever there is no ad, so
    // it depends on the SDK passing one of the two.
    auto record = [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
        answers.push_back(ad ? "ad" : std::to_string(e->GetCode()) + " " + e->GetMessage());
    };
    InterstitialAd::Load("second-inter", AdRequest{}, record);
    Seconds(1.1);
    // The fill is restored first, so the 55 that follows can only come from the forced failure.
    AdsSimulator::SetFill(AdFormat::Interstitial, AdNetwork::Second, 1);
    // With no network named, each network gets its own pending failure. The second network uses up
    // its copy here, and the mediation copy is still waiting at the end of the test.
    AdsSimulator::FailNextLoad(AdFormat::Interstitial, std::nullopt, 55);
    InterstitialAd::Load("second-inter", AdRequest{}, record);
    Seconds(1.1);
    InterstitialAd::Load("second-inter", AdRequest{}, record);
    Seconds(1.1);
    EXPECT_EQ(answers, (Lines{"3 No fill.", "55 Error 55.", "ad"}));
    log.clear();
    Watch(AdFormat::Interstitial);
    MediationSdk::LoadInterstitial(kUnit);  // the mediation SDK's pending failure of the same line
    Seconds(1.1);
    EXPECT_EQ(log, Lines{"loadFailed 55"});
}

TEST_F(AdsSdkTest, RewardedAdPlaysItsUnscaledLengthThenRewardsThenHides) {
    Watch(AdFormat::Rewarded);
    Ready(AdFormat::Rewarded);
    Time::timeScale = 0;  // a paused game: the ad counts unscaled time
    // Show takes the ad at once: it stops being ready and is listed as shown before the call
    // returns, while its events wait for the next frame.
    MediationSdk::ShowRewardedAd(kUnit, "shop");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(MediationSdk::IsRewardedAdReady(kUnit));
    ASSERT_EQ(AdsSimulator::ShownAds().size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (Lines{"displayed", "revenue REWARDED TestExchange " + kUnit + " 0.0125 shop"}));
    // About 2.92 s in all, still inside the 3 s length, so neither reward nor hidden may have
    // come.
    Seconds(2.9);
    EXPECT_EQ(log.size(), 2u);
    // Passes the 3 s mark. The order matters to games that pay out before they react to the ad
    // closing: the reward comes first, then hidden.
    Seconds(0.2);
    EXPECT_EQ(log, (Lines{"displayed", "revenue REWARDED TestExchange " + kUnit + " 0.0125 shop", "reward gems 5",
                          "hidden"}));
    EXPECT_TRUE(AdsSimulator::ShownAds().empty());
    EXPECT_FALSE(MediationSdk::IsRewardedAdReady(kUnit));  // used up: load again
}

TEST_F(AdsSdkTest, ClosedEarlyAnAdGivesNoRewardAndClickingReportsAClick) {
    Watch(AdFormat::Rewarded);
    // With nothing on the screen there is nothing to close, and the call says so by its result.
    EXPECT_FALSE(AdsSimulator::CloseShownAd());
    Ready(AdFormat::Rewarded);
    MediationSdk::ShowRewardedAd(kUnit);
    // One second into a 3 s ad, so the close below is an early one.
    Seconds(1);
    EXPECT_TRUE(AdsSimulator::ClickShownAd());
    EXPECT_TRUE(AdsSimulator::CloseShownAd());
    // Closing takes the ad off the screen inside the call; only the "clicked" and "hidden" events
    // are put off to a later frame.
    EXPECT_TRUE(AdsSimulator::ShownAds().empty());
    EXPECT_EQ(log.size(), 2u);  // displayed, revenue: nothing inside the calls
    // Well past the 3 s the ad would have played. No reward line turns up, so the closed ad does
    // not go on counting in the background.
    Seconds(5);
    EXPECT_EQ(log, (Lines{"displayed", "revenue REWARDED TestExchange " + kUnit + " 0.0125 ", "clicked", "hidden"}));
    EXPECT_FALSE(AdsSimulator::CloseShownAd());
}

TEST_F(AdsSdkTest, ShowFailuresReportDisplayFailed) {
    // Both formats write into the one log, which lets the last part check the order of events
    // across them.
    Watch(AdFormat::Interstitial);
    Watch(AdFormat::Rewarded);
    MediationSdk::ShowInterstitial(kUnit);  // nothing loaded
    Frames(1);
    EXPECT_EQ(log, Lines{"displayFailed FullscreenAdNotReady"});

    Ready(AdFormat::Interstitial);
    // The forced failure hits the next show even though the ad is loaded. It also uses the ad up:
    // afterwards it is neither ready nor on the screen.
    AdsSimulator::FailNextShow(AdFormat::Interstitial, AdNetwork::Mediation, 17);
    MediationSdk::ShowInterstitial(kUnit);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, Lines{"displayFailed 17"});
    EXPECT_FALSE(MediationSdk::IsInterstitialReady(kUnit));
    EXPECT_TRUE(AdsSimulator::ShownAds().empty());

    // While one of its ads is up, the SDK refuses another and the refused one stays ready.
    Ready(AdFormat::Interstitial);
    Ready(AdFormat::Rewarded);
    // Both shows fall in the same frame. The first ad is already on the screen when the second is
    // asked for, so the second is refused with its own code and keeps its loaded ad.
    MediationSdk::ShowInterstitial(kUnit);
    MediationSdk::ShowRewardedAd(kUnit);
    Frames(1);
    ASSERT_EQ(log.size(), 3u);  // the interstitial's displayed and revenue, then the refusal
    EXPECT_EQ(log[2], "displayFailed FullscreenAdAlreadyShowing");
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady(kUnit));
}

TEST_F(AdsSdkTest, OfflineLoadsFailWithNoNetworkAndLeaveTheNetworkAlone) {
    Watch(AdFormat::Rewarded);
    Device::SetReachability(NetworkReachability::NotReachable);
    // Left pending on purpose: if the offline load reached the simulated network, it would report
    // 500 and use this up.
    AdsSimulator::FailNextLoad(AdFormat::Rewarded, AdNetwork::Mediation, 500);
    MediationSdk::LoadRewardedAd(kUnit);
    EXPECT_TRUE(log.empty());
    // One frame is enough because an offline load does not wait for the 1 s latency.
    Frames(1);
    EXPECT_EQ(log, Lines{"loadFailed NoNetwork"});

    // Online: the pending failure was not used by the offline load.
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    MediationSdk::LoadRewardedAd(kUnit);
    Seconds(1.1);
    EXPECT_EQ(log.back(), "loadFailed 500");

    // Going offline during the latency fails the load; a ready ad still shows offline.
    MediationSdk::LoadRewardedAd(kUnit);
    // Half of the 1 s latency passes online and the rest offline. The answer at 1.1 s shows that
    // the connection counts when the load ends, not only when it starts.
    Seconds(0.5);
    Device::SetReachability(NetworkReachability::NotReachable);
    Seconds(0.6);
    EXPECT_EQ(log.back(), "loadFailed NoNetwork");
    Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Ready empties the log, so the first line after the show has to be "displayed".
    Ready(AdFormat::Rewarded);
    Device::SetReachability(NetworkReachability::NotReachable);
    MediationSdk::ShowRewardedAd(kUnit);
    Frames(1);
    EXPECT_EQ(log.front(), "displayed");

    // The second network answers offline loads with its network error.
    std::optional<AdError> error;
    // The device is still offline from the step above, so this load fails after one frame as well.
    AppOpenAd::Load("second-open", AdRequest{},
                    [&](std::shared_ptr<AppOpenAd>, std::optional<AdError> e) { error = e; });
    Frames(1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), 2);
    EXPECT_EQ(error->GetMessage(), "Network error.");
}

TEST_F(AdsSdkTest, StartUpReportsReadyLaterAndNeedsAKey) {
    int ready = 0;
    // Attached after InitializeSdk was called, yet still in time, because start-up reports in a
    // later frame.
    MediationSdk::SdkInitialized() += [&](const MediationSdkConfiguration&) { ++ready; };
    std::vector<std::string> adapters;
    SecondNetworkSdk::Initialize([&](const InitializationStatus& status) {
        for (const AdapterStatus& a : status.adapters)
            adapters.push_back(a.name + (a.state == AdapterState::Ready ? " ready " : " not ready ") + a.description);
    });
    EXPECT_TRUE(adapters.empty());
    // Longer than the 0.1 s both SDKs need to start.
    Seconds(0.2);
    EXPECT_EQ(ready, 1);  // SetUp's InitializeSdk
    EXPECT_TRUE(MediationSdk::IsInitialized());
    // Adapters arrive in the order of the settings, and one that is not ready does not hold back
    // the status callback.
    EXPECT_EQ(adapters, (Lines{"OtherAdapter not ready Timed out.", "MobileAds ready Ready."}));

    // Reset takes away the key given in SetUp, so the next InitializeSdk has none. The handler is
    // attached anew, since otherwise a count that stays at 1 could simply mean that nobody was
    // listening.
    AdsSimulator::Reset();
    MediationSdk::SdkInitialized() += [&](const MediationSdkConfiguration&) { ++ready; };
    MediationSdk::InitializeSdk();
    // Ample time for a start-up that is refused: the count stays put and the only trace is a line
    // in the log.
    Seconds(1);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    EXPECT_FALSE(Log::Lines().empty());
    EXPECT_NE(Log::Lines().back().text.find("without an SDK key"), std::string::npos);
}

TEST_F(AdsSdkTest, SecondNetworkFullScreenAdsShowOnceAndStackOnTheScreen) {
    std::shared_ptr<InterstitialAd> ad = LoadSecondInterstitial();
    ASSERT_TRUE(ad);
    WatchAd(*ad);
    EXPECT_TRUE(ad->CanShowAd());
    Time::timeScale = 0;
    ad->Show();
    EXPECT_TRUE(log.empty());
    // The ad is spent from the moment of Show, before its opened event has come.
    EXPECT_FALSE(ad->CanShowAd());
    Frames(1);
    // 0.005 of revenue in millionths is 5000, in the currency set for the second network.
    EXPECT_EQ(log, (Lines{"opened", "impression", "paid 5000 EUR"}));
    Seconds(2.1);
    EXPECT_EQ(log.back(), "closed");
    // A spent ad does not play again; it reports failure code 1 in the next frame.
    ad->Show();  // shown once already
    Frames(1);
    EXPECT_EQ(log.back(), "failed 1");

    // A batch of app-open ads shown in one go: the top one plays, then the one under it.
    std::vector<std::shared_ptr<AppOpenAd>> batch;
    for (int i = 0; i < 2; ++i)
        AppOpenAd::Load("second-open", AdRequest{},
                        [&](std::shared_ptr<AppOpenAd> a, std::optional<AdError>) { batch.push_back(std::move(a)); });
    Seconds(1.1);
    // Two loads of one unit id give two ads here, where the mediation SDK ignores a second load.
    // The check stops the test early because both entries are indexed below.
    ASSERT_EQ(batch.size(), 2u);
    int closed[2] = {0, 0};
    // The index is captured by value, since the loop variable changes; the array by reference, so
    // it must outlive both ads.
    for (int i = 0; i < 2; ++i) batch[i]->fullScreenContentClosed += [&closed, i] { ++closed[i]; };
    batch[0]->Show();
    batch[1]->Show();
    EXPECT_EQ(AdsSimulator::ShownAds().size(), 2u);
    batch.clear();  // the screen keeps them alive while they are up
    // Only the top ad, shown last, has played its 2 s. The one below would be closed too if it
    // counted time while covered.
    Seconds(2.1);
    EXPECT_EQ(closed[0], 0);
    EXPECT_EQ(closed[1], 1);
    // 4.1 s in all: 2 s for the top ad, then 2 s for the one under it.
    Seconds(2.0);
    EXPECT_EQ(closed[0], 1);
    EXPECT_TRUE(AdsSimulator::ShownAds().empty());
}

TEST_F(AdsSdkTest, SecondNetworkBannerShowsItselfOnceLoadedUnlessHidden) {
    // The cases are a banner left alone, one hidden before its load ends, and one destroyed before
    // its load ends.
    struct Case {
        bool hideBeforeLoad;
        bool destroy;
        Lines afterLoad;
    };
    for (const Case& c : {Case{false, false, {"loaded", "impression", "paid 1500 EUR"}}, Case{true, false, {"loaded"}},
                          Case{true, true, {}}}) {
        log.clear();
        std::shared_ptr<BannerView> view = BannerView::Create(
            "second-banner", AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::FullWidth), AdPosition::Bottom);
        view->loaded += [this] { log.push_back("loaded"); };
        view->impressionRecorded += [this] { log.push_back("impression"); };
        view->paid += [this](const AdValue& v) {
            log.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        // The view is hidden or destroyed in the same frame as the load starts, so the 0.5 s
        // latency is still running. A hidden view still reports "loaded"; a destroyed one reports
        // nothing.
        view->LoadAd(AdRequest{});
        if (c.hideBeforeLoad) view->Hide();
        if (c.destroy) view->Destroy();
        Seconds(0.6);
        EXPECT_EQ(log, c.afterLoad) << c.hideBeforeLoad << c.destroy;
        // Gives the hidden banner its first impression. The banner already on show gains nothing,
        // as its load was counted, and the destroyed one stays silent.
        view->Show();
        Seconds(0.1);
        // The log is empty for the destroyed view, so its last line must not be read.
        if (!c.destroy) {
            EXPECT_EQ(log.back(), "paid 1500 EUR");
        }
        EXPECT_EQ(log.size(), c.destroy ? 0u : 3u) << "one impression per load";
        EXPECT_EQ(view->Size().width, 360);
    }
    // Sizes and positions read as scene data: by their member names.
    AdSize size = AdSize::AnchoredAdaptiveForCurrentOrientation(AdSize::FullWidth);
    Reflector r = ReflectOf(size);
    const FieldView* kind = r.findField("kind");
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->ops->toText(kind->ptr), "AnchoredAdaptive");
}

TEST_F(AdsSdkTest, MediationBannersLoadHiddenAndPayPerShownLoad) {
    Watch(AdFormat::Banner);
    MediationSdk::CreateBanner(kUnit, MediationBannerPosition::TopCenter);
    MediationSdk::SetBannerExtraParameter(kUnit, "adaptive_banner", "false");
    MediationSdk::SetBannerWidth(kUnit, 300);
    // A width that is not a number is ignored, and the 300 set before it stays.
    MediationSdk::SetBannerWidth(kUnit, std::nanf(""));
    MediationSdk::UpdateBannerPosition(kUnit, MediationBannerPosition::BottomCenter);
    // Read before any frame has run: settings made on a banner show in its state at once, loaded
    // or not.
    MediationSdk::ViewState state = MediationSdk::BannerState(kUnit);
    EXPECT_TRUE(state.exists);
    EXPECT_FALSE(state.visible);
    EXPECT_EQ(state.width, 300);
    EXPECT_EQ(state.position, static_cast<int>(MediationBannerPosition::BottomCenter));
    EXPECT_EQ(state.extraParameters.at("adaptive_banner"), "false");
    // No load was asked for: creating the banner starts one, which ends after 0.5 s. No revenue
    // line yet, because the banner is not visible.
    Seconds(0.6);
    EXPECT_EQ(log, Lines{"loaded " + kUnit + " BANNER"});
    MediationSdk::ShowBanner(kUnit);
    // Showing a visible banner again changes nothing; only one revenue line follows in the next
    // frame.
    MediationSdk::ShowBanner(kUnit);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "revenue BANNER TestExchange " + kUnit + " " + FormatDouble(0.0002) + " ");
    // Refreshed 30 s after the last load: a new load, and a new impression while shown.
    Seconds(30.5);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "loaded " + kUnit + " BANNER");
    // Hiding does not stop the refresh: the next load still runs, meets the forced 204 and leaves
    // the banner without an ad.
    MediationSdk::HideBanner(kUnit);
    AdsSimulator::FailNextLoad(AdFormat::Banner, AdNetwork::Mediation, 204);
    Seconds(30.5);
    EXPECT_EQ(log.back(), "loadFailed NoFill");
    EXPECT_FALSE(MediationSdk::BannerState(kUnit).loaded);
    MediationSdk::DestroyBanner(kUnit);
    // Two refresh periods without a new line show that destroying the banner ends its refresh too.
    Seconds(60);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_FALSE(MediationSdk::BannerState(kUnit).exists);
}

TEST_F(AdsSdkTest, ScenarioChangesCarryIntoAnotherProcess) {
    AdsSimulator::SetFill(AdFormat::Rewarded, AdNetwork::Mediation, 0);
    // With neither format nor network named, the length holds for all of them, as the check on the
    // second network's rewarded ad shows.
    AdsSimulator::SetLength(7);
    AdsSimulator::FailNextLoad(AdFormat::Interstitial, std::nullopt, 55);
    AdsSimulator::FailNextShow(AdFormat::AppOpen, AdNetwork::Second, 9);
    const nlohmann::json state = AdsSimulator::ExportOverrides();
    // Reset and a fresh load of the settings stand in for the new process; only the exported state
    // carries the changes over.
    AdsSimulator::Reset();
    AdsSimulator::UseSettingsText(kSettings);
    AdsSimulator::ImportOverrides(state);
    // Compared before the decisions below, because those use up pending failures and would change
    // the export.
    EXPECT_EQ(AdsSimulator::ExportOverrides(), state);
    EXPECT_EQ(AdsSimulator::Length(AdFormat::Rewarded, AdNetwork::Second), 7);
    EXPECT_FALSE(AdsSimulator::DecideLoad(AdFormat::Rewarded, AdNetwork::Mediation).filled);
    // Asking for a decision takes the pending failure, so the same question right after it is
    // answered with a fill.
    EXPECT_EQ(AdsSimulator::DecideLoad(AdFormat::Interstitial, AdNetwork::Second).code, 55);
    EXPECT_TRUE(AdsSimulator::DecideLoad(AdFormat::Interstitial, AdNetwork::Second).filled);
    EXPECT_EQ(AdsSimulator::TakeShowFailure(AdFormat::AppOpen, AdNetwork::Second), 9);
}

TEST_F(AdsSdkTest, SettingsFileProblemsWarnAndKeepTheBuiltInValues) {
    std::ifstream in(std::string(BRAINROTS_SOURCE_ASSETS) + "/sim/ads.json");
    std::stringstream shipped;
    shipped << in.rdbuf();
    // The log counts below add up from this point, so lines from the set-up must be gone.
    Log::ClearRecord();
    AdsSimulator::UseSettingsText(shipped.str(), "ads.json");
    // The shipped file must load without a warning. The message after the check is evaluated only
    // on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    EXPECT_EQ(AdsSimulator::Settings(AdNetwork::Second).adapters.at(0).name, "MobileAds");

    // Three values out of range or of the wrong type, one warning each. Every one falls back by
    // itself: the latency becomes the built-in 1, not 0 as clamping would give.
    AdsSimulator::UseSettingsText(R"({"mediation": {"rewarded": {"fill": 2, "latency": -1, "length": "long"}}})",
                                  "bad");
    EXPECT_EQ(Log::Lines().size(), 3u);
    const SimFormatSettings& rewarded = AdsSimulator::Settings(AdNetwork::Mediation).Of(AdFormat::Rewarded);
    EXPECT_EQ(rewarded.fill, 1);
    EXPECT_EQ(rewarded.latency, 1);
    EXPECT_EQ(rewarded.length, 15);
    // Text that does not parse costs one warning for the whole file, the fourth in total, and the
    // built-in settings can still be read.
    AdsSimulator::UseSettingsText("[1, 2", "broken");
    EXPECT_EQ(Log::Lines().size(), 4u);
    EXPECT_EQ(AdsSimulator::Settings(AdNetwork::Mediation).Of(AdFormat::Rewarded).noFillCode, 204);
}

TEST(SdkEventTest, HandlersMayDetachOthersAndAThrowingOneDoesNotStopTheRest) {
    Log::ClearRecord();
    SdkEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference; the real id is only
    // known once the second handler is added.
    SdkEvent<int>::Id second = 0;
    event += [&](int) {
        calls.push_back("first");
        // Removes a handler while the event is being invoked. It is later in line and must be
        // skipped in this same round.
        event.Remove(second);
    };
    second = event.Add([&](int) { calls.push_back("second"); });
    // The exception is caught per handler and logged, so the one after it still runs.
    event += [](int) { throw std::runtime_error("boom"); };
    event += [&](int v) { calls.push_back("last " + std::to_string(v)); };
    event.Invoke(4);
    EXPECT_EQ(calls, (Lines{"first", "last 4"}));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].text, "an SDK event handler failed: boom");
    // Four added, one removed. A handler that throws stays attached.
    EXPECT_EQ(event.Count(), 3u);
}

}  // namespace
