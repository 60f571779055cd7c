/*
 * Runs a repeating countdown in a coroutine, writes the time left into a text, and lets
 * OnTimerComplete choose what follows by adPanelCycleIndex. At 0 it starts the next countdown at
 * once and asks for an interstitial. At a higher index it shows a panel, and the timer rests until
 * a button handler, or the reward callback Double, calls StartTimer. Awake has to set the duration
 * before Start uses it.
 */
#include "steal/repeat_ui_timer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "ads/ads_manager.h"
#include "ads/remote_configuration_setting.h"
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "steal/game_manager_steal.h"

BRAINROTS_REGISTER_COMPONENT(RepeatUITimer)

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The whole minutes and seconds left. A huge remote duration has more minutes than an int holds:
// they stop at its limit before the conversion (converting a float out of range is undefined).
struct TimerClock {
    // ClockOf never returns -1, so the first comparison in Countdown always differs and the text
    // is written on the first pass.
    int minutes = -1, seconds = -1;
    friend bool operator==(const TimerClock&, const TimerClock&) = default;
};
TimerClock ClockOf(float left) {
    // NaN counts as 0, and infinity is cut to 1e300 because fmod of infinity is NaN, which has no
    // int value. Example: 125.7 gives 2 minutes and 5 seconds, shown as "02:05".
    const double l = std::isnan(left) ? 0.0 : std::clamp(static_cast<double>(left), 0.0, 1e300);
    const double minutes = std::min(std::floor(l / 60.0), static_cast<double>(INT_MAX));
    const double seconds = std::floor(std::fmod(l, 60.0));
    return {static_cast<int>(minutes), static_cast<int>(seconds)};
}
// "MM:SS".
std::string TimerText(TimerClock clock) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d", clock.minutes, clock.seconds);
    return buf;
}
}  // namespace

// The remote value replaces whatever duration the scene data held, and it is read only here.
void RepeatUITimer::Awake() {
    timerDuration = RemoteConfigurationSetting::GamePlayAdTime;
    mediation = World::Get().FindObjectOfType<Ads_Manager>();
}

void RepeatUITimer::Start() {
    if (!autoStartFirstTime) return;
    StartTimer();
    firstRunDone = true;
}

void RepeatUITimer::HidePanels() {
    for (auto& panel : completePanel) Show(panel, false);
}

// Works as start and restart: a countdown still running is stopped first, so two never run side by
// side. A NaN duration also fails the test below and leaves the timer idle.
void RepeatUITimer::StartTimer() {
    HidePanels();
    adWarningShown = false;
    Show(AdTimerBg, false);
    if (timerRoutine.valid()) StopCoroutine(timerRoutine);
    timerRoutine = Coroutine();
    // A duration of 0 or less (a fetch without "GamePlayAdTime") would end every countdown at
    // once and ask for an interstitial every frame: the timer stays idle for this scene instead.
    if (!(timerDuration > 0)) {
        Log::Info("ad timer: no duration above 0; the timer stays idle");
        return;
    }
    timerRoutine = StartCoroutine(Countdown());
}

Sequence RepeatUITimer::Countdown() {
    float left = timerDuration;
    // The text changes once a second: it is formatted again only then.
    TimerClock shownClock;
    std::string shown;
    for (;;) {
        // Tested before the subtraction, so "00:00" stays up for one frame before the completion
        // runs.
        if (left <= 0) {
            // The handle is dropped first because OnTimerComplete may call StartTimer, which would
            // otherwise stop this very coroutine. Clearing it afterwards would lose the handle of
            // the new countdown.
            timerRoutine = Coroutine();
            OnTimerComplete();
            co_return;
        }
        left = std::max(0.0f, left - Time::deltaTime);
        if (!adWarningShown && left <= WarningSeconds) {
            adWarningShown = true;
            Show(AdTimerBg, true);
            Log::Error("TIMERRRR SHOWWW");
        }
        if (Text* text = timerText.get()) {
            if (const TimerClock clock = ClockOf(left); !(clock == shownClock)) {
                shownClock = clock;
                shown = TimerText(clock);
            }
            // Compared with the text itself, so a change made elsewhere is also put right.
            if (text->text != shown) text->text = shown;
        }
        co_await NextFrame{};
    }
}

void RepeatUITimer::OnTimerComplete() {
    Log::Info("⏱ Timer Finished - Calling Function!");
    HidePanels();
    if (adPanelCycleIndex == 0) {
        Show(AdTimerBg, false);
        // The next countdown does not wait for the ad, and it runs even without an ad manager.
        StartTimer();
        if (Ads_Manager* ads = mediation.get()) ads->ShowInterstitial();
        Log::Error("simple addddd ");
    } else {
        Log::Error("panellll addddd ");
        const int k = adPanelCycleIndex - 1;
        if (k < static_cast<int>(completePanel.size())) Show(completePanel[static_cast<std::size_t>(k)], true);
    }
    ++adPanelCycleIndex;
    // With two panels the index runs 0 (ad), 1 (first panel), 2 (second panel), then 3 wraps to 0.
    // Without panels every countdown ends in an ad.
    if (adPanelCycleIndex > static_cast<int>(completePanel.size())) adPanelCycleIndex = 0;
    Log::Error("AD PANEL CYCLE INDEX: " + std::to_string(adPanelCycleIndex));
}

void RepeatUITimer::ButtonPressed() {
    PlayButtonClick();
    Log::Info("💥 Function Called after 60 sec!");
}

void RepeatUITimer::CloseAdPanel() {
    ButtonPressed();
    if (RemoteConfigurationSetting::IsGamePlayAds && mediation) {
        Show(AdTimerBg, false);
        mediation->ShowInterstitial();
    }
    StartTimer();
}

// The coins are added before the interstitial is asked for, so they do not depend on it.
void RepeatUITimer::GetReward() {
    PlayButtonClick();
    if (GameManagerSteal* gm = GameManagerSteal::instance.get()) gm->AddCoins(FreeReward);
    Log::Info("💥 Function Called after 60 sec!");
    if (RemoteConfigurationSetting::IsGamePlayAds && mediation) {
        Show(AdTimerBg, false);
        mediation->ShowInterstitial();
    }
    StartTimer();
}

// Does not restart the timer: the panel stays up until the reward calls Double.
void RepeatUITimer::DoubleReward() {
    ButtonPressed();
    if (Ads_Manager* ads = mediation.get()) {
        Show(AdTimerBg, false);
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &RepeatUITimer::Double));
    }
}

void RepeatUITimer::Double() {
    if (GameManagerSteal* gm = GameManagerSteal::instance.get()) gm->AddCoins(RewardedReward);
    StartTimer();
}
