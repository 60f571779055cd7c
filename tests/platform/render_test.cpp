// Render state: material properties, a renderer's own material copies, line renderers, lights
// and the scene settings that scenario paths read.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "platform/headless/inspect.h"
#include "platform/render/render.h"
#include "support/engine_test.h"

namespace {

class RenderTest : public EngineTest {
protected:
    // Resolves a scenario path against the running world and returns the printed value. A path
    // that does not resolve returns the reason as text, so a failed comparison shows it. The path
    // must be well formed, because the parsed value is used without a check.
    static std::string Read(const std::string& path) {
        auto parsed = ParseScenarioPath(path);
        InspectResult r = Inspector::Resolve(*parsed.value);
        return r.node ? Inspector::Print(*r.node) : "unresolved: " + r.error;
    }
};

TEST_F(RenderTest, MaterialPropertiesExistOnceSetAndRefuseNaN) {
    Material* sky = Material::Create("test-sky");
    EXPECT_TRUE(sky->HasProperty("_Color"));
    EXPECT_TRUE(sky->HasProperty("_MainTex"));
    // Colour and main texture are there from the start; any other property exists only after it is
    // set, and reads as 0 until then.
    EXPECT_FALSE(sky->HasProperty("_Exposure"));
    EXPECT_EQ(sky->GetFloat("_Exposure"), 0.0f);
    sky->SetFloat("_Exposure", 1.3f);
    EXPECT_TRUE(sky->HasProperty("_Exposure"));
    EXPECT_EQ(sky->GetFloat("_Exposure"), 1.3f);
    // NaN is refused twice and the old 1.3 stays, but the log count below is 1: the same complaint
    // is not repeated.
    sky->SetFloat("_Exposure", std::nanf(""));
    sky->SetFloat("_Exposure", std::nanf(""));
    EXPECT_EQ(sky->GetFloat("_Exposure"), 1.3f);
    EXPECT_EQ(LogCount("is not a number"), 1);

    sky->set_mainTexture(Texture::Get("kid-0"));
    sky->set_mainTextureOffset({-0.5f, 0});
    // An offset is kept for each texture name, so this one leaves the main texture's offset alone.
    sky->SetTextureOffset("_Detail", {0.25f, 0});
    sky->set_color(Color::Red());
    EXPECT_EQ(sky->mainTexture(), Texture::Get("kid-0"));
    EXPECT_EQ(sky->mainTextureOffset(), Vector2(-0.5f, 0));
    EXPECT_EQ(sky->GetTextureOffset("_Detail"), Vector2(0.25f, 0));
    EXPECT_EQ(sky->color(), Color::Red());

    // Get returns one shared material for a name, while Create makes a new one even when the name
    // is taken.
    EXPECT_EQ(Material::Get("test-shared"), Material::Get("test-shared"));
    EXPECT_NE(Material::Create("test-shared"), Material::Get("test-shared"));
}

TEST_F(RenderTest, RendererMaterialIsItsOwnCopyAndCopiesMakeTheirOwnAgain) {
    Material* body = Material::Create("test-body");
    body->set_color(Color::White());
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        a = s.CreateObject("a")->AddComponent<MeshRenderer>();
        b = s.CreateObject("b")->AddComponent<MeshRenderer>();
    });
    // The same material fills both slots of a and the only slot of b, so a change that leaks out
    // of one slot would show in the others.
    a->set_sharedMaterials({body, body});
    b->set_sharedMaterial(body);
    a->mesh = "Capsule";

    // The first call to material() replaces slot 0 with a copy that belongs to a, so the red never
    // reaches body or b.
    a->material()->set_color(Color::Red());
    EXPECT_EQ(a->material(), a->material());  // made once
    EXPECT_EQ(body->color(), Color::White());
    EXPECT_EQ(b->sharedMaterial(), body);
    EXPECT_EQ(a->sharedMaterials()[1], body);  // only the first was copied
    // Asking for the whole list copies the slots still shared: slot 1 stops being body, while slot
    // 0 keeps the copy made earlier.
    std::vector<Material*> mats = a->materials();
    EXPECT_NE(mats[1], body);
    EXPECT_EQ(mats[0], a->material());

    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->mesh, "Capsule");
    // The clone starts out sharing a's own material. Its first material() call below makes a
    // further copy, so painting that one black leaves a red.
    EXPECT_EQ(c->sharedMaterial(), a->material());  // draws with what the original drew with
    c->material()->set_color(Color::Black());
    EXPECT_EQ(a->material()->color(), Color::Red());
}

