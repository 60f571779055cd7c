#pragma once
// On the pause, level-complete and level-failed panels: an interstitial when the panel is
// enabled, for each of its flags whose remote switch is on. Despite the name it asks for the
// mediation interstitial. The manager is looked up once, at creation.
#include "ads/ads_manager.h"
#include "platform/core/component.h"

class Show_Admob_InterstitialAd : public Component {
public:
    bool Pause = false;
    bool Fail = false;
    bool Complete = false;

    void Awake() override;
    void OnEnable() override;

    template <class V>
    void reflect(V& v) {
        v.field("Pause", Pause);
        v.field("Fail", Fail);
        v.field("Complete", Complete);
    }
    BRAINROTS_COMPONENT(Show_Admob_InterstitialAd)

private:
    Ref<Ads_Manager> mediation;
};
