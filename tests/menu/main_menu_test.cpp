// The menu scene: coin labels, the mode highlight, the interstitial slot rules, the scene of a
// stored mode, the return from a game against the other start steps of the scene, the free-coins
// reward, and the small components of the menu (progress bar, promotion tile).
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/constants.h"
#include "menu/cross_promotion.h"
#include "menu/main_menu_handler.h"
#include "menu/network_checker.h"
#include "menu/progress_bar_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_test.h"

// Reads the return flag in its start step, as the daily reward does.
class ReturnFlagReader : public Component {
public:
    // Starts at -1, so a reader whose start step never ran matches neither 0 nor 1 and fails the
    // check.
    int seen = -1;
    void Start() override { seen = MainMenuHandler::gameplayback ? 1 : 0; }
    template <class V>
    void reflect(V& v) {
        v.field("seen", seen);
    }
    BRAINROTS_COMPONENT(ReturnFlagReader)
};
BRAINROTS_REGISTER_COMPONENT(ReturnFlagReader)

namespace {

// The return flag is static and outlives the scenes, so the fixture clears it both when it resets
// the engine and when a test ends. Without that, a test that sets it could make the next menu open
// on the mode panel.
class MainMenuTest : public EngineTest {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        MainMenuHandler::gameplayback = false;
        EngineTest::TearDown();
    }
    // Static and callable in mid-test: loops use it to give each round an engine of its own with a
    // chosen start order. It also clears the return flag, so a test that needs the flag must set
    // it after this call.
    static void Fresh(StartOrder order = StartOrder::Forward) {
        WorldSettings settings;
        settings.startOrder = order;
        ResetEngine(settings);
        MainMenuHandler::gameplayback = false;
    }
    // The menu scene as the game builds it, started.
    static MainMenuHandler* Menu() {
        // EXPECT is used here because the fatal ASSERT macros need a function that returns void.
        // After a failure the pointer still goes back to the caller and may be null.
        EXPECT_TRUE(World::Get().LoadSceneNow("MainMenu"));
        Frames(1);
        MainMenuHandler* menu = MainMenuHandler::Instance.get();
        EXPECT_NE(menu, nullptr);
        return menu;
    }
};

TEST_F(MainMenuTest, CreationKeepsTheScreenOnAndBothCoinLabelsShowTheShortBalance) {
    // Set to the other value first, so that the check below can pass only if the menu changed it.
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
    MainMenuHandler* menu = Menu();
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    EXPECT_TRUE(menu->environment->activeSelf());
    // From a thousand up the label is shortened to one decimal, which is dropped when it is zero:
    // 2000000 gives 2M, and INT_MAX, 2147483647, gives 2147.48 and so 2147.5M. Small and negative
    // balances are written in full.
    const std::pair<int, const char*> cases[] = {
        {1500, "$1.5K$"}, {999, "$999$"}, {2000000, "$2M$"}, {0, "$0$"}, {INT_MAX, "$2147.5M$"}, {-20, "$-20$"},
    };
    for (auto [cash, label] : cases) {
        Constants::SetPref(Constants::Cash, cash);
        menu->UpdateCoins();
        EXPECT_EQ(menu->cashText->text, label) << cash;
        EXPECT_EQ(menu->cashText2->text, label) << cash;
    }
}

TEST_F(MainMenuTest, FreeCoinsRewardAddsAHundredWithoutWrapping) {
    MainMenuHandler* menu = Menu();
    // The sum stops at the top of the int range. INT_MAX - 50 has room for only 50 of the 100
    // coins and ends at INT_MAX, and a balance already there stays; a plain addition would
    // overflow a signed int.
    for (auto [before, after] : {std::pair{1400, 1500}, {INT_MAX - 50, INT_MAX}, {INT_MAX, INT_MAX}}) {
        Constants::SetPref(Constants::Cash, before);
        menu->AddCoins();
        EXPECT_EQ(Constants::Getprefs(Constants::Cash), after) << before;
    }
    EXPECT_TRUE(menu->coinParticle->activeSelf());
    // No UpdateCoins call stands between the reward and this check, so AddCoins has to refresh the
    // label itself.
    EXPECT_EQ(menu->cashText->text, "$2147.5M$");

    // Without an ad manager (or offline) nothing is asked for and nothing is added.
    Constants::SetPref(Constants::Cash, 1400);
    menu->OnPress_FreeCoins();
    // A long wait, so that a reward paid with a delay would show up in the balance too.
    Seconds(20);
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), 1400);
}

