// Ads_Manager: interstitials of both networks. The mediation interstitial is reloaded after every
// close and failure (load failures back off); the second network's is loaded once per close.
#include <algorithm>

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

namespace {
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

// ---- mediation interstitial ----

void Ads_Manager::InitializeInterstitialAds() {
    // The setup flag is raised only after all handlers are subscribed. ShowInterstitial relies on
    // it: without the hidden handler, a shown ad would neither pay its reward nor load its
    // successor.
    Log::Info("Initial Inters AppLovin");
    MediationAdEvents& events = MediationSdk::Events(AdFormat::Interstitial);
    const Ref<Ads_Manager> self(this);
    events.loaded += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnInterstitialLoadedEvent(id, info);
    };
    events.loadFailed += [self](const std::string& id, const MediationErrorInfo& error) {
        if (self) self->OnInterstitialFailedEvent(id, error);
    };
    events.displayFailed += [self](const std::string& id, const MediationErrorInfo& error,
                                   const MediationAdInfo& info) {
        if (self) self->InterstitialFailedToDisplayEvent(id, error, info);
    };
    events.hidden += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnInterstitialDismissedEvent(id, info);
    };
    events.revenuePaid += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAdRevenuePaidEvent(id, info);
    };
    events.clicked += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnInterstitialAdClickedEvent(id, info);
    };
    interstitialSetUp_ = true;
    LoadInterstitial();
}

// Also started by name through Invoke, so a rename must change the strings in
// OnInterstitialFailedEvent too. Offline it returns without scheduling another try; the next
// ShowInterstitial made online then asks again.
void Ads_Manager::LoadInterstitial() {
    if (!Online()) return;
    Log::Info("Load Inters AppLovin");
    MediationSdk::LoadInterstitial(LovinInterstitial);
}

void Ads_Manager::ShowInterstitial() {
    if (!Online()) return;
    Log::Info("Inters AppLovin Show Call");
    // Not set up at the ready report (offline then): nothing of it reaches us, so it counts as not ready.
    if (interstitialSetUp_ && MediationSdk::IsInterstitialReady(LovinInterstitial)) {
        Log::Info("Inters AppLovin Will Display");
        // Marks the latest show as a plain one but leaves interReward alone, since a paying ad may
        // still be waiting for its close.
        lastInterShowPays_ = false;
        MediationSdk::ShowInterstitial(LovinInterstitial);
        return;
    }
    Log::Info("Inters AppLovin Not Loaded");
    if (interstitialSetUp_) LoadInterstitial();
}

// Shows the same ad unit as the plain overload, but pays the callback when the ad closes. If no ad
// is ready, the callback is dropped unpaid and a load is requested for a later call.
void Ads_Manager::ShowInterstitial(RewardUserDelegate _delegate) {
    if (!Online()) return;
    Log::Info("Rewarded Inters AppLovin Show Call");
    if (interstitialSetUp_ && MediationSdk::IsInterstitialReady(LovinInterstitial)) {
        Log::Info("Rewarded Inters AppLovin Will Display");
        NotifyReward = std::move(_delegate);
        // interReward says that a reward is owed, lastInterShowPays_ that the latest show was the
        // paying one. Both, and the callback, are stored before the SDK call so that an event
        // raised by it finds them set.
        interReward = true;
        lastInterShowPays_ = true;
        MediationSdk::ShowInterstitial(LovinInterstitial);
        return;
    }
    Log::Info("Rewarded Inters AppLovin Not Loaded");
    if (interstitialSetUp_) LoadInterstitial();
}

void Ads_Manager::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Interstitial loaded");
    // The next failure starts the delays again at 2 s.
    interstitialRetryAttempt = 0;
}

void Ads_Manager::OnInterstitialFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    if (interstitialRetryAttempt < 1000) ++interstitialRetryAttempt;  // the delay stops growing at 64 s anyway
    // The delay doubles with each failure in a row: the first gives 1 << 1 = 2 s, the second 4 s,
    // the sixth 64 s, and from the seventh on min keeps the shift at 6. The cap on the counter
    // keeps it from overflowing.
    const float delay = static_cast<float>(1 << std::min(6, interstitialRetryAttempt));
    Log::Info("Interstitial failed to load with error code: " + errorInfo.CodeName());
    // One retry pending at a time, however many loads failed meanwhile.
    CancelInvoke("LoadInterstitial");
    Invoke("LoadInterstitial", delay);
}

void Ads_Manager::InterstitialFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                   const MediationAdInfo&) {
    Log::Info("Interstitial failed to display with error code: " + errorInfo.CodeName());
    // A display failure answers the show just asked for. If that was the ad that was to pay, it
    // never showed: its reward must not be paid by the next close. (A plain show refused while
    // the paying ad is still up leaves that one's reward alone.)
    if (interReward && lastInterShowPays_) {
        interReward = false;
        NotifyReward = RewardUserDelegate();
    }
    // Runs at once, without the delay used for failed loads, and leaves the retry counter as it
    // is.
    LoadInterstitial();
}

void Ads_Manager::OnInterstitialDismissedEvent(const std::string&, const MediationAdInfo&) {
    if (interReward) {
        Log::Info("Give Reward On Inter Dismissed");
        // Cleared before the callback runs. If the callback starts another paying show, that show
        // sets the flag again, and clearing it afterwards would lose the new reward.
        interReward = false;
        PayStoredReward();
    }
    Log::Info("Interstitial dismissed");
    // Comes after the reward callback, so a time scale set by the callback is overwritten with 1.
    Time::timeScale = 1;
    LoadInterstitial();
    OppenApp_Not_Shown = true;
}

