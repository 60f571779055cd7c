// The seven-day daily reward: the claim track and its amounts, the wait and its countdown text,
// the device clock going backwards, a damaged stored time, and the panel after a game.
#include <climits>

#include <gtest/gtest.h>

#include "menu/daily_reward7.h"
#include "menu/main_menu_handler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_test.h"

namespace {

// The tests move the device clock by hand and run a frame, so waits of seconds or hours pass at
// once. Each one builds a small menu with the panel, seven day buttons and the texts, then claims
// through GetReward and checks coins, day count, labels and visible objects. A change of the clock
// or of the wait shows only after the next frame, so checks follow a call to Frame or Later. State
// stored before Make plays the part of an earlier run.
class DailyRewardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The flag is static and outlives scenes, so it is cleared on both sides of each test.
        MainMenuHandler::gameplayback = false;
    }
    void TearDown() override {
        MainMenuHandler::gameplayback = false;
        EngineTest::TearDown();
    }

    DailyReward7* Make() {
        DailyReward7* r = nullptr;
        World::Get().LoadSceneFrom("Menu", [&](Scene& s) {
            GameObject* panel = s.CreateObject("DailyRewardPanel");
            // The panel starts closed, so finding it open later proves that the component opened
            // it. The component sits on an object of its own and can run while the panel is off.
            panel->SetActive(false);
            r = s.CreateObject("Daily")->AddComponent<DailyReward7>();
            r->DailyRewardPanel = panel;
            for (int d = 0; d < 7; ++d) {
                GameObject* b = s.CreateObject("Day" + std::to_string(d), panel);
                // The mark must be the button's first child, since the tests look it up with
                // GetChild(0).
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
        // The clock moves first so that the frame already sees the new time.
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
    // The countdown text appears only with the frame after the claim, and it starts at the full
    // ten seconds.
    EXPECT_EQ(r->displayText->text, "Reward in \"00h 00m 10s\"");

    // A claim while waiting pays nothing.
    r->GetReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 50);

    for (int day = 1; day < 7; ++day) {
        // 10.5 seconds is just over the wait of 10, so each pass is claimable once. The first
        // claim paid 50, so these six add 1320, the last of them 500.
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
    // At exactly 10.0 seconds the wait still holds; 10.05 ends it.
    Later(0.05);
    EXPECT_TRUE(r->canGetReward);

    // Whole seconds first, then hours, minutes and seconds: no "60s".
    struct Case {
        int wait;
        double later;
        const char* text;
    } cases[] = {
        {3726, 0.8, "Reward in \"01h 02m 05s\""},  // 3725.2 s left
        {60, 0.4, "Reward in \"00h 01m 00s\""},    // 59.6 s
        {3600, 0.3, "Reward in \"01h 00m 00s\""},  // 3599.7 s
        {10, 0.0, "Reward in \"00h 00m 10s\""},    // right after the claim
        {10, 9.6, "Reward in \"00h 00m 00s\""},    // 0.4 s: not yet claimable
    };
    for (const Case& c : cases) {
        // Each case first sets the wait to 0 and lets time pass, which makes the reward claimable
        // whatever wait the previous case left. Only after the claim does its own wait apply.
        Later(0.05);
        r->secondsToWait = 0;
        Later(0.05);
        ASSERT_TRUE(r->canGetReward);
        r->GetReward();
        r->secondsToWait = c.wait;
        Later(c.later);
        // The time left is rounded to the nearest second and then split up: 3725.2 becomes 3725,
        // or 1 h 2 min 5 s, and 59.6 becomes 60, which carries into a full minute. Rounding the
        // seconds after the split would show 60 of them.
        EXPECT_EQ(r->displayText->text, c.text) << c.wait << " " << c.later;
    }
}

TEST_F(DailyRewardTest, AWaitBelowZeroIsNoWaitAndSaysSo) {
    DailyReward7* r = Make();
    r->GetReward();
    r->secondsToWait = -5;
    Later(0.05);
    // A second frame with the same bad wait must not log the error again; the count below is 1.
    Later(0.05);
    EXPECT_FLOAT_EQ(r->milisecToWait, 0);
    EXPECT_TRUE(r->canGetReward);
    int errors = 0;
    for (auto& l : Log::Lines())
        errors += l.level == LogLevel::Error && l.text.find("secondsToWait -5 is below 0") != std::string::npos;
    EXPECT_EQ(errors, 1);
    // A long wait in milliseconds does not overflow.
    r->GetReward();
    // 3,000,000 times 1000 is 3,000,000,000, above the int limit of 2,147,483,647, so the product
    // must not be formed in int.
    r->secondsToWait = 3000000;  // 3e9 ms
    Frame();
    EXPECT_FLOAT_EQ(r->milisecToWait, 3e9f);
    EXPECT_FALSE(r->canGetReward);
}

TEST_F(DailyRewardTest, ClaimableShowsTheClaimAndHidesTheCross) {
    DailyReward7* r = Make();
    EXPECT_TRUE(r->Claim->activeSelf());
    // Switched on by hand, so that the next check proves the frame hides it and not that it was
    // hidden already.
    r->Cross->SetActive(true);
    Frame();
    EXPECT_FALSE(r->Cross->activeSelf());
    r->GetReward();
    Frame();
    EXPECT_FALSE(r->Claim->activeSelf());
    EXPECT_TRUE(r->Cross->activeSelf());
    Later(10.5);
    EXPECT_TRUE(r->canGetReward);
    EXPECT_TRUE(r->Claim->activeSelf());
    EXPECT_FALSE(r->Cross->activeSelf());
    EXPECT_FALSE(r->ClaimNextBtn->activeSelf());
}

TEST_F(DailyRewardTest, MarksOfADayCountBeyondTheTrackStopAtTheLastButton) {
    PreferenceStore::SetInt("FirstDay", 1);
    // The loop over the marks has to be bounded by the seven buttons and not by this number, which
    // also cannot be increased by one without overflow.
    PreferenceStore::SetInt("Day", INT_MAX);
    PreferenceStore::SetString("LastRewarded", "0");
    DailyReward7* r = Make();
    for (int d = 0; d < 7; ++d)
        EXPECT_TRUE(r->rewardButton[static_cast<std::size_t>(d)]->transform()->GetChild(0)->gameObject()->activeSelf())
            << d;
}

TEST_F(DailyRewardTest, ClockBackwardsIsNoTimeAndADamagedTimeMakesTheRewardClaimable) {
    DailyReward7* r = Make();
    r->GetReward();
    Frame();
    EXPECT_FALSE(r->canGetReward);
    const std::string claimed = PreferenceStore::GetString("LastRewarded");
    const DateTime claimTime = DeviceClock::Now();
    DeviceClock::SetLocal(claimTime.AddSeconds(-3600));
    Frame();
    EXPECT_FALSE(r->canGetReward);
    // The clock is an hour before the claim, so the elapsed time is held at 0. Wrapped around as
    // an unsigned number it would look like a very long wait already served.
    EXPECT_EQ(r->difference, 0u);
    EXPECT_EQ(r->displayText->text, "Reward in \"00h 00m 10s\"");
    // The setback must not rewrite the stored claim time, as the checks below count from it.
    EXPECT_EQ(PreferenceStore::GetString("LastRewarded"), claimed);
    // Forward again: the wait counts from the claim, not from the setback.
    DeviceClock::SetLocal(claimTime.AddSeconds(5));
    Frame();
    EXPECT_FALSE(r->canGetReward);
    DeviceClock::SetLocal(claimTime.AddSeconds(10.5));
    Frame();
    EXPECT_TRUE(r->canGetReward);

    // Text that is no number counts as no earlier claim: the reward opens and a warning names the
    // key.
    PreferenceStore::SetString("LastRewarded", "yesterday");
    DailyReward7* again = Make();
    EXPECT_TRUE(again->canGetReward);
    bool warned = false;
    for (auto& l : Log::Lines()) warned |= l.text.find("\"LastRewarded\" is not a number") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(DailyRewardTest, BackFromAGameThePanelStaysClosed) {
    // Set before Make, because the component decides about the panel as it starts.
    MainMenuHandler::gameplayback = true;
    DailyReward7* r = Make();
    EXPECT_FALSE(r->DailyRewardPanel->activeSelf());
}

}  // namespace
