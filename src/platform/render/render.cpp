/*
 * Keeps the state of textures, materials, renderers, lines and scene lighting without drawing
 * anything. Textures and materials are made on request and held in process-wide stores, so the
 * rest of the code passes them as plain pointers. Renderers start by sharing materials and swap in
 * their own copy, slot by slot, when one is asked for through material() or materials(). Setters
 * refuse values that are not finite before they change anything, and the warnings are limited to
 * one per kind of problem on each object.
 */
#include "platform/render/render.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_class.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(Renderer)
BRAINROTS_REGISTER_COMPONENT(MeshRenderer)
BRAINROTS_REGISTER_COMPONENT(SkinnedMeshRenderer)
BRAINROTS_REGISTER_COMPONENT(LineRenderer)
BRAINROTS_REGISTER_COMPONENT(Light)
BRAINROTS_REGISTER_STATIC_CLASS(RenderSettings)
BRAINROTS_REGISTER_STATIC_CLASS(DynamicGI)

namespace {
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

std::string ObjectName(const Component* c) { return c->gameObject() ? c->gameObject()->name : c->name; }
}  // namespace

// Every material of the run: the shared ones by name and every copy, never freed, so that a
// plain pointer to one stays valid.
class MaterialPool {
public:
    // Only materials made here can be found by name. Copy and Fresh leave the name map alone, so a
    // copy may bear the same name as a shared material without replacing it.
    static Material* Named(const std::string& name) {
        auto it = named().find(name);
        if (it != named().end()) return it->second;
        Material* m = Keep(new Material(name));
        named().emplace(name, m);
        return m;
    }
    static Material* Copy(const Material& source, const std::string& name) {
        Material* m = Keep(new Material(source));
        m->name = name;
        // The warning list is copied with the rest, so it is emptied to let the new material
        // report its own refusals.
        m->warned_.clear();
        return m;
    }
    static Material* Fresh(const std::string& name) { return Keep(new Material(name)); }

private:
    // Takes ownership at once. The constructors are private to Material and its friend
    // MaterialPool, which is why plain new is used rather than std::make_unique.
    static Material* Keep(Material* m) {
        all().emplace_back(m);
        return m;
    }
    static std::map<std::string, Material*>& named() {
        static std::map<std::string, Material*> m;
        return m;
    }
    static std::deque<std::unique_ptr<Material>>& all() {
        static std::deque<std::unique_ptr<Material>> a;
        return a;
    }
};

// ---- textures ----

Texture* Texture::Get(const std::string& textureName) {
    if (textureName.empty()) {
        Log::Error("Texture::Get: a texture needs a name");
        return nullptr;
    }
    // One texture per name, made on the first request. The map owns it, so the returned pointer
    // must not be deleted.
    static std::map<std::string, std::unique_ptr<Texture>> textures;
    auto it = textures.find(textureName);
    if (it == textures.end())
        it = textures.emplace(textureName, std::unique_ptr<Texture>(new Texture(textureName))).first;
    return it->second.get();
}

// ---- materials ----

Material::Material(const std::string& materialName) {
    name = materialName;
    // These two entries make HasProperty true for "_Color" and "_MainTex" on every new material,
    // even before a texture is assigned.
    colors_.emplace("_Color", Color::White());
    textures_.emplace("_MainTex", TextureSlot{});
}

Material* Material::Get(const std::string& materialName) {
    if (materialName.empty()) {
        Log::Error("Material::Get: a material needs a name");
        return nullptr;
    }
    return MaterialPool::Named(materialName);
}

Material* Material::Create(const std::string& materialName, const Material* source) {
    // An empty name keeps the source's name. The copy has its own property maps but points to the
    // same textures.
    if (source) return MaterialPool::Copy(*source, materialName.empty() ? source->name : materialName);
    return MaterialPool::Fresh(materialName);
}

// The key joins the kind of value and the property, such as "a float:_Exposure", so a bad colour
// under the same property name still gets its own warning.
bool Material::Refuse(const std::string& property, const char* what) {
    const std::string key = std::string(what) + ":" + property;
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        Log::Warning("Material '" + name + "': " + what + " for \"" + property + "\" is not a number and was ignored");
    }
    return false;
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end() ||
           textures_.find(property) != textures_.end();
}

void Material::SetFloat(const std::string& property, float value) {
    if (!Finite(value)) {
        Refuse(property, "a float");
        return;
    }
    // Creates the property when it is absent, so from here on HasProperty finds it.
    floats_[property] = value;
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

float* Material::FindFloat(std::string_view property) {
    auto it = floats_.find(property);
    return it == floats_.end() ? nullptr : &it->second;
}

void Material::SetColor(const std::string& property, const Color& value) {
    if (!Finite(value)) {
        Refuse(property, "a colour");
        return;
    }
    colors_[property] = value;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::Black() : it->second;
}

// Adds a slot with no texture, offset 0 and scale 1 when there is none. Only writers and reflect
// use it; getters go through FindSlot, so that reading a property doesn't bring it into being.
Material::TextureSlot& Material::Slot(const std::string& property) { return textures_[property]; }

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : &it->second;
}

