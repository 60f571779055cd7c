// Decoration that moves or shows itself: spinners, a scrolling texture, a blinking picture, a
// picture cycling through three images, and the helpers that hide, remove or turn objects.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ambience/bg_swapper.h"
#include "ambience/destroy_after_time.h"
#include "ambience/drone_wing_spin.h"
#include "ambience/get_camera_reference.h"
#include "ambience/image_oner.h"
#include "ambience/object_off_on_enable.h"
#include "ambience/off_object.h"
#include "ambience/rotate_always.h"
#include "ambience/scroll_material.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "steal/game_manager_steal.h"
#include "support/engine_test.h"

namespace {

// NaN compares false with any number, so a plain "x <= 0" test would let it through. The cases
// below use it to reach the branches that guard speeds, durations and lifetimes.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// A quarter second is an exact binary fraction, so four frames add up to exactly 1 s. Checks at
// the exact moment of a change rely on that.
constexpr float kStep = 0.25f;
// 1/60 has no exact float value, so sums of it can land a frame late. Tests that count these
// frames accept a small range.
constexpr float kDt = 1.0f / 60.0f;

// Runs a whole number of frames, rounding to the nearest: 3.5 s at 0.25 s gives 14. A time that is
// not a multiple of the step is not run exactly, so pick times that fit it.
void Advance(float seconds, float dt = kStep) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product. For unit quaternions the dot is the cosine of half the angle between them, so a
// tolerance of 1e-5 still accepts about half a degree.
void ExpectRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class DecorationTest : public EngineTest {
protected:
    // One object in a fresh scene, built by `build`.
    GameObject* Load(const std::function<void(Scene&, GameObject*)>& build) {
        // The scene owns the object. The returned pointer goes stale once the object is destroyed,
        // so tests that expect its removal watch it through a Ref instead.
        GameObject* go = nullptr;
        World::Get().LoadSceneFrom("Decoration", [&](Scene& s) {
            go = s.CreateObject("Thing");
            // Runs inside the load, so the components get their field values before their first
            // frame.
            build(s, go);
        });
        return go;
    }
};

}  // namespace

// ---- movers ----