void Ads_Manager::OnInterstitialAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Interstitial Ad is Clicked");
    OppenApp_Not_Shown = true;
}

// Not a plain query: a true answer reached through the clock also restarts the interval, so a
// caller that asks and then shows nothing has still used it up. Exactly 15.0 s since the last mark
// gives false, 15.1 s gives true and a new mark. With the preference at 1, the answer is true and
// the mark stays as it was.
bool Ads_Manager::isDealayCompleteForInterAds() {
    if (Constants::Getprefs("InterInterval") == 1) return true;
    Log::Info("In Interval");
    if (DeviceClock::UtcNow().TotalSecondsSince(TimeForInterAds) > 15.0) {
        setTime1ForInterAds();
        return true;
    }
    return false;
}

void Ads_Manager::setTime1ForInterAds() { TimeForInterAds = DeviceClock::UtcNow(); }

// ---- second network's interstitial ----

void Ads_Manager::LoadAdmobInterstitial() {
    // Keeps an ad that can still be shown and lets a pending request finish, so repeated calls
    // cost no extra requests. NoInventory does not block, so a call after a failure asks again.
    if (!isAdmobInitialized) return;
    if (interstitialAd && interstitialAd->CanShowAd()) return;
    if (iAdStatus == AdLoadingStatus::Loading || adsStatus == AdType::NoAds) return;
    if (!Online()) return;
    Log::Info("ZQ >> Admob: inter ad :LoadRequest");
    // Set before LoadInterAd, because the answer arrives in a callback and calls made until then
    // must be refused.
    iAdStatus = AdLoadingStatus::Loading;
    LoadInterAd(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
}

void Ads_Manager::LoadInterAd(const std::string& ID) {
    if (interstitialAd) DestroyInterstitialAd();
    const Ref<Ads_Manager> self(this);
    second_network::InterstitialAd::Load(
        ID, CreateAdRequest(),
        [self](std::shared_ptr<second_network::InterstitialAd> ad, std::optional<second_network::AdError> error) {
            // The manager may be gone when the answer comes. Nobody would own the ad then, so it
            // is destroyed here.
            if (!self) {
                if (ad) ad->Destroy();
                return;
            }
            self->OnAdmobInterstitialLoaded(std::move(ad), error);
        });
}

// An error and a missing ad end the same way, with NoInventory and no timed retry; the next
// LoadAdmobInterstitial or ShowAdmobInterstitial asks again.
void Ads_Manager::OnAdmobInterstitialLoaded(std::shared_ptr<second_network::InterstitialAd> ad,
                                            const std::optional<second_network::AdError>& error) {
    if (error) {
        iAdStatus = AdLoadingStatus::NoInventory;
        Log::Info("ZQ >> Admob:Interstitial Ad failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        iAdStatus = AdLoadingStatus::NoInventory;
        Log::Info("ZQ >> Admob:Interstitial Ad failed to load.");
        return;
    }
    iAdStatus = AdLoadingStatus::Loaded;
    Log::Info("ZQ >> Admob:Interstitial Ad loaded.");
    // A request made meanwhile by another path would have replaced it: keep one interstitial only.
    if (interstitialAd && interstitialAd != ad) DestroyInterstitialAd();
    interstitialAd = ad;
    const Ref<Ads_Manager> self(this);
    ad->fullScreenContentOpened += [] {
        // An opened ad is used up, so the status drops back here and not just at the close.
        iAdStatus = AdLoadingStatus::NotLoaded;
        Log::Info("ZQ >> Admob:Interstitial Ad open.");
    };
    ad->fullScreenContentClosed += [self] {
        iAdStatus = AdLoadingStatus::NotLoaded;
        // The static status and flag are set even without a manager; only the reload needs one.
        if (self) self->LoadAdmobInterstitial();
        Log::Info("ZQ >> Admob: Interstitial Ad closed.");
        OppenApp_Not_Shown = true;
    };
    ad->impressionRecorded += [] { Log::Info("ZQ >> Admob:Interstitial Ad recorded an impression."); };
    ad->clicked += [] {
        Log::Info("ZQ >> Admob:Interstitial Ad recorded a click.");
        OppenApp_Not_Shown = true;
    };
    ad->fullScreenContentFailed += [](const second_network::AdError& e) {
        Log::Info("ZQ >> Admob:Interstitial Ad failed to show with error: " + e.GetMessage());
    };
    ad->paid += [](const second_network::AdValue& value) {
        LogSecondNetworkPaid("Interstitial ad received a paid event.", value);
    };
}

// Does nothing when no ad is held. It leaves iAdStatus alone, because LoadInterAd calls it when
// the status already says Loading.
void Ads_Manager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Log::Info("ZQ >> Admob:Interstitial Ad Destroyed.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void Ads_Manager::ShowAdmobInterstitial() {
    if (!isAdmobInitialized || adsStatus != AdType::Ads) return;
    if (!Online()) {
        Log::Info("ZQ >> Admob:iad:ShowCall:Offline");
        return;
    }
    Log::Info("ZQ >> Admob:iad:ShowCall");
    // A true answer also proves that interstitialAd is not null, which the Show below relies on.
    if (IsInterstitialAdReady()) {
        Log::Info("ZQ >> Admob:iad:WillDisplay");
        interstitialAd->Show();
        return;
    }
    Log::Info("ZQ >> Admob:Interstitial Ad No Inventory.");
    // Loads for a later call; the ad is not shown by itself when it arrives.
    LoadAdmobInterstitial();
}

bool Ads_Manager::IsInterstitialAdAvailable() const { return interstitialAd && interstitialAd->CanShowAd(); }

bool Ads_Manager::IsInterstitialAdReady() const { return IsInterstitialAdAvailable(); }
