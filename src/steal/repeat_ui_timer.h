#pragma once
// The steal scene's ad timer: counts down a remotely set number of seconds, warns in the last 10,
// and at the end either shows an interstitial and counts again, or puts up the next offer panel
// until the player picks one of its buttons.
#include <vector>

#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class RepeatUITimer : public Component {
public:
    float timerDuration = 60;
    Ref<GameObject> AdTimerBg;
    Ref<Text> timerText;
    bool autoStartFirstTime = true;
    std::vector<Ref<GameObject>> completePanel;
    Ref<Ads_Manager> mediation;
    Coroutine timerRoutine;
    bool firstRunDone = false;
    int panelIndex = 0;
    bool adWarningShown = false;
    int adPanelCycleIndex = 0;

    static constexpr float WarningSeconds = 10.0f;
    static constexpr int FreeReward = 100;
    static constexpr int RewardedReward = 200;

    void Awake() override;
    void Start() override;
    void StartTimer();
    void CloseAdPanel();
    void GetReward();
    void DoubleReward();

    template <class V>
    void reflect(V& v) {
        v.field("timerDuration", timerDuration);
        v.field("AdTimerBg", AdTimerBg);
        v.field("timerText", timerText);
        v.field("autoStartFirstTime", autoStartFirstTime);
        v.field("completePanel", completePanel);
        v.field("timerRoutine", timerRoutine);
        v.field("mediation", mediation);
        v.field("firstRunDone", firstRunDone);
        v.field("panelIndex", panelIndex);
        v.field("adWarningShown", adWarningShown);
        v.field("adPanelCycleIndex", adPanelCycleIndex);
        v.method("StartTimer", &RepeatUITimer::StartTimer);
        v.method("CloseAdPanel", &RepeatUITimer::CloseAdPanel);
        v.method("GetReward", &RepeatUITimer::GetReward);
        v.method("DoubleReward", &RepeatUITimer::DoubleReward);
        v.method("Double", &RepeatUITimer::Double);
    }
    BRAINROTS_COMPONENT(RepeatUITimer)

private:
    void Double();
    Sequence Countdown();
    void OnTimerComplete();
    void HidePanels();
    void ButtonPressed();
};