// Passing null empties the slot but keeps it, along with its offset and scale, so HasProperty
// stays true.
void Material::SetTexture(const std::string& property, Texture* texture) { Slot(property).texture = texture; }

Texture* Material::GetTexture(std::string_view property) const {
    const TextureSlot* s = FindSlot(property);
    return s ? s->texture : nullptr;
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    if (!Finite(offset)) {
        Refuse(property, "a texture offset");
        return;
    }
    Slot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* s = FindSlot(property);
    return s ? s->offset : Vector2{0, 0};
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
    if (!Finite(scale)) {
        Refuse(property, "a texture scale");
        return;
    }
    Slot(property).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* s = FindSlot(property);
    return s ? s->scale : Vector2{1, 1};
}

// Replaces the property maps rather than merging them: a property that only this material had is
// gone afterwards. The name and the list of warnings already given stay as they were.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    shader = other.shader;
    floats_ = other.floats_;
    colors_ = other.colors_;
    textures_ = other.textures_;
}

// ---- renderers ----

Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), own_(other.materials_.size(), false) {}

// Replaces the first slot only and marks it as shared, so the next material() call makes a copy.
// This holds even when the renderer's own copy is passed back in: "Gold (Instance)" would then
// become "Gold (Instance) (Instance)".
void Renderer::set_sharedMaterial(Material* m) {
    if (materials_.empty()) {
        materials_.push_back(m);
        own_.push_back(false);
        return;
    }
    materials_[0] = m;
    own_[0] = false;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& ms) {
    materials_ = ms;
    own_.assign(ms.size(), false);
}

// The copy takes the shared material's place in slot 0, so sharedMaterial() returns it too from
// then on. own_ records this, and later calls return the same pointer instead of copying again.
Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!own_[0]) {
        materials_[0] = Material::Create(materials_[0]->name + " (Instance)", materials_[0]);
        own_[0] = true;
    }
    return materials_[0];
}

std::vector<Material*> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // Empty slots stay null so that indices keep their meaning, and a first slot already
        // copied by material() is reused.
        if (!materials_[i] || own_[i]) continue;
        materials_[i] = Material::Create(materials_[i]->name + " (Instance)", materials_[i]);
        own_[i] = true;
    }
    return materials_;
}

// ---- line renderer ----

void LineRenderer::WarnOnce(const std::string& key, const std::string& text) {
    // The key names the kind of problem, not the values in the text, so a second bad index is
    // silent even if it differs from the first.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("LineRenderer '" + ObjectName(this) + "': " + text);
}

void LineRenderer::set_positionCount(int n) {
    if (n < 0) {
        WarnOnce("count", "a negative positionCount (" + std::to_string(n) + ") was ignored");
        return;
    }
    positionCount_ = n;
    // Going from 2 to 4 points keeps the first two and adds two at the origin; going back to 2
    // drops the last two.
    positions_.resize(static_cast<std::size_t>(n), Vector3{0, 0, 0});
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount_) {
        WarnOnce("range", "SetPosition: index " + std::to_string(index) + " is out of range (positionCount " +
                              std::to_string(positionCount_) + ")");
        return;
    }
    if (!Finite(position)) {
        WarnOnce("nan", "a position that is not a number was ignored");
        return;
    }
    // reflect exposes the count and the points as separate fields, so the count can be ahead of
    // the list. The list is brought up to size before the write below indexes it.
    if (positions_.size() < static_cast<std::size_t>(positionCount_))
        positions_.resize(static_cast<std::size_t>(positionCount_), Vector3{0, 0, 0});
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount_ || static_cast<std::size_t>(index) >= positions_.size()) return {0, 0, 0};
    return positions_[static_cast<std::size_t>(index)];
}

// Checks every point before storing any, so a refused call leaves the previous line whole.
void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    for (const Vector3& p : points)
        if (!Finite(p)) {
            WarnOnce("nan", "a position that is not a number was ignored");
            return;
        }
    positions_ = points;
    positionCount_ = static_cast<int>(points.size());
}

int LineRenderer::GetPositions(std::vector<Vector3>& out) const {
    out.clear();
    // Reading through GetPosition fills in the origin for points the list doesn't hold yet, so out
    // matches the count.
    for (int i = 0; i < positionCount_; ++i) out.push_back(GetPosition(i));
    return positionCount_;
}

// ---- settings ----

namespace {
// The sky and the ambient light belong to a scene: every load starts from the defaults.
const bool registeredRenderSettings = (SceneSettings::Register(&RenderSettings::Reset), true);
}  // namespace

// Registered above during static initialisation. The values repeat the initial ones in the struct,
// and the two must be changed together.
void RenderSettings::Reset() {
    skybox = nullptr;
    ambientIntensity = 1.0f;
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
}

void DynamicGI::UpdateEnvironment() {
    ++environmentUpdates;
    // Records the sky as of this call. Assigning another skybox later doesn't show here until the
    // next update.
    environmentSkybox = RenderSettings::skybox;
}

void DynamicGI::Reset() {
    environmentUpdates = 0;
    environmentSkybox = nullptr;
}
