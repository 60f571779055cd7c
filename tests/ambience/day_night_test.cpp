// The sky and the light over time: the day/night cycle, the sky changer and the sky rotator.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ambience/day_night_manager.h"
#include "ambience/skybox_changer.h"
#include "ambience/skybox_rotator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/engine_test.h"

using MistvaleSystem::DayNightManager;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kStep = 0.25f;  // an exact binary fraction, so timers add up exactly

void Advance(float seconds, float dt = kStep) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

// Hears the cycle's sunset and sunrise.
class SunProbe : public Component {
public:
    int sunsets = 0, sunrises = 0;
    void SunSet() { ++sunsets; }
    void SunRise() { ++sunrises; }
    template <class V>
    void reflect(V& v) {
        v.method("SunSet", &SunProbe::SunSet);
        v.method("SunRise", &SunProbe::SunRise);
    }
    BRAINROTS_COMPONENT(SunProbe)
};

Material* Sky(const std::string& name, bool withProperties = true) {
    Material* m = Material::Create(name);
    if (withProperties) {
        m->SetFloat("_Rotation", 0);
        m->SetFloat("_Exposure", 1);
    }
    return m;
}

class SkyTest : public EngineTest {
protected:
    struct Cycle {
        DayNightManager* manager = nullptr;
        Light* sun = nullptr;
        SunProbe* probe = nullptr;
        Material* day = nullptr;
        Material* night = nullptr;
    };
    // A cycle with every optional part set; `tune` changes the scene data before it starts.
    // `sceneSky`: the sky the scene's data sets, if any.
    Cycle LoadCycle(const std::function<void(Cycle&)>& tune = {}, Material* sceneSky = nullptr) {
        Cycle c;
        World::Get().LoadSceneFrom("Sky", [&](Scene& s) {
            if (sceneSky) RenderSettings::skybox = sceneSky;
            c.sun = s.CreateObject("Sun")->AddComponent<Light>();
            c.probe = s.CreateObject("Probe")->AddComponent<SunProbe>();
            c.manager = s.CreateObject("Cycle")->AddComponent<DayNightManager>();
            c.manager->Sun = c.sun;
            c.manager->ambienceColorNight = {0.2f, 0.4f, 0.6f, 0.8f};
            c.day = c.manager->daySkyboxMaterial = Sky("Day");
            c.night = c.manager->nightSkyboxMaterial = Sky("Night");
            c.manager->EventToInvokeWhenSunSet.Bind(c.probe, &SunProbe::SunSet);
            c.manager->EventToInvokeWhenSunRise.Bind(c.probe, &SunProbe::SunRise);
            if (tune) tune(c);
        });
        return c;
    }
};

}  // namespace

BRAINROTS_REGISTER_COMPONENT(SunProbe)

TEST_F(SkyTest, ACycleRunsDayToNightAndBackWithOneEventPerCrossing) {
    struct Point {
        float at;  // seconds of game time since the start
        float blend, sun;
        bool dark;
        int sunsets, sunrises;
    };
    const Point points[] = {
        {10, 0.25f, 1.2625f, false, 0, 0},
        {20, 0.5f, 0.925f, false, 0, 0},  // exactly half way is still day
        {20.25f, 0.50625f, 0.9165625f, true, 1, 0},
        {40, 1, 0.25f, true, 1, 0},
        {59.75f, 0.50625f, 0.9165625f, true, 1, 0},
        {60, 0.5f, 0.925f, false, 1, 1},  // at or below half way: day again
        {80, 0, 1.6f, false, 1, 1},
        {100.25f, 0.50625f, 0.9165625f, true, 2, 1},
    };
    Cycle c = LoadCycle();
    EXPECT_EQ(DayNightManager::Instance.get(), c.manager);
    float now = 0;
    for (const Point& p : points) {
        SCOPED_TRACE("at " + std::to_string(p.at) + " s");
        Advance(p.at - now);
        now = p.at;
        EXPECT_FLOAT_EQ(c.manager->NightBlend(), p.blend);
        EXPECT_NEAR(c.sun->intensity, p.sun, 1e-5f);
        EXPECT_EQ(c.manager->IsDark(), p.dark);
        EXPECT_EQ(RenderSettings::skybox, p.dark ? c.night : c.day);
        EXPECT_EQ(c.probe->sunsets, p.sunsets);
        EXPECT_EQ(c.probe->sunrises, p.sunrises);
        // White toward the night colour by the blend, channel by channel.
        const Color a = RenderSettings::ambientLight;
        EXPECT_NEAR(a.r, 1 - 0.8f * p.blend, 1e-5f);
        EXPECT_NEAR(a.g, 1 - 0.6f * p.blend, 1e-5f);
        EXPECT_NEAR(a.b, 1 - 0.4f * p.blend, 1e-5f);
        EXPECT_NEAR(a.a, 1 - 0.2f * p.blend, 1e-5f);
    }
    EXPECT_EQ(RenderSettings::ambientIntensity, 1.0f);
}

