/*
 * Runs a seven-day reward whose progress is kept in the preferences "Day" (days claimed so far)
 * and "LastRewarded" (time of the last claim in ticks). Start loads that time, and Update then
 * calls CanGetReward to compare it with the device clock, switch the claim objects and cache the
 * answer in canGetReward. GetReward pays only when that cached flag is set, then advances the day
 * and restarts the wait. Two rewarded videos hang off this: one pays the last amount again, the
 * other clears the wait.
 */
#include "menu/daily_reward7.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/ads_manager.h"
#include "foundation/constants.h"
#include "foundation/sounds_manager.h"
#include "menu/main_menu_handler.h"
#include "platform/anim/animation.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(DailyReward7)

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

void RefreshMenuCoins() {
    if (MainMenuHandler* menu = MainMenuHandler::Instance.get()) menu->UpdateCoins();
}

}  // namespace

// The whole text must be one unsigned number: "12x" stops short of the end, and an empty, negative
// or too large value fails as well. The 0 returned then counts as a claim made long ago.
std::uint64_t DailyReward7::ReadTicks(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        Log::Warning("DailyReward7: \"LastRewarded\" is not a number of ticks (\"" + text +
                     "\"); the reward is claimable");
        return 0;
    }
    return value;
}

// Day 0 pays 50 and day 6 pays 500. From 7 on the result is 0, which GetReward takes as nothing to
// pay.
int DailyReward7::AmountForDay(int day) {
    static const int amounts[7] = {50, 100, 120, 150, 200, 250, 500};
    return day >= 0 && day < 7 ? amounts[day] : 0;
}

std::uint64_t DailyReward7::NowTicks() {
    const std::int64_t sinceYearOne = DeviceClock::Now().micros - DateTime::MinValue().micros;
    // A tick is a tenth of a microsecond: one second is 1,000,000 micros and so 10,000,000 ticks,
    // which CanGetReward divides by 10000 to get 1000 milliseconds.
    return sinceYearOne < 0 ? 0 : static_cast<std::uint64_t>(sinceYearOne) * 10u;
}

// Returns null for a day past the list, such as after the last claim, so callers test the result.
Ref<Button> DailyReward7::DayButton(int day) const {
    if (day < 0 || day >= static_cast<int>(rewardButton.size())) return nullptr;
    return rewardButton[static_cast<std::size_t>(day)];
}

bool DailyReward7::CanGetReward() {
    const std::uint64_t now = NowTicks();
    // A clock set back before the last claim: no time has passed since it. The stored time stays
    // as it is, so moving the clock back and forth never opens the reward early.
    difference = now >= lastRewarded ? now - lastRewarded : 0;
    milisec = difference / 10000;
    // Update comes through here again and again, so the flag keeps the error to one log entry.
    if (secondsToWait < 0 && !warnedWait_) {
        Log::Error("DailyReward7: secondsToWait " + std::to_string(secondsToWait) + " is below 0; no wait");
        warnedWait_ = true;
    }
    // Widened to 64 bits before the multiplication, which would overflow an int from 2,147,484
    // seconds on.
    milisecToWait = static_cast<float>(static_cast<std::int64_t>(std::max(secondsToWait, 0)) * 1000);
    secondsLeft = (milisecToWait - static_cast<float>(milisec)) / 1000.0f;
    // Strictly below 0: with a wait of 60 seconds, 60,000 ms gives 0 and still waits, while 60,001
    // ms gives -0.001 and opens the claim.
    const bool claimable = secondsLeft < 0;
    if (claimable) {
        // Mirrors the waiting branch: the claim shows, the cross goes.
        Show(ClaimNextBtn, false);
        Show(Claim, true);
        Show(Cross, false);
    } else {
        Show(Cross, true);
        Show(Claim, false);
    }
    return claimable;
}

void DailyReward7::OnEnable() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void DailyReward7::Start() {
    // Shown before CanGetReward runs below, which hides it again if the reward is already
    // claimable.
    if (Constants::Getprefs("Day") == 1) Show(ClaimNextBtn, true);
    if (Constants::Getprefs("FirstDay") != 0) {
        MyFun2();
    } else {
        // Written before the read below, so that ReadTicks finds a number on the first run and the
        // first reward is open at once.
        Constants::SetPrefstring("LastRewarded", "0");
        Constants::SetPref("FirstDay", 1);
    }
    lastRewarded = ReadTicks(Constants::Getprefstring("LastRewarded"));
    canGetReward = CanGetReward();
    if (!MainMenuHandler::gameplayback) Show(DailyRewardPanel, true);
}

