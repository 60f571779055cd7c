#pragma once
// The seven-day daily reward of the main menu: one claim per wait, 50 to 500 coins, a rewarded
// video to double a claim and another to skip the wait.
#include <cstdint>
#include <string>
#include <vector>

#include "ads/fwd.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class DailyReward7 : public Component {
public:
    Ref<Ads_Manager> mediation;
    int secondsToWait = 10;
    bool canGetReward = true;
    std::vector<Ref<Button>> rewardButton;  // days 0 to 6; child 0 of each is its claimed mark
    Ref<Text> displayText;
    Ref<Text> rewardText;
    Ref<Text> rewardText2;
    std::uint64_t lastRewarded = 0;
    std::uint64_t difference = 0;
    std::uint64_t milisec = 0;
    float milisecToWait = 0;
    float secondsLeft = 0;
    Ref<GameObject> DailyRewardPanel;
    Ref<GameObject> ClaimNextBtn;
    Ref<GameObject> RewardPrefabs;
    Ref<GameObject> Claim;
    Ref<GameObject> Cross;
    int currentDayReward = 0;

    // It reads the return flag as the game scene left it, before the menu handler clears it.
    int ExecutionOrder() const override { return -50; }
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void GetReward();
    void DoubleReward();
    void WatchVideoToGetNext();
    void OnClose();
    void DoubleIt();
    void HandleShowResult();
    bool CanGetReward();
    void MyFun2();
    void MyFun();
    void ShowRewrdMsg(int day, int reward, std::string rewardType);

    // The coins a claim pays when "Day" is `day` before it; 0 from day 7 on.
    static int AmountForDay(int day);
    // Local time in ticks: 100-nanosecond units since 1 January of the year 1.
    static std::uint64_t NowTicks();
    // "LastRewarded" as stored: an unsigned decimal number of ticks. Anything else reads as 0 (the
    // reward claimable at once), with a warning, so a damaged value never blocks the track.
    static std::uint64_t ReadTicks(const std::string& text);

    template <class V>
    void reflect(V& v) {
        v.field("mediation", mediation);
        v.field("secondsToWait", secondsToWait);
        v.field("canGetReward", canGetReward);
        v.field("rewardButton", rewardButton);
        v.field("displayText", displayText);
        v.field("rewardText", rewardText);
        v.field("rewardText2", rewardText2);
        v.field("lastRewarded", lastRewarded);
        v.field("difference", difference);
        v.field("milisec", milisec);
        v.field("milisecToWait", milisecToWait);
        v.field("secondsLeft", secondsLeft);
        v.field("DailyRewardPanel", DailyRewardPanel);
        v.field("ClaimNextBtn", ClaimNextBtn);
        v.field("RewardPrefabs", RewardPrefabs);
        v.field("Claim", Claim);
        v.field("Cross", Cross);
        v.field("currentDayReward", currentDayReward);
        v.method("GetReward", &DailyReward7::GetReward);
        v.method("DoubleReward", &DailyReward7::DoubleReward);
        v.method("WatchVideoToGetNext", &DailyReward7::WatchVideoToGetNext);
        v.method("OnClose", &DailyReward7::OnClose);
        v.method("DoubleIt", &DailyReward7::DoubleIt);
        v.method("HandleShowResult", &DailyReward7::HandleShowResult);
    }
    BRAINROTS_COMPONENT(DailyReward7)

private:
    Ref<Button> DayButton(int day) const;
    bool warnedWait_ = false;  // a negative secondsToWait has been reported
};
