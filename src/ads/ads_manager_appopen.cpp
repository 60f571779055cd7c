// Ads_Manager: app-open ads of both networks and the resume rule. The first app-open ad of a
// process is shown as soon as it has loaded; after that one is tried at each regain of focus,
// unless the player comes back from another full-screen ad or an ad click, and at most once per
// 10 seconds.
#include <algorithm>

#include "ads/ads_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace {
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

// ---- mediation app-open ad ----

void Ads_Manager::InitializeAppOppen() {
    Log::Info("Initial AppOpen AppLovin");
    MediationAdEvents& events = MediationSdk::Events(AdFormat::AppOpen);
    const Ref<Ads_Manager> self(this);
    events.hidden += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAppOpenDismissedEvent(id, info);
    };
    events.clicked += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAppOpenClickedEvent(id, info);
    };
    events.revenuePaid += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAdRevenuePaidEvent(id, info);
    };
    events.loaded += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAppOpenLoadedEvent(id, info);
    };
    appOpenSetUp_ = true;
    LoadAppOpen();
}

void Ads_Manager::LoadAppOpen() {
    if (!Online()) return;
    Log::Info("Load AppOpen AppLovin");
    MediationSdk::LoadAppOpenAd(LovinAppOpen);
}

void Ads_Manager::ShowAppOpen() {
    if (!Online()) return;
    Log::Info("AppOpen AppLovin Show Call");
    // Not set up (offline at the ready report, or served by the other network then): not ready.
    if (!appOpenSetUp_) return;
    if (!MediationSdk::IsAppOpenAdReady(LovinAppOpen)) {
        LoadAppOpen();
        return;
    }
    Log::Info("Ready To Show AppOpen AppLovin");
    MediationSdk::ShowAppOpenAd(LovinAppOpen);
}

void Ads_Manager::OnAppOpenLoadedEvent(const std::string&, const MediationAdInfo&) {
    if (!firstOpen) return;
    firstOpen = false;
    Log::Info("FirstOpen AppOpen Ad");
    ShowAppOpen();
}

void Ads_Manager::OnAppOpenDismissedEvent(const std::string&, const MediationAdInfo&) { LoadAppOpen(); }

void Ads_Manager::OnAppOpenClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("AppOpen AD is Clicked");
}

// ---- second network's batch ----

void Ads_Manager::LoadAdmobAppOpenAd() {
    if (!isAdmobInitialized || adsStatus != AdType::Ads || !Online()) return;
    Log::Info("ZQ >> Admob: AppOpen Ad : LoadRequest");
    LoadAdmobOpenAd(ADMOB_ID.ADMOB_AppOpen_AD_ID);
}

void Ads_Manager::LoadAdmobOpenAd(const std::string& ID) {
    for (int i = 0; i < static_cast<int>(appOpenAd.size()); ++i) {
        if (appOpenAd[static_cast<std::size_t>(i)]) DestroyAppOpenAd(i);
    }
    appOpenAd.clear();
    // Answers still on their way for the batch replaced here belong to no batch any more.
    const std::uint64_t batch = ++appOpenBatch_;
    const Ref<Ads_Manager> self(this);
    for (int i = 0; i < TempCounte; ++i) {
        second_network::AppOpenAd::Load(
            ID, CreateAdRequest(),
            [self, batch](std::shared_ptr<second_network::AppOpenAd> ad, std::optional<second_network::AdError> error) {
                if (!self || self->appOpenBatch_ != batch) {
                    if (ad) ad->Destroy();
                    return;
                }
                self->OnAdmobAppOpenLoaded(std::move(ad), error);
            });
    }
}