TEST_F(SkyTest, TheSkyTurnsHalfADegreeASecondAndItsExposureFollowsItsTarget) {
    Cycle c = LoadCycle();
    Advance(kStep);
    // One frame of 0.25 s: the blend is 0.25 / 40, the exposure closes a tenth of its gap.
    const float b = 0.25f / 40;
    EXPECT_FLOAT_EQ(c.day->GetFloat("_Rotation"), 0.125f);
    EXPECT_FLOAT_EQ(c.day->GetFloat("_Exposure"), 1 + ((1 + (0.25f - 1) * b) - 1) * 0.1f);
    Advance(40 - kStep);
    EXPECT_FLOAT_EQ(c.night->GetFloat("_Rotation"), (40 - 20.25f) * 0.5f);  // night sky since 20.25 s
    // The night sky's exposure has followed its falling target since 20.25 s, a tenth of the
    // gap per frame: close to 0.25, never past it.
    EXPECT_GT(c.night->GetFloat("_Exposure"), 0.25f);
    EXPECT_LT(c.night->GetFloat("_Exposure"), 0.3f);
    // A sky without the two properties is never given them.
    Material* plain = Sky("Plain", false);
    RenderSettings::skybox = plain;
    c.manager->nightSkyboxMaterial = nullptr;  // and an unset sky leaves the scene's sky alone
    Advance(5);
    EXPECT_EQ(RenderSettings::skybox, plain);
    EXPECT_FALSE(plain->HasProperty("_Rotation"));
    EXPECT_FALSE(plain->HasProperty("_Exposure"));
}

TEST_F(SkyTest, ADurationThatIsNotAboveZeroBecomesOneSecond) {
    for (float duration : {0.0f, -3.0f, kNaN}) {
        SCOPED_TRACE(std::to_string(duration));
        SetUp();
        Cycle c = LoadCycle([duration](Cycle& k) { k.manager->transitionDuration = duration; });
        Advance(0.75f);
        EXPECT_EQ(c.manager->transitionDuration, 1.0f);
        EXPECT_FLOAT_EQ(c.manager->NightBlend(), 0.75f);
        EXPECT_EQ(RenderSettings::skybox, c.night);
        Advance(1.25f);  // 2 s: a whole cycle
        EXPECT_FLOAT_EQ(c.manager->NightBlend(), 0.0f);
        EXPECT_EQ(RenderSettings::skybox, c.day);
        EXPECT_EQ(c.probe->sunsets, 1);
        EXPECT_EQ(c.probe->sunrises, 1);
        EXPECT_EQ(LogCount(LogLevel::Warning, "transitionDuration"), 1);
    }
}

