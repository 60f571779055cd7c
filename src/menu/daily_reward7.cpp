#include "menu/daily_reward7.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

// "LastRewarded" as stored: an unsigned decimal number of ticks. Anything else reads as 0 (the
// reward claimable at once), with a warning, so a damaged value never blocks the track.
std::uint64_t ReadTicks(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        Log::Warning("DailyReward7: \"LastRewarded\" is not a number of ticks (\"" + text + "\"); the reward is claimable");
        return 0;
    }
    return value;
}

}  // namespace

int DailyReward7::AmountForDay(int day) {
    static const int amounts[7] = {50, 100, 120, 150, 200, 250, 500};
    return day >= 0 && day < 7 ? amounts[day] : 0;
}

std::uint64_t DailyReward7::NowTicks() {
    const std::int64_t sinceYearOne = DeviceClock::Now().micros - DateTime::MinValue().micros;
    return sinceYearOne < 0 ? 0 : static_cast<std::uint64_t>(sinceYearOne) * 10u;
}

Ref<Button> DailyReward7::DayButton(int day) const {
    if (day < 0 || day >= static_cast<int>(rewardButton.size())) return nullptr;
    return rewardButton[static_cast<std::size_t>(day)];
}

bool DailyReward7::CanGetReward() {
    const std::uint64_t now = NowTicks();
    difference = now - lastRewarded;  // a last claim in the future wraps around: claimable
    milisec = difference / 10000;
    milisecToWait = static_cast<float>(static_cast<std::int32_t>(static_cast<std::int64_t>(secondsToWait) * 1000));
    secondsLeft = (milisecToWait - static_cast<float>(milisec)) / 1000.0f;
    const bool claimable = secondsLeft < 0;
    if (claimable) {
        Show(ClaimNextBtn, false);
    } else {
        Show(Cross, true);
        Show(Claim, false);
    }
    return claimable;
}

void DailyReward7::OnEnable() { mediation = World::Get().FindObjectOfType<Ads_Manager>(); }

void DailyReward7::Start() {
    if (Constants::Getprefs("Day") == 1) Show(ClaimNextBtn, true);
    if (Constants::Getprefs("FirstDay") != 0) {
        MyFun2();
    } else {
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
    const int h = static_cast<int>(std::floor(secondsLeft / 3600.0f));
    secondsLeft -= static_cast<float>(h) * 3600.0f;
    const int m = static_cast<int>(std::floor(secondsLeft / 60.0f));
    const float s = std::fmod(secondsLeft, 60.0f);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Reward in \"%02dh %02dm %02ds\"", h, m, static_cast<int>(std::lround(s)));
    displayText->text = buf;
}

void DailyReward7::MyFun() {
    Ref<Button> button = DayButton(Constants::Getprefs("Day"));
    if (!button) return;
    if (UIAnimation* anim = button->GetComponent<UIAnimation>()) anim->set_enabled(false);
    button->transform()->set_localScale({0.9f, 0.9f, 0.9f});
}

void DailyReward7::MyFun2() {
    const int days = Constants::Getprefs("Day");
    for (int i = 0; i < days; ++i) {
        Ref<Button> button = DayButton(i);
        if (button && button->transform()->childCount() > 0) button->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
}

void DailyReward7::GetReward() {
    MyFun();
    Show(Claim, false);
    const int d = Constants::Getprefs("Day");
    if (Ref<Button> button = DayButton(d)) button->set_enabled(false);
    if (canGetReward) {
        const int amount = AmountForDay(d);
        if (amount > 0) {
            Show(ClaimNextBtn, true);
            Constants::SetPref("Day", d + 1);
            ShowRewrdMsg(d, amount, "Coins");
            CoinMath::AddToPref(Constants::Cash, amount);
            currentDayReward = amount;
        }
        lastRewarded = NowTicks();
        Constants::SetPrefstring("LastRewarded", std::to_string(lastRewarded));
        canGetReward = false;
        RefreshMenuCoins();
    }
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
    lastRewarded = 0;
    Show(Claim, true);
}

void DailyReward7::OnClose() {
    PlayButtonClick();
    Show(DailyRewardPanel, false);
    Show(RewardPrefabs, false);
}