void DailyReward7::Update() {
    canGetReward = CanGetReward();
    const int d = Constants::Getprefs("Day");
    Ref<Button> button = DayButton(d);
    if (canGetReward) {
        if (displayText) displayText->text = "Claim Today's Reward!";
        if (button) {
            button->interactable = true;
            if (Transform* mark = button->transform()->childCount() > 0 ? button->transform()->GetChild(0) : nullptr)
                mark->gameObject()->SetActive(false);
            if (UIAnimation* anim = button->GetComponent<UIAnimation>()) anim->set_enabled(true);
        }
        return;
    }
    if (button) button->interactable = false;
    if (!displayText) return;
    // Whole seconds first, then hours, minutes and seconds of them: 59.6 s reads 00h 01m 00s,
    // never 60s.
    const long long whole = std::llround(static_cast<double>(std::max(secondsLeft, 0.0f)));
    // 3725.4 seconds left round to 3725, which gives 1 hour, 2 minutes and 5 seconds.
    const long long h = whole / 3600;
    // The member loses its whole hours here; the next CanGetReward works it out afresh.
    secondsLeft -= static_cast<float>(h) * 3600.0f;
    const long long m = whole % 3600 / 60;
    const long long s = whole % 60;
    char buf[96];
    std::snprintf(buf, sizeof buf, "Reward in \"%02lldh %02lldm %02llds\"", h, m, s);
    displayText->text = buf;
}

void DailyReward7::MyFun() {
    Ref<Button> button = DayButton(Constants::Getprefs("Day"));
    if (!button) return;
    if (UIAnimation* anim = button->GetComponent<UIAnimation>()) anim->set_enabled(false);
    button->transform()->set_localScale({0.9f, 0.9f, 0.9f});
}

void DailyReward7::MyFun2() {
    // With "Day" at 3 the marks of buttons 0, 1 and 2 come on; the minimum ends the loop at the
    // last button once "Day" exceeds the list.
    const int days = std::min(Constants::Getprefs("Day"), static_cast<int>(rewardButton.size()));
    for (int i = 0; i < days; ++i) {
        Ref<Button> button = DayButton(i);
        if (button && button->transform()->childCount() > 0)
            button->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
}

void DailyReward7::GetReward() {
    // Called before "Day" advances, since it looks up today's button from that preference.
    MyFun();
    Show(Claim, false);
    const int d = Constants::Getprefs("Day");
    if (Ref<Button> button = DayButton(d)) button->set_enabled(false);
    if (canGetReward) {
        const int amount = AmountForDay(d);
        if (amount > 0) {
            Show(ClaimNextBtn, true);
            // Stored before ShowRewrdMsg, which reads "Day" back for its text: the first claim has
            // d = 0, stores 1 and announces day 1 with 50 coins.
            Constants::SetPref("Day", d + 1);
            ShowRewrdMsg(d, amount, "Coins");
            CoinMath::AddToPref(Constants::Cash, amount);
            currentDayReward = amount;
        }
        // The member serves the running countdown and the preference the next start, so both are
        // written.
        lastRewarded = NowTicks();
        Constants::SetPrefstring("LastRewarded", std::to_string(lastRewarded));
        // Cleared at once, so a second call before the next Update pays nothing.
        canGetReward = false;
        RefreshMenuCoins();
    }
    // Runs after "Day" has moved on, so the day just claimed gets its mark too.
    MyFun2();
}

void DailyReward7::ShowRewrdMsg(int, int reward, std::string rewardType) {
    Show(RewardPrefabs, true);
    if (rewardText) rewardText->text = std::to_string(reward) + " " + rewardType;
    if (rewardText2) rewardText2->text = "YOU GOT YOUR DAY " + std::to_string(Constants::Getprefs("Day")) + " REWARD";
}

void DailyReward7::DoubleReward() {
    PlayButtonClick();
    if (Ads_Manager* ads = mediation.get(); ads && Online())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &DailyReward7::DoubleIt));
}

void DailyReward7::DoubleIt() {
    // Adds the amount GetReward has already paid once more, so 50 coins become 100 in all.
    CoinMath::AddToPref(Constants::Cash, currentDayReward);
    RefreshMenuCoins();
    Show(DailyRewardPanel, false);
    Show(RewardPrefabs, false);
}

void DailyReward7::WatchVideoToGetNext() {
    PlayButtonClick();
    if (Ads_Manager* ads = mediation.get(); ads && Online())
        ads->ShowRewardedVideo(Ads_Manager::RewardUserDelegate(this, &DailyReward7::HandleShowResult));
}

void DailyReward7::HandleShowResult() {
    Constants::SetPrefstring("LastRewarded", "0");
    // With 0 here the next Update finds the wait over and sets canGetReward; until then GetReward
    // would not pay.
    lastRewarded = 0;
    Show(Claim, true);
}

void DailyReward7::OnClose() {
    PlayButtonClick();
    Show(DailyRewardPanel, false);
    Show(RewardPrefabs, false);
}
