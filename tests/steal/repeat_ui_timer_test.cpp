// The steal scene's ad timer: the countdown text, the warning, the cycle of interstitial and offer
// panels, the pause, the coin buttons, and a duration of 0.
#include <gtest/gtest.h>

#include "ads/remote_configuration_setting.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "steal/game_manager_steal.h"
#include "steal/repeat_ui_timer.h"
#include "support/engine_test.h"

namespace {

class RepeatUITimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RemoteConfigurationSetting::GamePlayAdTime = 60;
        RemoteConfigurationSetting::IsGamePlayAds = true;
    }
    void TearDown() override {
        RemoteConfigurationSetting::GamePlayAdTime = 60;
        RemoteConfigurationSetting::IsGamePlayAds = true;
        EngineTest::TearDown();
    }
    RepeatUITimer* Make(float duration, int panels) {
        RemoteConfigurationSetting::GamePlayAdTime = duration;
        RepeatUITimer* t = nullptr;
        World::Get().LoadSceneFrom("T", [&](Scene& s) {
            s.CreateObject("Manager")->AddComponent<GameManagerSteal>();
            t = s.CreateObject("Timer")->AddComponent<RepeatUITimer>();
            t->timerText = s.CreateObject("Text")->AddComponent<Text>();
            t->AdTimerBg = s.CreateObject("Warning");
            t->AdTimerBg->SetActive(false);
            for (int i = 0; i < panels; ++i) {
                GameObject* p = s.CreateObject("Panel" + std::to_string(i));
                t->completePanel.push_back(p);
            }
        });
        return t;
    }
};

TEST_F(RepeatUITimerTest, CountdownTextAndWarning) {
    struct Case {
        float duration;
        const char* first;
        bool warned;
    } cases[] = {{60, "00:59", false},
                 {75.5f, "01:15", false},
                 {8, "00:07", true},
                 {6000.5f, "100:00", false},
                 // a huge remote duration: the minutes stop at the int's limit
                 {1.3e11f, "2147483647:52", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        World::Reset();
        RepeatUITimer* t = Make(c.duration, 0);
        Frames(2);  // the first step runs in the start, before any time has passed
        EXPECT_EQ(t->timerText->text, c.first);
        EXPECT_EQ(t->AdTimerBg->activeSelf(), c.warned);
    }
    Log::ClearRecord();
    RepeatUITimer* t = Make(60, 0);
    Frames(60 * 49);
    EXPECT_FALSE(t->AdTimerBg->activeSelf());
    Frames(70);
    EXPECT_TRUE(t->AdTimerBg->activeSelf());
    EXPECT_EQ(LogCount("TIMERRRR SHOWWW"), 1);

    // Written over from elsewhere, or another text put in its place, while the second stands
    // still (paused): the next frame shows the count there again.
    Time::timeScale = 0;
    const std::string shown = t->timerText->text;
    t->timerText->text = "?";
    Frames(1);
    EXPECT_EQ(t->timerText->text, shown);
    Text* other = World::Get().activeScene()->CreateObject("Other")->AddComponent<Text>();
    t->timerText = other;
    Frames(1);
    EXPECT_EQ(other->text, shown);
    Time::timeScale = 1;
}

TEST_F(RepeatUITimerTest, CycleOfInterstitialAndPanelsWithButtons) {
    RepeatUITimer* t = Make(2, 2);
    Frames(1);
    Frames(130);  // first end: an interstitial and a new countdown at once
    EXPECT_EQ(LogCount("simple addddd "), 1);
    EXPECT_EQ(t->adPanelCycleIndex, 1);
    EXPECT_FALSE(t->completePanel[0]->activeSelf());
    Frames(130);  // second end: the first panel, the timer stopped
    EXPECT_TRUE(t->completePanel[0]->activeSelf());
    EXPECT_EQ(LogCount("panellll addddd "), 1);
    Frames(300);
    EXPECT_EQ(LogCount("⏱ Timer Finished"), 2);
    t->GetReward();  // 100 coins and a new countdown
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 100);
    EXPECT_FALSE(t->completePanel[0]->activeSelf());
    Frames(130);  // third end: the second panel
    EXPECT_TRUE(t->completePanel[1]->activeSelf());
    t->CloseAdPanel();
    Frames(130);  // fourth end: an interstitial again
    EXPECT_EQ(LogCount("simple addddd "), 2);
    EXPECT_EQ(LogCount("AD PANEL CYCLE INDEX: 0"), 1);
}

TEST_F(RepeatUITimerTest, PausedTimerStandsStillAndAZeroDurationStaysIdle) {
    RepeatUITimer* t = Make(60, 1);
    Frames(30);
    const std::string shown = t->timerText->text;
    Time::timeScale = 0;
    Frames(600);
    EXPECT_EQ(t->timerText->text, shown);
    Time::timeScale = 1;

    RepeatUITimer* idle = Make(0, 1);
    Frames(120);
    EXPECT_EQ(LogCount("⏱ Timer Finished"), 0);
    EXPECT_EQ(LogCount("the timer stays idle"), 1);
    (void)idle;

    RemoteConfigurationSetting::IsGamePlayAds = false;
    RepeatUITimer* off = Make(60, 1);
    Frames(1);
    off->GetReward();
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 100);
}

}  // namespace