TEST_F(DecorationTest, RotateAlwaysTurnsAboutTheChosenLocalAxes) {
    // One set of switches and the turn it must give in a single 0.25 s frame: 100 degrees a second
    // gives 25 degrees, positive when clockwise and negative otherwise.
    struct Case {
        const char* what;
        bool x, y, z, clockwise;
        float speed;
        Vector3 euler;  // after 0.25 s, from a start turned 90 degrees about x
        int warnings;
    };
    const Case cases[] = {
        {"defaults: y", false, true, false, true, 100, {0, 25, 0}, 0},
        {"all three, counter-clockwise", true, true, true, false, 100, {-25, -25, -25}, 0},
        {"no axis", false, false, false, true, 100, {0, 0, 0}, 0},
        {"speed not a number", false, true, false, true, kNaN, {0, 0, 0}, 1},
        {"endless speed", false, true, false, true, std::numeric_limits<float>::infinity(), {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the fixture up again for each case, so that the warnings counted below belong to
        // this case alone.
        SetUp();
        // With the object tipped 90 degrees about x, its own y axis no longer matches the world's.
        // A turn about world axes would then give a different result and fail.
        const Quaternion start = QuaternionFromEuler({90, 0, 0});
        GameObject* go = Load([&](Scene&, GameObject* g) {
            g->transform()->set_rotation(start);
            auto* r = g->AddComponent<RotateAlways>();
            r->rotateX = c.x;
            r->rotateY = c.y;
            r->rotateZ = c.z;
            r->clockwise = c.clockwise;
            r->speed = c.speed;
        });
        Advance(kStep);
        // Multiplying the turn on the right applies it in the object's own frame. The other order
        // would describe a turn about the world's axes.
        ExpectRotation(go->transform()->rotation(), start * QuaternionFromEuler(c.euler));
        Advance(1);
        // Checked after four more frames, so a warning repeated per frame would show as a count of
        // five instead of one.
        EXPECT_EQ(Warnings("RotateAlways"), c.warnings);
    }
}

TEST_F(DecorationTest, DroneWingSpinTurnsOncePerDurationWithoutPause) {
    GameObject* go = Load([](Scene&, GameObject* g) { g->AddComponent<DroneWingSpin>()->duration = 1; });
    World::Get().Frame(kStep);  // started; the tween moves from the next frame
    for (float at : {0.25f, 1.25f, 2.25f, 3.5f}) {
        SCOPED_TRACE(at);
        // Steps from one checkpoint to the next: 0.25 s, then 1 s twice, then 1.25 s to reach 3.5
        // s. The expected angles are 90, 90, 90 and 180 degrees; a pause between turns would leave
        // the later ones behind.
        Advance(at < 3 ? (at == 0.25f ? 0.25f : 1.0f) : 1.25f);
        const float expected = std::fmod(at, 1.0f) * 360.0f;
        ExpectRotation(go->transform()->localRotation(), QuaternionFromEuler({0, expected, 0}));
    }
    // A turn of no length does not spin, and says so.
    for (float duration : {0.0f, -1.0f, kNaN}) {
        SCOPED_TRACE(duration);
        SetUp();
        GameObject* still = Load(
            [duration](Scene&, GameObject* g) { g->AddComponent<DroneWingSpin>()->duration = duration; });
        Advance(2);
        ExpectRotation(still->transform()->rotation(), Quaternion(1, 0, 0, 0));
        EXPECT_EQ(Warnings("must be a number above 0"), 1);
        // Standing still is not enough: a tween that was started with a bad duration and left
        // running would be counted here.
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(DecorationTest, ScrollMaterialMovesTheOffsetOfItsOwnMaterialOnly) {
    // Two separate materials: one is given to the component, the other sits on the renderer.
    // Scrolling the wrong one shows up in the offset of "Drawn".
    Material* scrolled = Material::Create("Scrolled");
    Material* drawn = Material::Create("Drawn");
    ScrollMaterial* scroll = nullptr;
    GameObject* go = Load([&](Scene&, GameObject* g) {
        g->AddComponent<MeshRenderer>()->set_sharedMaterial(drawn);
        scroll = g->AddComponent<ScrollMaterial>();
        scroll->mat = scrolled;
        scroll->textureProperty = "_DetailTex";
    });
    auto offset = [&] { return scrolled->GetTextureOffset("_DetailTex").x; };
    Advance(4);
    // The test leaves targetRenderer unset, so the component must have found the renderer on its
    // own object.
    EXPECT_EQ(scroll->targetRenderer.get(), go->GetComponent<Renderer>());
    EXPECT_NEAR(offset(), -0.8f, 1e-4f);
    EXPECT_EQ(scrolled->GetTextureOffset("_DetailTex").y, 0.0f);
    EXPECT_EQ(drawn->GetTextureOffset("_DetailTex"), Vector2(0, 0));
    // Past a whole texture width it starts over (the same picture), so the offset stays small
    // however long it scrolls.
    Advance(1.5f);
    // 5.5 s at the default 0.2 widths a second is -1.1, which wraps to -0.1. The 4 s check above
    // saw -0.8, before any wrap.
    EXPECT_NEAR(offset(), -0.1f, 1e-4f);
    scroll->scrollSpeed = 1000;
    Advance(3600);
    EXPECT_LT(std::fabs(offset()), 1.0f);

    // A speed that is not a number leaves the texture where it is; no material, nothing at all.
    const float at = offset();
    scroll->scrollSpeed = kNaN;
    Advance(1);
    EXPECT_EQ(offset(), at);
    // Four frames ran with the bad speed, yet it is reported once.
    EXPECT_EQ(Warnings("scrollSpeed"), 1);
    // The speed is valid again here, so the missing material is the one reason left for the
    // texture to stay put. The offset is read from "Scrolled" directly and does not need the
    // component's link.
    scroll->mat = nullptr;
    scroll->scrollSpeed = 1;
    Advance(1);
    EXPECT_EQ(offset(), at);
}

// ---- pictures ----

TEST_F(DecorationTest, ImageOnerFlipsItsPictureEveryHalfSecond) {
    Image* picture = nullptr;
    Load([&](Scene& s, GameObject* g) {
        g->AddComponent<ImageOner>();
        // This child comes before the active one, so a search that took the first Image without
        // looking at its active state would flip the wrong picture.
        GameObject* inactive = s.CreateObject("Inactive", g);
        inactive->AddComponent<Image>();
        inactive->SetActive(false);
        picture = s.CreateObject("Picture", g)->AddComponent<Image>();
    });
    // 0 means "not flipped yet" and also ends the loop on the first flip. Half a second is 30
    // frames of 1/60 s; rounding in the sum may push it to frame 31.
    int flippedAt = 0;
    for (int frame = 1; frame <= 40 && flippedAt == 0; ++frame) {
        World::Get().Frame(kDt);
        if (!picture->enabled()) flippedAt = frame;
    }
    EXPECT_GE(flippedAt, 30);
    EXPECT_LE(flippedAt, 31);
    int back = 0;
    for (int frame = 1; frame <= 40 && back == 0; ++frame) {
        World::Get().Frame(kDt);
        if (picture->enabled()) back = frame;
    }
    EXPECT_GE(back, 30);  // counts again from 0
    EXPECT_LE(back, 31);
    EXPECT_EQ(Warnings("No child Image found"), 0);

    // Without any picture it warns once and stays idle.
    SetUp();
    Load([](Scene& s, GameObject* g) {
        g->AddComponent<ImageOner>();
        GameObject* inactive = s.CreateObject("Inactive", g);
        inactive->AddComponent<Image>();
        inactive->SetActive(false);
    });
    Advance(3);
    // Three seconds would hold six flips, so a warning given at each attempt would be counted more
    // than once.
    EXPECT_EQ(Warnings("⚠️ No child Image found!"), 1);
}

TEST_F(DecorationTest, BGSwapperGoesOnWhereItStoppedWhenShownAgain) {
    Image* picture = nullptr;
    BGSwapper* swapper = nullptr;
    GameObject* go = Load([&](Scene& s, GameObject* g) {
        picture = s.CreateObject("Picture")->AddComponent<Image>();
        swapper = g->AddComponent<BGSwapper>();
        swapper->bgImage = picture;
        swapper->bg1 = "one";
        swapper->bg2 = "two";
        swapper->bg3 = "three";
    });
    World::Get().Frame(kStep);
    EXPECT_EQ(picture->sprite, "one");
    Advance(2);
    EXPECT_EQ(picture->sprite, "two");
    go->SetActive(false);
    Advance(10);
    EXPECT_EQ(picture->sprite, "two");
    go->SetActive(true);
    // Checked with no frame in between: being shown again steps to the next picture at once, and
    // the ten hidden seconds did not move the cycle.
    EXPECT_EQ(picture->sprite, "three");
    Advance(2);
    EXPECT_EQ(picture->sprite, "one");

    // Switching only the component off and on never runs two cycles at once.
    swapper->set_enabled(false);
    swapper->set_enabled(true);  // "two" at once
    Advance(1.75f);
    EXPECT_EQ(picture->sprite, "two");
    Advance(0.25f);
    // The new cycle's first change falls due exactly 2 s after the switch. A cycle left over from
    // before would be due in the same frame and would push the picture one step too far, to "one".
    EXPECT_EQ(picture->sprite, "three");
    Advance(1.75f);
    EXPECT_EQ(picture->sprite, "three");

    // An unset image shows no picture for its turn; no picture to show on is said once.
    swapper->bg1 = "";
    go->SetActive(false);
    go->SetActive(true);  // "one" is next: now empty
    EXPECT_EQ(picture->sprite, "");
    swapper->bgImage = nullptr;
    go->SetActive(false);
    go->SetActive(true);
    Advance(5);
    // The cycle came due again during the 5 s, so this also shows that the warning is not repeated
    // at later changes.
    EXPECT_EQ(Warnings("has no bgImage"), 1);
}

// ---- visibility helpers ----

TEST_F(DecorationTest, DestroyAfterTimeCountsFromTheEarliestShowing) {
    GameObject* go = Load([](Scene&, GameObject* g) { g->AddComponent<DestroyAfterTime>(); });
    // The Ref turns false when the object is destroyed. The raw pointer would give no sign of it
    // and must not be used after that.
    Ref<GameObject> ref = go;
    Advance(1);
    go->SetActive(false);
    go->SetActive(true);
    Advance(0.75f);
    // 1.75 s after the first showing. The default lifetime of 2 s ends within the next half
    // second; had the second showing restarted the count, the object would last until 3 s.
    EXPECT_TRUE(ref);
    Advance(0.5f);
    EXPECT_FALSE(ref);  // gone at 2 s, not 3 s

    SetUp();
    GameObject* bad = Load([](Scene&, GameObject* g) { g->AddComponent<DestroyAfterTime>()->lifetime = kNaN; });
    Ref<GameObject> badRef = bad;
    Advance(kStep);
    // A lifetime that is not a number counts as no wait at all: the object is gone after one frame
    // instead of staying for good.
    EXPECT_FALSE(badRef);
    EXPECT_EQ(Warnings("lifetime is not a number"), 1);
}

TEST_F(DecorationTest, OffObjectRestartsItsWaitAtEachShowing) {
    GameObject* go = Load([](Scene&, GameObject* g) { g->AddComponent<OffObject>()->time = 3; });
    Advance(2);
    go->SetActive(false);
    go->SetActive(true);
    Advance(1.5f);  // 3.5 s
    // The first showing's wait would have ended at 3 s, so it must have been cancelled when the
    // object was hidden. The second began at 2 s and ends at 5 s.
    EXPECT_TRUE(go->activeSelf());
    Advance(1.5f);  // 5 s
    EXPECT_FALSE(go->activeSelf());
    // And again, any number of rounds.
    go->SetActive(true);
    Advance(2.75f);
    EXPECT_TRUE(go->activeSelf());
    Advance(0.5f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(DecorationTest, ObjectOffOnEnableShowsItsListAgainWhateverItWasBefore) {
    GameObject* shown = nullptr;
    GameObject* hidden = nullptr;
    GameObject* go = Load([&](Scene& s, GameObject* g) {
        shown = s.CreateObject("Shown");
        hidden = s.CreateObject("Hidden");
        hidden->SetActive(false);
        // The object starts switched off, so that the component's first enabling happens at the
        // SetActive(true) below, where the test can watch it.
        g->SetActive(false);
        auto* off = g->AddComponent<ObjectOffOnEnable>();
        // The empty entry in the middle must be skipped without ending the pass: "Hidden" comes
        // after it and is still expected to be switched on.
        off->objectToOff = {shown, Ref<GameObject>(), hidden};
    });
    Advance(kStep);
    go->SetActive(true);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    go->SetActive(false);
    EXPECT_TRUE(shown->activeSelf());
    // "Hidden" was off before the component touched it and is on now. Earlier states are not
    // remembered, so do not list objects that should stay hidden.
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(Warnings("objectToOff[1] is not set"), 1);
}

TEST_F(DecorationTest, GetCameraReferenceFacesTheLiveStealCamera) {
    struct Case {
        const char* what;
        bool manager, camera, constraint;
        bool bound;
    };
    const Case cases[] = {
        {"a steal scene with its camera", true, true, true, true},
        {"a steal manager without a camera", true, false, true, false},
        {"no steal manager (plant mode, the menu)", false, false, true, false},
        {"no constraint", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        GameObject* camera = nullptr;
        GameObject* go = Load([&](Scene& s, GameObject* g) {
            if (c.manager) {
                auto* gm = s.CreateObject("GameManagerSteal")->AddComponent<GameManagerSteal>();
                gm->playerHouse = s.CreateObject("Home")->AddComponent<House>();
                if (c.camera) gm->playerCam = camera = s.CreateObject("PlayerCamera");
            }
            GameObject* other = s.CreateObject("Other");
            if (c.constraint) {
                auto* look = g->AddComponent<LookAtConstraint>();
                // The weight of 0.5 marks this source as the original. Binding must replace it
                // with the camera at weight 1, so the count stays at 1 in both outcomes.
                look->AddSource({other->transform(), 0.5f});
            }
            g->AddComponent<GetCameraReference>();
        });
        Advance(kStep);
        auto* look = go->GetComponent<LookAtConstraint>();
        // Without a constraint there is nothing to compare. The case passes by getting through the
        // frame without a crash.
        if (!look) continue;
        EXPECT_EQ(look->constraintActive, c.bound);
        ASSERT_EQ(look->sourceCount(), 1);
        const ConstraintSource source = look->GetSource(0);
        EXPECT_EQ(source.weight, c.bound ? 1.0f : 0.5f);
        EXPECT_EQ(source.sourceTransform.get()->gameObject()->name, c.bound ? "PlayerCamera" : "Other");
        if (camera) {
            EXPECT_EQ(source.sourceTransform.get() == camera->transform(), c.bound);
        }
    }
}

TEST_F(DecorationTest, GetCameraReferenceAfterTheStealSceneWasLeftChangesNothing) {
    World::Get().LoadSceneFrom("Gameplay", [](Scene& s) {
        auto* gm = s.CreateObject("GameManagerSteal")->AddComponent<GameManagerSteal>();
        gm->playerHouse = s.CreateObject("Home")->AddComponent<House>();
        gm->playerCam = s.CreateObject("PlayerCamera");
    });
    Advance(kStep);
    // Makes sure that the manager really was registered, or the check after the scene change would
    // prove nothing.
    ASSERT_TRUE(GameManagerSteal::instance);
    LookAtConstraint* look = nullptr;
    World::Get().LoadSceneFrom("GameplayPlant", [&](Scene& s) {
        GameObject* label = s.CreateObject("Label");
        look = label->AddComponent<LookAtConstraint>();
        label->AddComponent<GetCameraReference>();
    });
    Advance(kStep);
    // Loading the next scene must clear the static reference, since the manager it pointed to went
    // with the old scene.
    EXPECT_FALSE(GameManagerSteal::instance);
    EXPECT_FALSE(look->constraintActive);
    EXPECT_EQ(look->sourceCount(), 0);
}
