// Ads_Manager: rewarded videos, the reward callback and the "no ad" notice.
#include <algorithm>

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

namespace {
bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }
}  // namespace

void Ads_Manager::InitializeRewardedAds() {
    Log::Info("Initial Reward AppLovin");
    MediationAdEvents& events = MediationSdk::Events(AdFormat::Rewarded);
    const Ref<Ads_Manager> self(this);
    events.loaded += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnRewardedAdLoadedEvent(id, info);
    };
    events.loadFailed += [self](const std::string& id, const MediationErrorInfo& error) {
        if (self) self->OnRewardedAdFailedEvent(id, error);
    };
    events.displayFailed += [self](const std::string& id, const MediationErrorInfo& error,
                                   const MediationAdInfo& info) {
        if (self) self->OnRewardedAdFailedToDisplayEvent(id, error, info);
    };
    events.clicked += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnRewardedAdClickedEvent(id, info);
    };
    events.hidden += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnRewardedAdDismissedEvent(id, info);
    };
    events.rewardReceived += [self](const std::string& id, const MediationReward& reward, const MediationAdInfo& info) {
        if (self) self->OnRewardedAdReceivedRewardEvent(id, reward, info);
    };
    events.revenuePaid += [self](const std::string& id, const MediationAdInfo& info) {
        if (self) self->OnAdRevenuePaidEvent(id, info);
    };
    // Comes last so that the handlers are in place when the first load answers.
    LoadRewardedVideo();
}

// Also started by name from OnRewardedAdFailedEvent, so the string there must match this name.
void Ads_Manager::LoadRewardedVideo() {
    if (!Online()) return;
    Log::Info("Load Reward AppLovin");
    MediationSdk::LoadRewardedAd(LovinRewarded);
}

void Ads_Manager::ShowRewardedVideo(RewardUserDelegate _delegate) {
    if (!Online()) {
        EnableNoAdLoaded();
        return;
    }
    Log::Info("Reward AppLovin Show Call");
    // Formats that the ready report never set up (the device was offline then) cannot pay: they
    // answer as not ready.
    if (mediationFormatsSetUp_ && MediationSdk::IsRewardedAdReady(LovinRewarded)) {
        Log::Info("Reward AppLovin Will Display");
        // Stored just before the show and replaces an older callback. On the paths that show
        // nothing, the stored one is left untouched and the new one is dropped.
        NotifyReward = std::move(_delegate);
        MediationSdk::ShowRewardedAd(LovinRewarded);
        return;
    }
    Log::Info("Reward AppLovin Not Loaded");
    EnableNoAdLoaded();
    if (mediationFormatsSetUp_) LoadRewardedVideo();
}

void Ads_Manager::EnableNoAdLoaded() {
    if (!NoAdLoaded) return;
    // If the notice is still up, its pending hide is cancelled first; otherwise the old timer
    // would cut the new notice short. A second call after 0.6 s keeps it up until 1.6 s.
    if (NoAdLoaded->activeInHierarchy()) {
        CancelInvoke("DisanleNoAd");
        NoAdLoaded->SetActive(false);
    }
    NoAdLoaded->SetActive(true);
    Invoke("DisanleNoAd", 1.0f);
}

// Runs by name from the timer, so the odd spelling must match the strings in EnableNoAdLoaded.
void Ads_Manager::DisanleNoAd() {
    if (NoAdLoaded) NoAdLoaded->SetActive(false);
    CancelInvoke("DisanleNoAd");
}

void Ads_Manager::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void Ads_Manager::OnRewardedAdFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
    if (rewardedRetryAttempt < 1000) ++rewardedRetryAttempt;  // the delay stops growing at 64 s anyway
    // Same steps as for interstitials: 2 s after the first failure, 8 s after the third, 64 s from
    // the sixth on.
    const float delay = static_cast<float>(1 << std::min(6, rewardedRetryAttempt));
    Log::Info("Rewarded ad failed to load with error code: " + errorInfo.CodeName());
    Invoke("LoadRewardedVideo", delay);
}

void Ads_Manager::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                   const MediationAdInfo&) {
    Log::Info("Rewarded ad failed to display with error code: " + errorInfo.CodeName());
    // The ad that was to pay will not: its callback must not pay for the next one either.
    NotifyReward = RewardUserDelegate();
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad clicked");
    OppenApp_Not_Shown = true;
}

// Pays nothing: the reward comes solely from the rewardReceived event, so a video closed without
// it just loads the next one.
void Ads_Manager::OnRewardedAdDismissedEvent(const std::string&, const MediationAdInfo&) {
    Log::Info("Rewarded ad dismissed");
    OppenApp_Not_Shown = true;
    LoadRewardedVideo();
}

void Ads_Manager::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationReward&, const MediationAdInfo&) {
    Log::Info("Rewarded ad received reward");
    Time::timeScale = 1;
    PayStoredReward();
}

// Pays for rewarded videos and for paying interstitials, which share the one NotifyReward slot.
void Ads_Manager::PayStoredReward() {
    if (!NotifyReward) return;
    // The callback is moved out and the slot emptied before it runs. A callback that starts
    // another rewarded show can then store a new one without it being erased afterwards, and a
    // second reward event finds nothing to pay.
    RewardUserDelegate pay = std::move(NotifyReward);
    NotifyReward = RewardUserDelegate();  // at most once per shown ad
    // The object that asked may have been destroyed while the ad was up; calling into it would
    // then be invalid, so the reward is dropped and logged.
    if (!pay.OwnerAlive()) {
        Log::Info("Reward dropped: its " + pay.ownerName() + " is gone");
        return;
    }
    pay();
}