TEST_F(SkyTest, ACycleWithoutItsOptionalPartsOrWithBadNumbersKeepsTheRenderStateSound) {
    struct Case {
        const char* what;
        std::function<void(Cycle&)> tune;
        bool sunFinite;
    };
    const Case cases[] = {
        {"no sun, skies or listeners",
         [](Cycle& c) {
             c.manager->Sun = nullptr;
             c.manager->daySkyboxMaterial = c.manager->nightSkyboxMaterial = nullptr;
             c.manager->EventToInvokeWhenSunSet = {};
             c.manager->EventToInvokeWhenSunRise = {};
         },
         true},
        {"a full-day intensity that is not a number", [](Cycle& c) { c.manager->maxSunIntensity = kNaN; }, true},
        {"an endless night intensity",
         [](Cycle& c) { c.manager->minSunIntensity = std::numeric_limits<float>::infinity(); }, true},
        {"a night colour that is not a number", [](Cycle& c) { c.manager->ambienceColorNight.g = kNaN; }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Cycle c = LoadCycle(k.tune, Sky("Before"));
        Advance(45);
        EXPECT_TRUE(std::isfinite(c.sun->intensity));
        const Color a = RenderSettings::ambientLight;
        EXPECT_TRUE(std::isfinite(a.r) && std::isfinite(a.g) && std::isfinite(a.b) && std::isfinite(a.a));
        Material* sky = RenderSettings::skybox;
        ASSERT_NE(sky, nullptr);
        EXPECT_TRUE(std::isfinite(sky->GetFloat("_Exposure")));
        EXPECT_LE(LogCount(LogLevel::Warning, "is not a finite number"), 2);  // once per value, not per frame
    }
}

TEST_F(SkyTest, TheCycleStandsStillWhileTheGameIsPaused) {
    Cycle c = LoadCycle();
    Advance(10);
    Time::timeScale = 0;
    Advance(30);
    Time::timeScale = 1;
    EXPECT_FLOAT_EQ(c.manager->NightBlend(), 0.25f);
    EXPECT_EQ(RenderSettings::skybox, c.day);
}

// ---- the sky changer ----

TEST_F(SkyTest, TheChangerStepsThroughItsSkiesAndRecomputesTheLighting) {
    Material* skies[3] = {Sky("A"), Sky("B"), Sky("C")};
    SkyboxChanger* changer = nullptr;
    World::Get().LoadSceneFrom("Skies", [&](Scene& s) {
        changer = s.CreateObject("Changer")->AddComponent<SkyboxChanger>();
        changer->skyboxes = {skies[0], skies[1], skies[2]};
    });
    Advance(kStep);  // starts at 0.25 s
    EXPECT_EQ(RenderSettings::skybox, skies[0]);
    const int expected[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Advance(30 - kStep);
        EXPECT_EQ(DynamicGI::environmentUpdates, i);  // not yet
        Advance(kStep);
        EXPECT_EQ(RenderSettings::skybox, skies[expected[i]]);
        EXPECT_EQ(DynamicGI::environmentUpdates, i + 1);
        EXPECT_EQ(DynamicGI::environmentSkybox, skies[expected[i]]);
    }
    // Switched off, it changes nothing more.
    changer->gameObject()->SetActive(false);
    Advance(90);
    EXPECT_EQ(RenderSettings::skybox, skies[1]);
}

TEST_F(SkyTest, AChangerWithoutSkiesOrWithoutARealIntervalLeavesTheSkyAlone) {
    struct Case {
        const char* what;
        int skies;
        float interval;
        const char* warning;
    };
    const Case cases[] = {
        {"no skies", 0, 30, "No skyboxes assigned in SkyboxChanger."},
        {"interval 0", 2, 0, "must be a number above 0"},
        {"negative interval", 2, -1, "must be a number above 0"},
        {"interval not a number", 2, kNaN, "must be a number above 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Material* before = Sky("Before");
        Material* first = Sky("First");
        World::Get().LoadSceneFrom("Skies", [&](Scene& s) {
            RenderSettings::skybox = before;  // the scene's own sky
            auto* changer = s.CreateObject("Changer")->AddComponent<SkyboxChanger>();
            for (int i = 0; i < k.skies; ++i) changer->skyboxes.push_back(i == 0 ? first : Sky("Other"));
            changer->changeInterval = k.interval;
        });
        Advance(120);
        EXPECT_EQ(RenderSettings::skybox, k.skies ? first : before);
        EXPECT_EQ(DynamicGI::environmentUpdates, 0);
        EXPECT_EQ(LogCount(LogLevel::Warning, k.warning), 1);
        EXPECT_EQ(LogCount(LogLevel::Error, "InvokeRepeating"), 0);
    }
}

// ---- the sky rotator ----

TEST_F(SkyTest, TheRotatorSetsTheAngleFromTheClockWhileSwitchedOn) {
    Material* sky = Sky("Turning");
    SkyboxRotator* rotator = nullptr;
    World::Get().LoadSceneFrom("Rotator", [&](Scene& s) {
        RenderSettings::skybox = sky;
        rotator = s.CreateObject("Rotator")->AddComponent<SkyboxRotator>();
        rotator->RotationPerSecond = 3;
    });
    Advance(2);
    EXPECT_EQ(sky->GetFloat("_Rotation"), 0.0f);  // off until its button
    rotator->ToggleSkyboxRotation();
    Advance(1);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 9.0f);  // 3 s of game time × 3
    rotator->ToggleSkyboxRotation();
    Advance(5);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 9.0f);  // left at its last angle
    rotator->ToggleSkyboxRotation();
    Advance(kStep);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 8.25f * 3);  // jumps to the angle of the moment
    // Later on, within one turn: the angle of the moment modulo 360.
    rotator->RotationPerSecond = 100;
    Advance(10);  // 18.25 s of game time
    EXPECT_NEAR(sky->GetFloat("_Rotation"), 1825.0f - 5 * 360.0f, 1e-3f);
    // A sky without the property is left without it.
    Material* plain = Sky("Plain", false);
    RenderSettings::skybox = plain;
    Advance(1);
    EXPECT_FALSE(plain->HasProperty("_Rotation"));
}

TEST_F(SkyTest, TheCyclesSkyTurnStaysWithinOneTurn) {
    Cycle c = LoadCycle([](Cycle& k) { k.manager->transitionDuration = 100000; });
    c.day->SetFloat("_Rotation", 359.9f);
    Advance(1);  // half a degree
    EXPECT_NEAR(c.day->GetFloat("_Rotation"), 0.4f, 1e-3f);
}

TEST_F(SkyTest, AChangerEntryLeftUnsetKeepsTheSky) {
    Material* a = Sky("A");
    Material* b = Sky("B");
    World::Get().LoadSceneFrom("Skies", [&](Scene& s) {
        auto* changer = s.CreateObject("Changer")->AddComponent<SkyboxChanger>();
        changer->skyboxes = {a, nullptr, b};
    });
    Advance(kStep);
    EXPECT_EQ(RenderSettings::skybox, a);
    Advance(30);
    EXPECT_EQ(RenderSettings::skybox, a);  // the unset entry: the sky stays
    Advance(30);
    EXPECT_EQ(RenderSettings::skybox, b);
    // An unset first entry at the start leaves the sky the scene had (its own, from its data).
    World::Get().LoadSceneFrom("Skies", [&](Scene& s) {
        RenderSettings::skybox = b;
        s.CreateObject("Changer")->AddComponent<SkyboxChanger>()->skyboxes = {nullptr, a};
    });
    Advance(kStep);
    EXPECT_EQ(RenderSettings::skybox, b);
}