TEST_F(RenderTest, LinePositionsFollowTheirCountAndRefuseBadPoints) {
    LineRenderer* line = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) { line = s.CreateObject("guide")->AddComponent<LineRenderer>(); });
    line->set_positionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {1, 0, 5});
    // With a count of 3 the valid indices are 0 to 2, so this point is refused and logged, and the
    // line does not grow.
    line->SetPosition(3, {9, 9, 9});
    line->SetPosition(1, {std::nanf(""), 0, 0});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0));
    EXPECT_EQ(LogCount("out of range"), 1);
    EXPECT_EQ(LogCount("not a number"), 1);

    // Shrinking drops the tail: index 2 held (1, 0, 5) and now reads as zero, as an index out of
    // range does.
    line->set_positionCount(2);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 0));
    // Setting the whole list also sets the count, here from 2 to 4.
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {4, 0, 2}});
    EXPECT_EQ(line->positionCount(), 4);
    // One bad point refuses the whole list. Had the good point been taken, the count would no
    // longer be 4.
    line->SetPositions({{0, 0, 0}, {0, std::nanf(""), 0}});
    EXPECT_EQ(line->positionCount(), 4);
    line->set_positionCount(-1);
    EXPECT_EQ(line->positionCount(), 4);
    std::vector<Vector3> pts;
    // The vector starts empty and is grown to fit, which is why pts[3] can be read next.
    EXPECT_EQ(line->GetPositions(pts), 4);
    EXPECT_EQ(pts[3], Vector3(4, 0, 2));
    line->set_positionCount(0);
    EXPECT_EQ(Read("LineRenderer.positionCount"), "0");
}

// The sky and the ambient light belong to a scene: each load starts from the defaults and the
// scene's builder sets its own, so what one scene changed at run time never reaches the next.
TEST_F(RenderTest, RenderSettingsBelongToTheSceneThatSetsThem) {
    Material* day = Material::Create("OwnDay");
    Material* night = Material::Create("OwnNight");
    // The builder refers to the local variable day and runs again at each load, so this scene may
    // be loaded only while the test is running.
    SceneRegistry::Register("WithSky", [&](Scene&) {
        RenderSettings::skybox = day;
        RenderSettings::ambientIntensity = 0.8f;
    });
    SceneRegistry::Register("Plain", [](Scene&) {});
    ASSERT_TRUE(World::Get().LoadSceneNow("WithSky"));
    World::Get().Frame(1.0f / 60);
    // The scene's own cycle turns it to night.
    RenderSettings::skybox = night;
    RenderSettings::ambientIntensity = 0.1f;
    RenderSettings::ambientLight = {0, 0, 0.5f, 1};
    SceneManager::LoadScene("Plain");
    // The frame after the request lets the load take place before the settings are read.
    World::Get().Frame(1.0f / 60);
    // The defaults are no sky, an intensity of 1 and a dark grey light. Plain's builder sets
    // nothing, so any night value seen here would have leaked from the scene before.
    EXPECT_EQ(RenderSettings::skybox, nullptr);
    EXPECT_EQ(RenderSettings::ambientIntensity, 1.0f);
    EXPECT_EQ(RenderSettings::ambientLight, (Color{0.2f, 0.2f, 0.2f, 1.0f}));
    SceneManager::LoadScene("WithSky");
    World::Get().Frame(1.0f / 60);
    // Loading again runs the builder again, which puts day back although the sky was night when
    // the scene was left.
    EXPECT_EQ(RenderSettings::skybox, day);
    EXPECT_EQ(RenderSettings::ambientIntensity, 0.8f);
}

TEST_F(RenderTest, ScenarioPathsReadSettingsLightsAndLines) {
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        Light* sun = s.CreateObject("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sun->intensity = 1.6f;
        sun->color = {1, 0.5f, 0.25f, 1};
        LineRenderer* line = s.CreateObject("guide")->AddComponent<LineRenderer>();
        line->SetPositions({{0, 0, 0}, {1, 2, 3}});
        line->widthMultiplier = 0.2f;
    });
    // A null skybox prints as a word, so a scenario can check that there is none.
    EXPECT_EQ(Read("RenderSettings.skybox"), "none");
    RenderSettings::skybox = Material::Create("NightSky");
    RenderSettings::ambientIntensity = 0.5f;
    // Counts the update and notes the sky in use at that moment, so it has to follow the change of
    // skybox for the paths below to read NightSky.
    DynamicGI::UpdateEnvironment();
    // Floats print in short form: 1.6f reads as 1.6, without the digits of its binary rounding.
    // Renderer.enabled names the base type and finds the line renderer, the only renderer in this
    // scene.
    const std::pair<const char*, const char*> cases[] = {
        {"RenderSettings.skybox", "NightSky"},
        {"RenderSettings.ambientIntensity", "0.5"},
        {"DynamicGI.environmentUpdates", "1"},
        {"DynamicGI.environmentSkybox", "NightSky"},
        {"Light.intensity", "1.6"},
        {"Light.color", "1 0.5 0.25 1"},
        {"Light.type", "Directional"},
        {"LineRenderer.positionCount", "2"},
        {"LineRenderer.positions[1]", "1 2 3"},
        {"LineRenderer.widthMultiplier", "0.2"},
        {"Renderer.enabled", "true"},
    };
    for (const auto& [path, want] : cases) EXPECT_EQ(Read(path), want) << path;
    // RenderSettings can be looked up by name like a component type, but no object carries it, so
    // the list of active ones is empty.
    EXPECT_EQ(Inspector::ActiveComponents(*ComponentRegistry::Find("RenderSettings")).size(), 0u);
}

}  // namespace
