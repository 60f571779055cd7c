// The foundation every scene uses: store wrappers and coin arithmetic, the catalogue with its
// display names and price text, the audio manager, and the native class bridge.
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/brainrot_data.h"
#include "foundation/brainrot_selector_activator.h"
#include "foundation/constants.h"
#include "foundation/price_format.h"
#include "foundation/sounds_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/device/class_bridge.h"
#include "platform/device/device.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

namespace {

// These tests drive the foundation classes directly and check return values, stored preferences
// and log lines. The selector and sound fixtures build on this one and add a Make helper that
// loads a small scene around the component under test. Preferences are the input channel for the
// selector tests: the mode has to be stored before Make, since the selector makes its choice while
// the scene comes up. The log serves as the second output, so tests that repeat a step clear it in
// between.
class FoundationTest : public EngineTest {
protected:
    void TearDown() override {
        // The switch is static and outlives a test; left on, it would make the writes of later
        // tests fail.
        PreferenceStore::SetRefuseWrites(false);
        EngineTest::TearDown();
    }
};

// ---- store wrappers and coins ----

TEST_F(FoundationTest, WrappersReadDefaultsAndOnlyOneMeansTrue) {
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
    EXPECT_EQ(Constants::Getprefstring("never-written"), "");
    EXPECT_FALSE(PreferenceStore::HasKey("Cash"));  // reads create nothing

    // 2 and -1 would convert to true in C++, but here they read as false: the stored number is
    // compared with 1, not with 0.
    for (auto [stored, expected] : {std::pair{1, true}, {2, false}, {0, false}, {-1, false}}) {
        Constants::SetPref("flag", stored);
        EXPECT_EQ(Constants::GetBoolpref("flag"), expected) << stored;
    }
    EXPECT_FALSE(Constants::GetBoolpref("absent"));

    EXPECT_TRUE(Constants::SetBoolpref("flag", false));
    EXPECT_EQ(Constants::Getprefs("flag"), 0);
    // A stored false leaves a key holding 0, whereas an absent key merely reads as 0. Only HasKey
    // tells the two apart.
    EXPECT_TRUE(PreferenceStore::HasKey("flag"));

    Constants::SetPrefstring("name", "Gattino");
    EXPECT_EQ(Constants::Getprefstring("name"), "Gattino");
    Constants::DeletePref("flag");
    EXPECT_EQ(Constants::Getprefs("flag"), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("flag"));
}

TEST_F(FoundationTest, SetBoolprefReportsARefusedWrite) {
    Constants::SetPref("flag", 1);
    PreferenceStore::SetRefuseWrites(true);
    // The result says whether the write succeeded, not which value was written; the old 1 has to
    // survive the refusal.
    EXPECT_FALSE(Constants::SetBoolpref("flag", false));
    PreferenceStore::SetRefuseWrites(false);
    EXPECT_EQ(Constants::Getprefs("flag"), 1);
}

TEST_F(FoundationTest, CoinArithmeticStopsAtTheIntRange) {
    struct Case {
        int total;
        long long amount;
        int add, subtract;
    } cases[] = {
        {1000, 250, 1250, 750},
        {0, 0, 0, 0},
        {INT_MAX - 5, 10, INT_MAX, INT_MAX - 15},
        {INT_MAX, INT_MAX, INT_MAX, 0},
        {INT_MIN + 5, -10, INT_MIN, INT_MIN + 15},
        {100, LLONG_MAX, INT_MAX, INT_MIN},
        {100, LLONG_MIN, INT_MIN, INT_MAX},
    };
    // Sums stop at the nearer end of the int range: INT_MAX - 5 plus 10 gives INT_MAX, while
    // subtracting the same 10 gives INT_MAX - 15 exactly. The LLONG rows rule out two shortcuts:
    // 100 + LLONG_MAX overflows even in long long, and LLONG_MIN cannot be negated to turn a
    // subtraction into an addition.
    for (const Case& c : cases) {
        EXPECT_EQ(CoinMath::Add(c.total, c.amount), c.add) << c.total << " + " << c.amount;
        EXPECT_EQ(CoinMath::Subtract(c.total, c.amount), c.subtract) << c.total << " - " << c.amount;
    }
    Constants::SetPref("Cash", INT_MAX - 1);
    EXPECT_EQ(CoinMath::AddToPref("Cash", 100), INT_MAX);
    EXPECT_EQ(Constants::Getprefs("Cash"), INT_MAX);
}

// ---- price text ----

TEST_F(FoundationTest, PriceTextFollowsTheShortPattern) {
    // The unit is chosen before rounding to one decimal, so 999999 becomes 999.999, then 1000K and
    // not 1M. A half rounds up (1050 is 1.05, shown as 1.1K), and a zero decimal is dropped (1049
    // gives 1K). Negative numbers keep all their digits, even INT_MIN.
    const std::pair<int, const char*> cases[] = {
        {0, "0$"},          {999, "999$"},
        {1000, "1K$"},      {1049, "1K$"},
        {1050, "1.1K$"},    {1500, "1.5K$"},
        {1950, "2K$"},      {99950, "100K$"},
        {999999, "1000K$"}, {1000000, "1M$"},
        {1250000, "1.3M$"}, {INT_MAX, "2147.5M$"},
        {-5, "-5$"},        {INT_MIN, "-2147483648$"},
        {250, "250$"},      {1001, "1K$"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(PriceFormat::FormatPrice(value), text) << value;
}

TEST_F(FoundationTest, PriceTextUsesTheDeviceCulture) {
    Device::SetCulture({",", "\xE2\x88\x92"});  // a comma and a typographic minus
    EXPECT_EQ(PriceFormat::FormatPrice(1500), "1,5K$");
    EXPECT_EQ(PriceFormat::FormatPrice(1250000), "1,3M$");
    EXPECT_EQ(PriceFormat::FormatPrice(2000), "2K$");
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the 5 would become part of the last escape.
    EXPECT_EQ(PriceFormat::FormatPrice(-5),
              "\xE2\x88\x92"
              "5$");
}

// ---- catalogue ----

TEST_F(FoundationTest, ShippedCatalogueIsWholeAndPlaysWell) {
    // Starting at 0 makes the first entry's price positive too, as each price must exceed the one
    // before.
    int previousPrice = 0;
    int count = 0;
    for (int id = 0;; ++id) {
        BrainrotData* d = BrainrotData::Load(id);
        // The walk ends at the first id that does not load, so a gap would cut it short; the lower
        // bound on the count below catches that.
        if (!d) break;
        ++count;
        SCOPED_TRACE("brainrot " + std::to_string(id));
        EXPECT_EQ(d, BrainrotData::Load(id));  // same path, same entry
        EXPECT_EQ(d->brainletId, id);
        EXPECT_GE(d->brainletName.size(), 3u);
        for (auto& n : d->brainletName) EXPECT_FALSE(n.empty());
        EXPECT_GT(d->brainletPurchasePrice, previousPrice);
        EXPECT_LT(d->brainletSellPrice, d->brainletPurchasePrice);
        EXPECT_GT(d->brainletSellPrice, 0);
        // This one is fatal because the next line divides by the earning.
        ASSERT_GT(d->brainletEarning, 0);
        // Whole-number division drops the remainder: a price of 1000 with an earning of 15 gives
        // 66, which lies within the limits of 60 and 600.
        const int payback = d->brainletPurchasePrice / d->brainletEarning;
        EXPECT_GE(payback, 60);
        EXPECT_LE(payback, 600);
        EXPECT_GT(d->brainletHealth, 0);
        previousPrice = d->brainletPurchasePrice;
    }
    EXPECT_GE(count, 12);
    EXPECT_LE(BrainrotData::Load(0)->brainletPurchasePrice, 1000);
    // After the loop this holds the price of the last entry, the dearest because prices rise with
    // the id.
    EXPECT_GE(previousPrice, 2000000);
}

TEST_F(FoundationTest, MissingOrMalformedEntriesGiveNoEntry) {
    const TempFolder folder("brainrots-catalogue");
    const std::filesystem::path& root = folder.path();
    std::filesystem::create_directories(root / "BrainrotData");
    // Only the id and a name are given, and the entry still loads: absent number fields are no
    // error.
    std::ofstream(root / "BrainrotData" / "0.json") << R"({"brainletId": 0, "brainletName": ["A"]})";
    std::ofstream(root / "BrainrotData" / "1.json") << R"({"brainletId": 1, "brainletName": [)";
    // This parses as JSON but has text where the id needs a number, so it is refused for its type.
    std::ofstream(root / "BrainrotData" / "2.json") << R"({"brainletId": "two"})";
    const std::string oldRoot = Resources::Root();
    // Entries already loaded under the same relative paths must go first, or the loads below could
    // return the shipped ones.
    Resources::ClearCache();
    Resources::SetRoot(root.string());
    EXPECT_NE(BrainrotData::Load(0), nullptr);
    EXPECT_EQ(BrainrotData::Load(1), nullptr);
    EXPECT_EQ(BrainrotData::Load(2), nullptr);
    EXPECT_EQ(BrainrotData::Load(3), nullptr);
    EXPECT_EQ(BrainrotData::Load(-1), nullptr);
    EXPECT_TRUE(Logged("BrainrotData/1.json"));
    Resources::SetRoot(oldRoot);
    Resources::ClearCache();
}

// ---- model variants and display names ----

class SelectorTest : public FoundationTest {
protected:
    // The models are attached after the component is added, so the selector's choice must come
    // after this callback for the tests to see one of them shown. They are children of the
    // selector's object, in index order.
    BrainrotSelectorActivator* Make(int models, bool active = true) {
        BrainrotSelectorActivator* sel = nullptr;
        World::Get().LoadSceneFrom("Test", [&](Scene& s) {
            GameObject* root = s.CreateObject("Brainrot");
            root->SetActive(active);
            sel = root->AddComponent<BrainrotSelectorActivator>();
            for (int i = 0; i < models; ++i)
                sel->brainRotObject.push_back(s.CreateObject("Model" + std::to_string(i), root));
        });
        return sel;
    }
    static std::vector<bool> Shown(BrainrotSelectorActivator* sel) {
        std::vector<bool> out;
        for (auto& m : sel->brainRotObject) out.push_back(m->activeSelf());
        return out;
    }
    // Names and models are matched by index, so the three names line up with the three models that
    // most tests here make.
    BrainrotData entry = [] {
        BrainrotData d;
        d.brainletId = 4;
        d.brainletName = {"Plain", "Car", "Third"};
        return d;
    }();
};

TEST_F(SelectorTest, EachModeShowsItsModelAndName) {
    struct Case {
        int mode;
        std::vector<bool> shown;
        const char* name;
    } cases[] = {
        {0, {true, false, false}, "Plain"},
        {1, {false, true, false}, "Car"},
        {3, {true, false, false}, "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Constants::SetPref("SelectedMode", c.mode);
        BrainrotSelectorActivator* sel = Make(3);
        EXPECT_EQ(Shown(sel), c.shown);
        // -1 stands for no variant chosen; only mode 2 picks one.
        EXPECT_EQ(sel->currentActiveObject, -1);
        EXPECT_EQ(entry.GetNameForMode(c.mode, sel), c.name);
        // Index 2 is valid for three models, so it is the mode that makes this call do nothing.
        sel->ObjectActivator(2);  // outside mode 2: nothing
        EXPECT_EQ(Shown(sel), c.shown);
        EXPECT_EQ(sel->currentActiveObject, -1);
    }
    // Mode 3 shows model 0 by rule and not as a fallback, so it must not log the warning that an
    // unknown mode does.
    EXPECT_FALSE(Logged("showing"));
}

TEST_F(SelectorTest, ModeTwoPicksOneVariantThatModelAndNameAgreeOn) {
    Constants::SetPref("SelectedMode", 2);
    std::set<int> seen;
    // If the picks are even and independent, 30 rounds miss one of the three variants about once
    // in 64,000 runs.
    for (int round = 0; round < 30; ++round) {
        BrainrotSelectorActivator* sel = Make(3);
        const int i = sel->currentActiveObject;
        // The bounds are fatal checks because the index is used on two vectors below.
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 3);
        seen.insert(i);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(Shown(sel), expected);
        EXPECT_EQ(entry.GetNameForMode(2, sel), entry.brainletName[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Logged("Activated Object OnEnable: " + std::to_string(i)));
    }
    EXPECT_EQ(seen.size(), 3u);

    BrainrotSelectorActivator* sel = Make(3);
    // The pick made on enable may already have logged the same line with a 1, so the record is
    // emptied before the explicit call.
    Log::ClearRecord();
    sel->ObjectActivator(1);
    EXPECT_EQ(sel->currentActiveObject, 1);
    EXPECT_EQ(Shown(sel), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(entry.GetNameForMode(2, sel), "Car");
    EXPECT_TRUE(Logged("Activated Object OnEnable: 1"));
}

TEST_F(SelectorTest, DamagedModeOrIndexShowsVariantZeroWithAWarning) {
    for (int mode : {7, -1, 2}) {
        SCOPED_TRACE(mode);
        Log::ClearRecord();
        Constants::SetPref("SelectedMode", mode);
        // Modes 7 and -1 are themselves out of range. Mode 2 is valid, so there the damage is
        // index 9 on a row of three models.
        BrainrotSelectorActivator* sel = Make(mode == 2 ? 3 : 2);
        if (mode == 2) sel->ObjectActivator(9);
        EXPECT_TRUE(Shown(sel)[0]);
        EXPECT_TRUE(Logged("showing model 0"));
        EXPECT_EQ(entry.GetNameForMode(mode, sel), "Plain");
        EXPECT_TRUE(Logged("showing name 0"));
    }
    // Mode 2 with a selector that never chose, or no selector at all.
    BrainrotSelectorActivator unchosen;
    // This selector belongs to no scene and was never enabled, so it has no chosen index for the
    // name to follow.
    EXPECT_EQ(entry.GetNameForMode(2, &unchosen), "Plain");
    EXPECT_EQ(entry.GetNameForMode(2, nullptr), "Plain");
    BrainrotData nameless;
    // With no names even the fallback to name 0 has nothing to read, so the result is empty text.
    EXPECT_EQ(nameless.GetNameForMode(1, nullptr), "");
}

// ---- audio manager ----

class SoundsTest : public FoundationTest {
protected:
    // Without sources the two source fields are left unset, which is how one test checks that
    // every call copes with their absence.
    SoundsManager* Make(const std::string& scene = "Test", bool withSources = true) {
        SoundsManager* made = nullptr;
        World::Get().LoadSceneFrom(scene, [&](Scene& s) {
            GameObject* go = s.CreateObject("Audio");
            made = go->AddComponent<SoundsManager>();
            if (withSources) {
                made->soundSource = s.CreateObject("Effects", go)->AddComponent<AudioSource>();
                made->musicSource = s.CreateObject("Music", go)->AddComponent<AudioSource>();
            }
            made->menuBG = AudioClip::Get("menu");
            made->gameBG = {AudioClip::Get("track0"), AudioClip::Get("track1")};
            made->buttonPress = AudioClip::Get("click");
            made->yayy = AudioClip::Get("yayy");
            // A length of 60 seconds outlasts the few frames a test runs, so the music does not
            // end before isPlaying is checked.
            made->menuBG->length = 60;
            made->gameBG[0]->length = 60;
        });
        // One frame passes before the manager is returned, so the tests see it after it has
        // started up.
        Frames(1);
        return made;
    }
};

TEST_F(SoundsTest, FirstStartPlaysTheMenuMusicAtDefaultVolumes) {
    PreferenceStore::SetFloat("MusicVolume", 0.0f);  // an earlier run switched the music off
    SoundsManager* s = Make();
    EXPECT_EQ(SoundsManager::instance.get(), s);
    EXPECT_EQ(s->musicSource->clip, s->menuBG);
    EXPECT_TRUE(s->musicSource->isPlaying());
    EXPECT_EQ(s->musicSource->volume(), 1.0f);
    EXPECT_EQ(s->soundSource->volume(), 1.0f);
    // Starting up writes full volume over the stored 0 as well as setting the source.
    EXPECT_EQ(PreferenceStore::GetFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(PreferenceStore::GetFloat("SoundVolume"), 1.0f);

    s->Set_SoundVolume(0);
    s->Set_SoundStatus();
    EXPECT_EQ(s->soundSource->volume(), 0.0f);
    EXPECT_EQ(PreferenceStore::GetFloat("SoundVolume"), 0.0f);
}

TEST_F(SoundsTest, EffectsOverlapAndABadTrackKeepsTheMusic) {
    SoundsManager* s = Make();
    // Clears whatever the start-up recorded, so that the count below covers the effects alone.
    AudioPlayRecord::Clear();
    s->PlaySound(s->buttonPress);
    s->PlaySound(s->yayy);
    s->PlaySound(nullptr);
    // Three calls give two entries, because the null clip is skipped. Both carry the same frame
    // number, so the second effect did not wait for the first.
    ASSERT_EQ(AudioPlayRecord::Entries().size(), 2u);
    EXPECT_EQ(AudioPlayRecord::Entries()[0].frame, AudioPlayRecord::Entries()[1].frame);
    EXPECT_TRUE(s->soundSource->isPlaying());

    // There are two game tracks, so only 0 and 1 are valid; a refused index must leave the menu
    // clip playing rather than stop it.
    s->PlayMusic_Game(5);
    s->PlayMusic_Game(-1);
    EXPECT_EQ(s->musicSource->clip, s->menuBG);
    EXPECT_TRUE(s->musicSource->isPlaying());
    EXPECT_TRUE(Logged("no game track 5"));
    s->PlayMusic_Game(1);
    EXPECT_EQ(s->musicSource->clip, s->gameBG[1]);
}

TEST_F(SoundsTest, WithoutSourcesTheVolumesAreStillStored) {
    SoundsManager* s = Make("Test", false);
    s->Set_MusicVolume(0.25f);
    s->PlaySound(s->buttonPress);
    s->PlayMusic_Menu();
    s->Stop_PlayingMusic();
    EXPECT_EQ(PreferenceStore::GetFloat("MusicVolume"), 0.25f);
    EXPECT_TRUE(AudioPlayRecord::Entries().empty());
}

TEST_F(SoundsTest, SurvivesSceneLoadsAndTheNewestCopyIsTheInstance) {
    SoundsManager* first = Make("First");
    // The second scene holds no manager of its own, so the instance found afterwards can only be
    // the one that outlived the load.
    World::Get().LoadSceneFrom("Second", [](Scene& s) { s.CreateObject("Something"); });
    ASSERT_TRUE(SoundsManager::instance);
    EXPECT_EQ(SoundsManager::instance.get(), first);
    EXPECT_TRUE(first->musicSource->isPlaying());

    SoundsManager* second = Make("Third");
    EXPECT_EQ(SoundsManager::instance.get(), second);
    EXPECT_TRUE(first->musicSource->isPlaying());  // no guard: the old copy plays on
    // Both managers are still alive; the newer one has only taken over the instance pointer.
    EXPECT_EQ(World::Get().FindObjectsOfType<SoundsManager>().size(), 2u);
}

// ---- native class bridge ----

TEST_F(FoundationTest, ClassBridgeCallsShippedMethodsAndRefusesUnknownOnes) {
    AndroidJavaClass supervisor("ANRSupervisor");
    EXPECT_TRUE(supervisor.CallStatic("create"));
    EXPECT_TRUE(supervisor.CallStatic("generateANROnMainThreadTEST"));
    EXPECT_TRUE(Logged(AnrSupervisor::TestReportLine));
    // An unknown method and an unknown class both come back as false, and the log line names the
    // method and the class asked for.
    EXPECT_FALSE(supervisor.CallStatic("explode"));
    EXPECT_FALSE(AndroidJavaClass("NoSuchClass").CallStatic("create"));
    EXPECT_TRUE(Logged("no static method \"explode\" on class \"ANRSupervisor\""));
}

TEST_F(FoundationTest, WatchdogWarnsWhenFramesStopAndNotWhileTheyRun) {
    // Shortens the limit so that a stall can be provoked in about a second.
    AnrSupervisor::SetStallSecondsForTest(0.3);
    ASSERT_TRUE(AndroidJavaClass("ANRSupervisor").CallStatic("start"));
    EXPECT_TRUE(AnrSupervisor::Watching());
    // Frames keep coming: no warning.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(Logged(AnrSupervisor::StallWarning));
    // The main thread stalls.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // This thread slept for 1200 ms, four times the limit, and ran no frame, so the warning must
    // have been raised while it slept.
    EXPECT_TRUE(Logged(AnrSupervisor::StallWarning));
    // The watch stops before the normal limit returns, so it does not run on into later tests.
    AnrSupervisor::Stop();
    AnrSupervisor::SetStallSecondsForTest(AnrSupervisor::StallSeconds);
    EXPECT_FALSE(AnrSupervisor::Watching());
}

}  // namespace
