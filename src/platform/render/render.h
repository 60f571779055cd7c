#pragma once
// Render state: what a window would draw, kept so that the game can set it and tests and
// scenarios can read it. Textures and materials are assets that live for the whole run (fields
// may hold them as plain pointers); renderers, lights and line renderers are components.
//
// Materials: a material has named float, colour and texture properties; a property exists once
// the scene data (or code) has set it, which is how a scene gives a sky material its "_Rotation"
// and "_Exposure". `color` is "_Color" and `mainTexture` / `mainTextureOffset` are "_MainTex", which
// every material has. A renderer's `material` is its own copy of its first shared material, made
// on first use, so changing it leaves other renderers of the same material alone; a copy of the
// renderer (Instantiate) shares what the original drew with and makes its own copy again when
// asked. Values that are not numbers are refused with one warning per material and property.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

// A picture by name. Made by Get, alive for the whole run.
class Texture final : public Object {
public:
    Texture(const Texture&) = delete;
    int width = 256, height = 256;
    static Texture* Get(const std::string& textureName);

    template <class V>
    void reflect(V& v) {
        v.field("name", name);
        v.field("width", width);
        v.field("height", height);
    }

private:
    explicit Texture(const std::string& textureName) { name = textureName; }
};
using Texture2D = Texture;

class Material final : public Object {
public:
    // The shared material of this name, the same object for every call; none (with an error) for "".
    static Material* Get(const std::string& materialName);
    // A new material, not shared by name (a scene's own; a copy of `source` when given).
    static Material* Create(const std::string& materialName, const Material* source = nullptr);

    std::string shader = "Standard";

    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

    bool HasProperty(std::string_view property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(std::string_view property) const;  // 0 when it has no such float
    // The stored float itself, to read and change in place (a value written so must be a
    // number); none when it has no such float. Good until the next float set or copy.
    float* FindFloat(std::string_view property);
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(const std::string& property, const Color& value);
    Color GetColor(std::string_view property) const;  // black when it has no such colour
    void SetTexture(const std::string& property, Texture* texture);
    Texture* GetTexture(std::string_view property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(const std::string& property, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view property) const;
    void CopyPropertiesFromMaterial(const Material& other);

    template <class V>
    void reflect(V& v) {
        v.field("name", name);
        v.field("shader", shader);
        // What a player sees of it: the main texture (every material has the slot).
        v.field("mainTexture", Slot("_MainTex").texture);
    }

private:
    friend class MaterialPool;
    struct TextureSlot {
        Texture* texture = nullptr;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    explicit Material(const std::string& materialName);
    Material(const Material& other) = default;
    bool Refuse(const std::string& property, const char* what);
    TextureSlot& Slot(const std::string& property);
    const TextureSlot* FindSlot(std::string_view property) const;

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::vector<std::string> warned_;
};

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);  // shares the materials; makes its own copies again

    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_sharedMaterial(Material* m);
    const std::vector<Material*>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(const std::vector<Material*>& ms);
    // This renderer's own copy of its first material (made on first use); none without one.
    Material* material();
    void set_material(Material* m) { set_sharedMaterial(m); }
    // Its own copies of every material.
    std::vector<Material*> materials();
    void set_materials(const std::vector<Material*>& ms) { set_sharedMaterials(ms); }

    template <class V>
    void reflect(V& v) {
        v.field("materials", materials_);
    }
    BRAINROTS_COMPONENT(Renderer)

private:
    std::vector<Material*> materials_;
    std::vector<bool> own_;  // per slot: the material there is this renderer's own copy
};

// A mesh drawn with materials: a primitive ("Cube", "Sphere", "Capsule", "Cylinder", "Plane",
// "Quad") or a model by name.
class MeshRenderer : public Renderer {
public:
    std::string mesh = "Cube";

    template <class V>
    void reflect(V& v) {
        Renderer::reflect(v);
        v.field("mesh", mesh);
    }
    BRAINROTS_COMPONENT(MeshRenderer)
};

// A model bent by its rig (characters); the headless host keeps only what it draws.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string mesh;

    template <class V>
    void reflect(V& v) {
        Renderer::reflect(v);
        v.field("mesh", mesh);
    }
    BRAINROTS_COMPONENT(SkinnedMeshRenderer)
};

// A line through points, in world space unless useWorldSpace is false.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return positionCount_; }
    // Grows with points at the origin, shrinks from the end; a negative count is refused.
    void set_positionCount(int n);
    // A point out of range, or one that is not a number, logs one warning and is ignored.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Sets positionCount to the number of points; refused whole when one is not a number.
    void SetPositions(const std::vector<Vector3>& points);
    int GetPositions(std::vector<Vector3>& out) const;

    template <class V>
    void reflect(V& v) {
        Renderer::reflect(v);
        v.field("positionCount", positionCount_);
        v.field("positions", positions_);
        v.field("startWidth", startWidth);
        v.field("endWidth", endWidth);
        v.field("widthMultiplier", widthMultiplier);
        v.field("startColor", startColor);
        v.field("endColor", endColor);
        v.field("useWorldSpace", useWorldSpace);
        v.field("loop", loop);
    }
    BRAINROTS_COMPONENT(LineRenderer)

private:
    void WarnOnce(const std::string& key, const std::string& text);
    int positionCount_ = 0;
    std::vector<Vector3> positions_;
    std::vector<std::string> warned_;
};

enum class LightType { Spot, Directional, Point, Area };
BRAINROTS_ENUM(LightType, Spot, Directional, Point, Area)

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    template <class V>
    void reflect(V& v) {
        v.field("type", type);
        v.field("color", color);
        v.field("intensity", intensity);
        v.field("range", range);
        v.field("spotAngle", spotAngle);
    }
    BRAINROTS_COMPONENT(Light)
};

// The scene's sky and ambient light. Process-wide, as game code expects; a scene builder sets what
// its scene uses. Scenario paths read RenderSettings.skybox, .ambientIntensity, .ambientLight.
struct RenderSettings {
    static inline Material* skybox = nullptr;
    static inline float ambientIntensity = 1.0f;
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    static void Reset();
    static void reflectStatic(Reflector& r) {
        r.field("skybox", skybox);
        r.field("ambientIntensity", ambientIntensity);
        r.field("ambientLight", ambientLight);
    }
};

// Environment lighting. The headless host only counts recomputes and remembers the sky used.
struct DynamicGI {
    static inline int environmentUpdates = 0;
    static inline Material* environmentSkybox = nullptr;  // the sky at the last recompute

    static void UpdateEnvironment();
    static void Reset();
    static void reflectStatic(Reflector& r) {
        r.field("environmentUpdates", environmentUpdates);
        r.field("environmentSkybox", environmentSkybox);
    }
};
