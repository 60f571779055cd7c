// The seven-day daily reward: the claim track and its amounts, the wait and its countdown text,
// the device clock going backwards, a damaged stored time, and the panel after a game.
#include <gtest/gtest.h>

#include "menu/daily_reward7.h"
#include "menu/main_menu_handler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"

namespace {

class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Log::ClearRecord();
        PreferenceStore::CloseDefault();
        DeviceClock::Reset();
        MainMenuHandler::gameplayback = false;
    }
    void TearDown() override { MainMenuHandler::gameplayback = false; }

    DailyReward7* Make() {
        DailyReward7* r = nullptr;
        World::Get().LoadSceneFrom("Menu", [&](Scene& s) {
            GameObject* panel = s.CreateObject("DailyRewardPanel");
            panel->SetActive(false);
            r = s.CreateObject("Daily")->AddComponent<DailyReward7>();
            r->DailyRewardPanel = panel;
            for (int d = 0; d < 7; ++d) {
                GameObject* b = s.CreateObject("Day" + std::to_string(d), panel);
                s.CreateObject("Claimed", b)->SetActive(false);
                r->rewardButton.push_back(b->AddComponent<Button>());
            }
            r->displayText = s.CreateObject("Status", panel)->AddComponent<Text>();
            r->rewardText = s.CreateObject("RewardText", panel)->AddComponent<Text>();
            r->rewardText2 = s.CreateObject("RewardText2", panel)->AddComponent<Text>();
            r->RewardPrefabs = s.CreateObject("RewardMessage", panel);
            r->RewardPrefabs->SetActive(false);
            r->Claim = s.CreateObject("Claim", panel);
            r->Cross = s.CreateObject("Cross", panel);
            r->ClaimNextBtn = s.CreateObject("ClaimNext", panel);
        });
        Frame();
        return r;
    }
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
    static void Later(double seconds) {
        DeviceClock::Advance(seconds);
        Frame();
    }
};

TEST_F(DailyRewardTest, FirstStartPaysFiftyAndTheTrackPaysThirteenSeventyInAll) {
    DailyReward7* r = Make();
    EXPECT_EQ(PreferenceStore::GetInt("FirstDay"), 1);
    EXPECT_EQ(PreferenceStore::GetString("LastRewarded"), "0");
    EXPECT_TRUE(r->DailyRewardPanel->activeSelf());
    EXPECT_EQ(r->displayText->text, "Claim Today's Reward!");
    r->GetReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 50);
    EXPECT_EQ(PreferenceStore::GetInt("Day"), 1);
    EXPECT_EQ(r->rewardText->text, "50 Coins");
    EXPECT_EQ(r->rewardText2->text, "YOU GOT YOUR DAY 1 REWARD");
    EXPECT_TRUE(r->rewardButton[0]->transform()->GetChild(0)->gameObject()->activeSelf());
    Frame();
    EXPECT_EQ(r->displayText->text, "Reward in \"00h 00m 10s\"");

    // A claim while waiting pays nothing.
    r->GetReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 50);

    for (int day = 1; day < 7; ++day) {
        Later(10.5);
        ASSERT_TRUE(r->canGetReward) << day;
        r->GetReward();
    }
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 1370);
    EXPECT_EQ(PreferenceStore::GetInt("Day"), 7);
    EXPECT_EQ(r->currentDayReward, 500);
    // Past the track: a claim pays nothing but starts a new wait.
    Later(10.5);
    const std::string before = PreferenceStore::GetString("LastRewarded");
    r->GetReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 1370);
    EXPECT_NE(PreferenceStore::GetString("LastRewarded"), before);
}

TEST_F(DailyRewardTest, TheWaitEndsStrictlyAfterItsLengthAndCountsDown) {
    DailyReward7* r = Make();
    r->GetReward();
    Later(10.0);
    EXPECT_FALSE(r->canGetReward);  // exactly 0 seconds left
    Later(0.05);
    EXPECT_TRUE(r->canGetReward);

    r->GetReward();
    r->secondsToWait = 3726;
    Later(0.8);  // 3725.2 s left
    EXPECT_EQ(r->displayText->text, "Reward in \"01h 02m 05s\"");
}

TEST_F(DailyRewardTest, ClockBackwardsOrADamagedTimeMakesTheRewardClaimable) {
    DailyReward7* r = Make();
    r->GetReward();
    Frame();
    EXPECT_FALSE(r->canGetReward);
    DeviceClock::SetLocal(DeviceClock::Now().AddSeconds(-3600));
    Frame();
    EXPECT_TRUE(r->canGetReward);

    PreferenceStore::SetString("LastRewarded", "yesterday");
    DailyReward7* again = Make();
    EXPECT_TRUE(again->canGetReward);
    bool warned = false;
    for (auto& l : Log::Lines()) warned |= l.text.find("\"LastRewarded\" is not a number") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(DailyRewardTest, BackFromAGameThePanelStaysClosed) {
    MainMenuHandler::gameplayback = true;
    DailyReward7* r = Make();
    EXPECT_FALSE(r->DailyRewardPanel->activeSelf());
}

}  // namespace