void Ads_Manager::OnAdmobAppOpenLoaded(std::shared_ptr<second_network::AppOpenAd> ad,
                                       const std::optional<second_network::AdError>& error) {
    if (error) {
        Log::Info("ZQ >> Admob: AppOpen Ad : failed to load with error: " + error->GetMessage());
        return;
    }
    if (!ad) {
        Log::Info("ZQ >> Admob: AppOpen Ad : failed to load : ");
        return;
    }
    Log::Info("ZQ >> Admob: AppOpen Ad : loaded. Please background the app and return.");
    appOpenAd.push_back(ad);
    const Ref<Ads_Manager> self(this);
    const std::weak_ptr<second_network::AppOpenAd> weak = ad;
    ad->fullScreenContentOpened += [] { Log::Info("ZQ >> Admob: AppOpen Ad : opened : "); };
    ad->fullScreenContentClosed += [self, weak] {
        if (self) self->OnAdmobAppOpenClosed(weak.lock());
    };
    ad->impressionRecorded += [] { Log::Info("ZQ >> Admob: App open ad recorded an impression : "); };
    ad->clicked += [] { Log::Info("ZQ >> Admob: App open ad recorded a click : "); };
    ad->fullScreenContentFailed += [self, weak](const second_network::AdError& e) {
        Log::Info("ZQ >> Admob: App open ad failed to show with error: " + e.GetMessage());
        if (self) self->OnAdmobAppOpenFailedToShow(weak.lock());
    };
    ad->paid += [](const second_network::AdValue& value) {
        LogSecondNetworkPaid("App open ad received a paid event.", value);
    };
    if (firstOpen && static_cast<int>(appOpenAd.size()) == TempCounte) {
        firstOpen = false;
        Log::Info("FirstOpen AppOpen Ad");
        ShowAdmobAppOpenAd();
    }
}

void Ads_Manager::RemoveFromAppOpenBatch(const std::shared_ptr<second_network::AppOpenAd>& ad) {
    auto it = std::find(appOpenAd.begin(), appOpenAd.end(), ad);
    if (ad && it != appOpenAd.end()) appOpenAd.erase(it);
    if (appOpenAd.empty()) {
        appOpenAd.clear();
        LoadAdmobAppOpenAd();
    }
}

void Ads_Manager::OnAdmobAppOpenClosed(const std::shared_ptr<second_network::AppOpenAd>& closed) {
    // The entry of the ad that closed goes (not simply the last one), so a batch of shown ads
    // always empties and the next batch is requested.
    RemoveFromAppOpenBatch(closed);
    Log::Info("ZQ >> Admob: AppOpen Ad : closed : " + std::to_string(appOpenAd.size()));
}

void Ads_Manager::OnAdmobAppOpenFailedToShow(const std::shared_ptr<second_network::AppOpenAd>& failed) {
    // A failed show used the ad up: it can never open, so it must not hold the batch back.
    RemoveFromAppOpenBatch(failed);
}

void Ads_Manager::ShowAdmobAppOpenAd() {
    if (!isAdmobInitialized || adsStatus != AdType::Ads) return;
    Log::Info("ZQ >> Admob: AppOpen Ad:ShowCall = " + std::to_string(appOpenAd.size()));
    // Showing may change nothing in the batch now (its events come later), but keep a copy anyway.
    const std::vector<std::shared_ptr<second_network::AppOpenAd>> batch = appOpenAd;
    for (int i = static_cast<int>(batch.size()) - 1; i >= 0; --i) {
        if (IsAppOpenAdAvailable(i)) batch[static_cast<std::size_t>(i)]->Show();
    }
}

bool Ads_Manager::IsAppOpenAdAvailable(int Counter) const {
    if (Counter < 0 || Counter >= static_cast<int>(appOpenAd.size())) return false;
    const auto& ad = appOpenAd[static_cast<std::size_t>(Counter)];
    return ad && ad->CanShowAd();
}

void Ads_Manager::DestroyAppOpenAd(int Counter) {
    if (Counter < 0 || Counter >= static_cast<int>(appOpenAd.size())) return;
    auto& ad = appOpenAd[static_cast<std::size_t>(Counter)];
    if (!ad) return;
    ad->Destroy();
    ad.reset();
}

// ---- resume ----

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    const bool passed = DeviceClock::UtcNow().TotalSecondsSince(TimeForAppOpenAds) > 10.0;
    if (passed) setTime1ForAds();
    return passed;
}

void Ads_Manager::setTime1ForAds() { TimeForAppOpenAds = DeviceClock::UtcNow(); }

void Ads_Manager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    AudioListener::pause = false;
    // A second manager, about to remove itself, leaves the resume to the live one.
    if (instance.get() != this) return;
    if (firstOpen) return;
    if (OppenApp_Not_Shown) {
        OppenApp_Not_Shown = false;
        return;
    }
    if (!isDealayCompleteForAppOpenAds()) return;
    if (isAdmobAppOpen) ShowAdmobAppOpenAd();
    else ShowAppOpen();
}