TEST_F(MainMenuTest, OneModeIsHighlightedAndAnIndexOutsideTheButtonsReadsNothing) {
    MainMenuHandler* menu = Menu();
    // The sizes are asserted, not just expected, because the helper below indexes both lists up to
    // 3 without a check.
    ASSERT_EQ(menu->Hover.size(), 4u);
    ASSERT_EQ(menu->modePop.size(), 4u);
    // Gives two characters and a space per mode: H if the hover object is active, A if the pop
    // animation is enabled. Mode 2 alone reads "-- -- HA -- ", so one comparison shows both the
    // new highlight and that the others went out.
    auto lit = [&] {
        std::string s;
        for (std::size_t i = 0; i < 4; ++i)
            s += std::string(menu->Hover[i]->activeSelf() ? "H" : "-") + (menu->modePop[i]->enabled() ? "A " : "- ");
        return s;
    };
    EXPECT_EQ(lit(), "HA -- -- -- ");  // as the scene opens
    // The order matters: index 4 comes right after mode 0 was lit, so it shows that an index
    // outside the buttons also clears the highlight that was there.
    const std::pair<int, const char*> cases[] = {
        {2, "-- -- HA -- "}, {3, "-- -- -- HA "},  {0, "HA -- -- -- "},
        {4, "-- -- -- -- "}, {-1, "-- -- -- -- "}, {INT_MIN, "-- -- -- -- "},
    };
    for (auto [mode, expected] : cases) {
        menu->SelectedModeHover(mode);
        EXPECT_EQ(lit(), expected) << mode;
    }
    // Three of the six indexes are out of range, and each warns once.
    EXPECT_EQ(Warnings("no mode button"), 3);

    // Lists of unequal length: the entries that exist are used.
    menu->modePop.pop_back();
    // Index 3 now exists in Hover but not in modePop. The hover object still lights, the three
    // remaining animations go off, and the missing entry adds the fourth warning.
    menu->SelectedModeHover(3);
    EXPECT_TRUE(menu->Hover[3]->activeSelf());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(menu->modePop[i]->enabled()) << i;
    EXPECT_EQ(Warnings("no mode button"), 4);
}

