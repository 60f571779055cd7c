#pragma once
// What the steal scene's reward buttons share: they ask for a rewarded video only while the
// device is online, and their reward calls back the button's component, held weakly.
#include "ads/ads_manager.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"

namespace rewarded_offer {

inline bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// Without an ad manager, or offline, nothing (not even the ad manager's notice).
template <class T>
void AskOnline(T* owner, const Ref<Ads_Manager>& mediation, void (T::*grant)()) {
    Ads_Manager* ads = mediation.get();
    if (!ads || !Online()) return;
    ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(owner, grant));
}

inline void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace rewarded_offer