TEST_F(MainMenuTest, InterstitialSlotRules) {
    using Ad = MainMenuHandler::MenuAd;
    // The fields stand in the order of the arguments: the slot's switch, the second-network
    // switch, whether there is an ad manager, whether the device is online. A slot that is off or
    // has no ad manager gives None; then the second network wins, and only mediation depends on
    // being online.
    struct Case {
        bool slot, second, ads, online;
        Ad want;
    } cases[] = {
        {false, true, true, true, Ad::None},
        {false, false, true, true, Ad::None},
        {true, true, true, false, Ad::SecondNetwork},  // no network test on this branch
        {true, true, true, true, Ad::SecondNetwork},
        {true, true, false, true, Ad::None},  // and no ad manager means no interstitial
        {true, false, true, true, Ad::Mediation},
        {true, false, true, false, Ad::None},
        {true, false, false, true, Ad::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainMenuHandler::ChooseMenuInterstitial(c.slot, c.second, c.ads, c.online), c.want)
            << c.slot << c.second << c.ads << c.online;

    // Without an ad manager every slot is quiet, whatever the switches.
    MainMenuHandler* menu = Menu();
    menu->ShowInters_Three();
    menu->ShowInters();
    // Choosing a mode must still lead on to the environment panel when no interstitial is shown.
    menu->ModeSelected();
    EXPECT_TRUE(menu->envSelection->activeSelf());
}

TEST_F(MainMenuTest, StoredModeChoosesTheSceneAndAnyOtherValueGoesBackToTheModeChoice) {
    const std::pair<int, const char*> cases[] = {
        {0, "Gameplay"}, {1, "Gameplay"}, {2, "Gameplay"}, {3, "GameplayPlant"}, {4, ""}, {-1, ""}, {INT_MAX, ""},
    };
    // Modes 0 to 2 share one scene and 3 has its own. Any other number gives an empty name, which
    // the caller has to treat as no scene.
    for (auto [mode, scene] : cases) EXPECT_EQ(MainMenuHandler::SceneForMode(mode), scene) << mode;

    MainMenuHandler* menu = Menu();
    Constants::SetPref(Constants::SelectedMode, 9);
    // Switched on by hand, so that the later check sees the failed start hide it and not merely
    // find it hidden.
    menu->weaponSelection->SetActive(true);
    menu->On_NextScene();
    // The result is read after a wait, so a load that came late would show in the active scene's
    // name.
    Seconds(2.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(menu->Loading->activeSelf());
    EXPECT_FALSE(menu->weaponSelection->activeSelf());
    EXPECT_TRUE(menu->ModeSelection->activeSelf());
    EXPECT_EQ(LogCount(LogLevel::Error, "SelectedMode 9 has no game scene"), 1);
}

TEST_F(MainMenuTest, ReturnFromAGameOpensTheModePanelOnceAndOtherStartsSeeTheFlag) {
    // A reader stands on each side of the handler, so whichever way the start steps run, one of
    // them can come after the menu's. Both must still see the flag set, which rules out a menu
    // that clears it at once in its own start step.
    for (StartOrder order : {StartOrder::Forward, StartOrder::Reverse, StartOrder::Shuffle}) {
        Fresh(order);
        MainMenuHandler::gameplayback = true;
        ReturnFlagReader* readers[2] = {};
        MainMenuHandler* menu = nullptr;
        // The panels begin in the state opposite to the one expected, main on and modes off, so
        // both checks need the menu to act.
        World::Get().LoadSceneFrom("Menu", [&](Scene& s) {
            readers[0] = s.CreateObject("Before")->AddComponent<ReturnFlagReader>();
            GameObject* main = s.CreateObject("Main");
            GameObject* modes = s.CreateObject("Modes");
            modes->SetActive(false);
            menu = s.CreateObject("Handler")->AddComponent<MainMenuHandler>();
            menu->MainMenu = main;
            menu->ModeSelection = modes;
            readers[1] = s.CreateObject("After")->AddComponent<ReturnFlagReader>();
        });
        Frames(1);
        EXPECT_EQ(readers[0]->seen, 1) << static_cast<int>(order);
        EXPECT_EQ(readers[1]->seen, 1) << static_cast<int>(order);
        // Seen by both readers and cleared again within the same single frame; left set, it would
        // open the mode panel on the next entry as well.
        EXPECT_FALSE(MainMenuHandler::gameplayback);
        EXPECT_FALSE(menu->MainMenu->activeSelf());
        EXPECT_TRUE(menu->ModeSelection->activeSelf());
    }
    // The next plain entry shows the main panel.
    MainMenuHandler* menu = Menu();
    // There is no Fresh before this entry: it runs in the engine of the last round, with the flag
    // as the menu itself left it.
    EXPECT_TRUE(menu->MainMenu->activeSelf());
    EXPECT_FALSE(menu->ModeSelection->activeSelf());
    EXPECT_EQ(Warnings("coin label"), 1);  // the hand-made scene above had none
}

// ---- progress bar ----

TEST_F(MainMenuTest, ProgressPercentageRoundsHalvesToEven) {
    // Ties show the rounding: 1/8 is 12.5 and goes down to 12, 3/8 is 37.5 and goes up to 38, 5/8
    // is 62.5 and gives 62, 7/8 is 87.5 and gives 88. A total of 0 gives 0 and not the result of
    // 0/0.
    const std::tuple<float, float, int> cases[] = {
        {0.0f, 5.0f, 0},  {2.5f, 5.0f, 50}, {0.625f, 5.0f, 12}, {1.0f, 8.0f, 12}, {3.0f, 8.0f, 38},
        {5.0f, 8.0f, 62}, {7.0f, 8.0f, 88}, {4.99f, 5.0f, 100}, {0.0f, 0.0f, 0},
    };
    for (auto [elapsed, total, want] : cases)
        EXPECT_EQ(ProgressBarController::Percentage(elapsed, total), want) << elapsed << "/" << total;
}

TEST_F(MainMenuTest, ProgressBarFillsOnceAndEndsFull) {
    for (float duration : {1.0f, 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Fresh();
        ProgressBarController* bar = nullptr;
        World::Get().LoadSceneFrom("Bar", [&](Scene& s) {
            GameObject* go = s.CreateObject("Bar");
            bar = go->AddComponent<ProgressBarController>();
            bar->duration = duration;
            bar->percentageText = s.CreateObject("Text", go)->AddComponent<Text>();
            bar->progressBar = s.CreateObject("Fill", go)->AddComponent<Image>();
        });
        Frames(1);
        // False for zero, negative and NaN durations alike, so those three must be full after the
        // first frame.
        if (duration > 0) {
            EXPECT_EQ(bar->percentageText->text, "0%");
            EXPECT_EQ(bar->progressBar->fillAmount(), 0.0f);
            Seconds(0.5);
            // Half way: the text is the bar's fill in whole percent.
            const float fill = bar->progressBar->fillAmount();
            // The range is wide because time moves in whole frames and the fill need not be
            // exactly one half.
            EXPECT_GT(fill, 0.4f);
            EXPECT_LT(fill, 0.6f);
            // With a total of 1 the fill is itself the ratio, so text and bar are checked against
            // each other and not against a fixed number.
            EXPECT_EQ(bar->percentageText->text, std::to_string(ProgressBarController::Percentage(fill, 1.0f)) + "%");
            Seconds(1);
        }
        EXPECT_EQ(bar->percentageText->text, "100%") << duration;
        EXPECT_EQ(bar->progressBar->fillAmount(), 1.0f) << duration;
    }
}

// ---- promotion tile ----

TEST_F(MainMenuTest, PromotionTileCyclesInRealTimeAndRestartsOnEveryEnable) {
    CrossPromotion* promo = nullptr;
    World::Get().LoadSceneFrom("Promo", [&](Scene& s) {
        GameObject* tile = s.CreateObject("Tile");
        promo = tile->AddComponent<CrossPromotion>();
        for (int i = 0; i < 3; ++i) s.CreateObject("Thumb" + std::to_string(i), tile);
    });
    auto shown = [&] {
        std::string s;
        for (Transform* t : promo->transform()->children()) s += t->gameObject()->activeSelf() ? "1" : "0";
        return s;
    };
    Frames(1);
    EXPECT_EQ(shown(), "100");
    // The game clock stands still from here on, so only a wait in real time can change the tile.
    Time::timeScale = 0;  // waits in real time
    // Each picture stays 2.5 seconds. The extra 0.1 keeps this and the later looks just past a
    // change, at about 2.6, 5.1 and 7.6 seconds.
    Seconds(2.6);
    EXPECT_EQ(shown(), "010");
    Seconds(2.5);
    EXPECT_EQ(shown(), "001");
    Seconds(2.5);
    EXPECT_EQ(shown(), "100");
    Seconds(2.5);

    // Switching the component off and on (its object stays on) runs one round, from the first.
    promo->set_enabled(false);
    // By now the second picture is due again, so finding the first one right after this line, with
    // no frame run, shows a restart and not a continued round.
    promo->set_enabled(true);
    EXPECT_EQ(shown(), "100");
    Seconds(2.6);
    EXPECT_EQ(shown(), "010");
    promo->gameObject()->SetActive(false);
    promo->gameObject()->SetActive(true);
    EXPECT_EQ(shown(), "100");
    // The wait starts over too: at 1.5 seconds the first picture is still up, and at 2.6 the
    // second has come.
    Seconds(1.5);
    EXPECT_EQ(shown(), "100");
    Seconds(1.1);
    EXPECT_EQ(shown(), "010");
}

TEST_F(MainMenuTest, ConnectivityPanelFollowsTheChecksOnTheGameClock) {
    NetworkChecker* checker = nullptr;
    World::Get().LoadSceneFrom("Net", [&](Scene& s) {
        checker = s.CreateObject("Checker")->AddComponent<NetworkChecker>();
        GameObject* panel = s.CreateObject("Panel");
        checker->noNetworkPanel = panel;
    });
    Device::SetReachability(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_FALSE(checker->noNetworkPanel->activeSelf());  // hidden until the first check
    Seconds(1.05);
    EXPECT_TRUE(checker->noNetworkPanel->activeSelf());
    // With the game clock stopped no check comes due, so the panel stays up for five seconds
    // although the network is back.
    Time::timeScale = 0;
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(5);
    EXPECT_TRUE(checker->noNetworkPanel->activeSelf());
    Time::timeScale = 1;
    Seconds(1.05);
    EXPECT_FALSE(checker->noNetworkPanel->activeSelf());

    checker->checkInterval = std::numeric_limits<float>::quiet_NaN();
    // Three frames but one warning: the bad interval must not be reported on every frame.
    Frames(3);
    EXPECT_EQ(Warnings("checkInterval is not a number"), 1);
}

}  // namespace
