/*
 * Draws the world's active mesh and line renderers with OpenGL, as many instances of a few
 * primitive meshes. Init builds the programs and meshes and must succeed, with a GL context
 * current, before Draw shows more than the sky. Each Draw clears its viewport, derives the
 * camera's matrix, and has Gather sort the visible parts into batches by shape and level of
 * detail. The batches are then drawn opaque, one call each, followed by the blended shadows and
 * lines. The instance buffer is shared by every mesh and refilled for each batch, so upload and
 * draw must stay paired.
 */
#include "platform/window/scene_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/window/models.h"

namespace window {
namespace {

constexpr float kPi = 3.14159265358979f;

// Locations 0 and 1 advance per vertex, 2 to 7 per instance, and they must match the attributes
// set in BuildMesh. The pattern travels as a float; adding 0.5 before the cut to int guards
// against a value just below the whole number.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in float iPattern;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
flat out int vPattern;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(m) * aNormal;
    vColor = iColor;
    vPattern = int(iPattern + 0.5);
    gl_Position = uViewProj * w;
}
)";

// Patterns use world positions, so tiles stay 2 m wide however a box is stretched: at x = 1, z = 1
// the sum is 0 and the colour is dimmed to 0.9, at x = 3 it is 1 and stays full. uLightDir points
// the way the light travels, hence the minus. The unlit path returns the plain colour and serves
// the shadows.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
flat in int vPattern;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit == 1) { fragColor = vColor; return; }
    vec3 n = normalize(vNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    vec3 c = vColor.rgb;
    if (vPattern == 1) {
        float t = mod(floor(vWorld.x * 0.5) + floor(vWorld.z * 0.5), 2.0);
        c *= 0.9 + 0.1 * t;
    } else if (vPattern == 2) {
        c *= 0.85 + 0.15 * step(0.5, fract(vWorld.x * 1.5 + vWorld.z * 1.5));
    }
    fragColor = vec4(c * (uAmbient + uLightColor * d), vColor.a);
}
)";

// Line vertices arrive already in world space, so there is no model matrix here.
const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns the shader even when it does not compile; the link in Program then fails as well, and
// that is where the failure reaches the caller.
unsigned Compile(GLenum type, const char* source) {
    unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("window: a shader does not compile: ") + log);
    }
    return s;
}

// Returns 0 on failure, which is never a valid program name, so Init can test for it.
unsigned Program(const char* vertex, const char* fragment) {
    unsigned p = glCreateProgram();
    unsigned v = Compile(GL_VERTEX_SHADER, vertex), f = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion, and goes when the program does. Deleting
    // here leaves the program as the one thing to clean up.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("window: the shaders do not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// ---- the primitives' meshes: position and normal per vertex ----

struct MeshData {
    // Six floats per vertex, position then normal; the strides and offsets in BuildMesh depend on
    // this layout.
    std::vector<float> v;
    std::vector<unsigned> i;
    unsigned Add(glm::vec3 p, glm::vec3 n) {
        // One at a time: GCC 12's optimiser misreads an insert of a list into an empty vector as
        // an overflow (-Wstringop-overflow) in the release build.
        for (float f : {p.x, p.y, p.z, n.x, n.y, n.z}) v.push_back(f);
        // The index of the vertex just added: after the second one there are 12 floats, so 12 / 6
        // - 1 = 1.
        return static_cast<unsigned>(v.size() / 6 - 1);
    }
    // The corners must go round the edge in order, since the square is split along a-c. Given
    // crosswise, the two triangles would overlap and leave a hole.
    void Quad(unsigned a, unsigned b, unsigned c, unsigned d) { i.insert(i.end(), {a, b, c, a, c, d}); }
};

MeshData CubeMesh() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face has four vertices of its own, 24 in all, because a shared corner could hold only
    // one normal and the edges would be shaded as if round.
    for (const glm::vec3& n : normals) {
        // Picks an axis that is not parallel to the normal; with a parallel one the cross product
        // would be zero and the face would collapse.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        unsigned a = m.Add(c - u * 0.5f - w * 0.5f, n), b = m.Add(c + u * 0.5f - w * 0.5f, n);
        unsigned d = m.Add(c + u * 0.5f + w * 0.5f, n), e = m.Add(c - u * 0.5f + w * 0.5f, n);
        m.Quad(a, b, d, e);
    }
    return m;
}

// Rings of latitude; `halfGap` pulls the two halves apart along y (a capsule's cylinder).
MeshData RoundMesh(int slices, int stacks, float halfGap) {
    MeshData m;
    std::vector<std::vector<unsigned>> rings;
    for (int s = 0; s <= stacks; ++s) {
        const float phi = kPi * static_cast<float>(s) / static_cast<float>(stacks);
        const float y = std::cos(phi), r = std::sin(phi);
        // With a gap the equator's ring is added twice, once raised and once lowered, and the
        // strip between the two becomes the straight wall. This needs an even number of stacks:
        // with 10, s = 5 lies exactly on the equator. A halfGap of 0.5 makes the shape 2 m tall.
        for (int pass = 0; pass < ((halfGap > 0 && s == stacks / 2) ? 2 : 1); ++pass) {
            const float offset = (s < stacks / 2 || (s == stacks / 2 && pass == 0)) ? halfGap : -halfGap;
            std::vector<unsigned> ring;
            // The first point is repeated at the end, 17 points for 16 slices, so the strips below
            // can use k + 1 without wrapping.
            for (int k = 0; k <= slices; ++k) {
                const float th = 2 * kPi * static_cast<float>(k) / static_cast<float>(slices);
                const glm::vec3 n{r * std::cos(th), y, r * std::sin(th)};
                ring.push_back(m.Add(n * 0.5f + glm::vec3(0, offset, 0), n));
            }
            rings.push_back(ring);
        }
    }
    for (std::size_t s = 0; s + 1 < rings.size(); ++s)
        for (int k = 0; k < slices; ++k) m.Quad(rings[s][k], rings[s][k + 1], rings[s + 1][k + 1], rings[s + 1][k]);
    return m;
}

MeshData CylinderMesh(int slices) {
    MeshData m;
    for (int k = 0; k < slices; ++k) {
        const float a0 = 2 * kPi * k / slices, a1 = 2 * kPi * (k + 1) / slices;
        const glm::vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        // The compiler may run these Add calls in any order. That is harmless, because each
        // returns the index of its own vertex.
        m.Quad(m.Add(n0 * 0.5f + glm::vec3(0, -1, 0), n0), m.Add(n1 * 0.5f + glm::vec3(0, -1, 0), n1),
               m.Add(n1 * 0.5f + glm::vec3(0, 1, 0), n1), m.Add(n0 * 0.5f + glm::vec3(0, 1, 0), n0));
    }
    // The caps get vertices of their own: their normals point up or down, while those of the wall
    // point sideways.
    for (float y : {-1.0f, 1.0f}) {
        const glm::vec3 n{0, y, 0};
        const unsigned centre = m.Add({0, y, 0}, n);
        for (int k = 0; k < slices; ++k) {
            const float a0 = 2 * kPi * k / slices, a1 = 2 * kPi * (k + 1) / slices;
            unsigned p = m.Add({std::cos(a0) * 0.5f, y, std::sin(a0) * 0.5f}, n);
            unsigned q = m.Add({std::cos(a1) * 0.5f, y, std::sin(a1) * 0.5f}, n);
            m.i.insert(m.i.end(), {centre, p, q});
        }
    }
    return m;
}

// The vectors u and w are half the sides, so 5 gives the 10 m plane and 0.5 the 1 m quad.
MeshData FlatMesh(glm::vec3 u, glm::vec3 w, glm::vec3 n) {
    MeshData m;
    m.Quad(m.Add(-u - w, n), m.Add(u - w, n), m.Add(u + w, n), m.Add(-u + w, n));
    return m;
}

// The finer level only changes round shapes: a sphere has 16 x 10 faces instead of 8 x 6. The
// others are built twice alike, so that every shape can be looked up with either level.
MeshData ShapeMesh(Shape shape, bool fine) {
    switch (shape) {
        case Shape::Cube: return CubeMesh();
        case Shape::Sphere: return fine ? RoundMesh(16, 10, 0) : RoundMesh(8, 6, 0);
        case Shape::Capsule: return fine ? RoundMesh(16, 10, 0.5f) : RoundMesh(8, 6, 0.5f);
        case Shape::Cylinder: return CylinderMesh(fine ? 16 : 8);
        case Shape::Plane: return FlatMesh({5, 0, 0}, {0, 0, 5}, {0, 1, 0});
        case Shape::Quad: return FlatMesh({0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
        case Shape::Count: break;
    }
    return CubeMesh();
}

glm::mat4 WorldMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position());
    m *= glm::mat4_cast(t.rotation());
    return glm::scale(m, t.lossyScale());
}

// A renderer's own copy of a material is named after it: "Floor (Instance)".
std::string BaseName(std::string name) {
    // Repeats until no suffix is left, so "Floor (Instance) (Instance)" becomes "Floor". The
    // suffix is 11 characters long; the length test stops the loop when the text stands elsewhere
    // in the name.
    for (std::size_t at; (at = name.rfind(" (Instance)")) != std::string::npos && at + 11 == name.size();)
        name.resize(at);
    return name;
}

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A mesh named "Hero" holds the characters' own models beneath it: those are drawn instead.
bool HoldsCharacters(const GameObject& go) {
    // Looks at direct children only, and only at active ones. With none showing a mesh, the "Hero"
    // object is drawn as a person itself.
    for (Transform* child : go.transform()->children())
        if (child->gameObject()->activeInHierarchy() && child->gameObject()->GetComponent<MeshRenderer>()) return true;
    return false;
}

}  // namespace

glm::mat4 ViewProjection(const Camera& camera, float aspect) {
    const Transform* t = camera.transform();
    const glm::vec3 eye = t->position();
    const glm::vec3 r = t->right(), u = t->up(), f = t->forward();
    // Rows: right, up, forward; depth grows forward.
    glm::mat4 view(1.0f);
    // GLM indexes by column first, so view[c][0] fills the first row. Axes laid in rows undo the
    // camera's turn, and the last column then brings the eye to the origin: with the eye at z =
    // -10 looking along +z, the world's origin gets depth 10.
    for (int c = 0; c < 3; ++c) {
        view[c][0] = r[c];
        view[c][1] = u[c];
        view[c][2] = f[c];
    }
    view[3][0] = -glm::dot(r, eye);
    view[3][1] = -glm::dot(u, eye);
    view[3][2] = -glm::dot(f, eye);
    float n = camera.nearClipPlane, fa = camera.farClipPlane;
    // Written as negated tests so that NaN also fails them. Both planes are replaced together,
    // since one default beside one bad value could still be out of order.
    if (!(n > 0) || !(fa > n)) n = 0.3f, fa = 1000.0f;
    glm::mat4 proj(0.0f);
    if (camera.orthographic) {
        // The size is half the height of the view: 5 with an aspect of 2 shows 10 m to either
        // side. Depth maps the near plane to -1 and the far plane to 1.
        const float h = camera.orthographicSize > 0 ? camera.orthographicSize : 5.0f;
        proj[0][0] = 1.0f / (h * aspect);
        proj[1][1] = 1.0f / h;
        proj[2][2] = 2.0f / (fa - n);
        proj[3][2] = -(fa + n) / (fa - n);
        proj[3][3] = 1;
    } else {
        float fov = camera.fieldOfView;
        if (!(fov > 0 && fov < 180)) fov = 60;
        // Dividing by 360 takes half the angle while turning degrees into radians. The field of
        // view is vertical: 60 gives 1 / tan(30) = 1.73.
        const float k = 1.0f / std::tan(fov * kPi / 360.0f);
        proj[0][0] = k / aspect;
        proj[1][1] = k;
        proj[2][2] = (fa + n) / (fa - n);
        // Depth grows forward here, so w is plus the depth, where the usual OpenGL matrix has -1.
        // At the near plane z comes to -n and w to n, which gives -1 after the divide.
        proj[2][3] = 1;
        proj[3][2] = -2 * fa * n / (fa - n);
    }
    return proj * view;
}

// Deletes GL objects, so the context they were made in must still be current. Without a finished
// Init it makes no GL calls.
SceneDraw::~SceneDraw() {
    if (!ready_) return;
    for (auto& lods : meshes_)
        for (Mesh& m : lods) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineVbo_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(lineProgram_);
}

bool SceneDraw::Init() {
    litProgram_ = Program(kLitVertex, kLitFragment);
    lineProgram_ = Program(kLineVertex, kLineFragment);
    if (!litProgram_ || !lineProgram_) return false;
    uViewProj_ = glGetUniformLocation(litProgram_, "uViewProj");
    uLightDir_ = glGetUniformLocation(litProgram_, "uLightDir");
    uLightColor_ = glGetUniformLocation(litProgram_, "uLightColor");
    uAmbient_ = glGetUniformLocation(litProgram_, "uAmbient");
    uUnlit_ = glGetUniformLocation(litProgram_, "uUnlit");
    uLineViewProj_ = glGetUniformLocation(lineProgram_, "uViewProj");
    // Must exist before the meshes are built, because BuildMesh ties it into each mesh's vertex
    // array.
    glGenBuffers(1, &instanceVbo_);
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s)
        for (int fine = 0; fine < 2; ++fine) {
            MeshData d = ShapeMesh(static_cast<Shape>(s), fine == 1);
            BuildMesh(meshes_[s][fine], d.v, d.i);
        }
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    // Seven floats per vertex, position then colour, in the order DrawLines writes them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    // Set last: Draw and the destructor take it to mean that every GL object exists.
    ready_ = true;
    return true;
}

void SceneDraw::BuildMesh(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices) {
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    // The vertex array remembers the index buffer bound while it is itself bound, so this must
    // come before the unbind at the end.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    // Each attribute pointer keeps the buffer bound at the moment it is set. Without this switch,
    // colours and matrices would be read from the mesh's vertices.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(2, 1);
    // A matrix attribute takes four locations, one per column: 3 to 6 here. The divisor of 1 moves
    // to the next matrix per instance and not per vertex.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + c, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, pattern)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    mesh.indexCount = static_cast<int>(indices.size());
}

Color SceneDraw::SkyColor() const {
    Color c{0.52f, 0.76f, 0.95f, 1};
    const Material* sky = RenderSettings::skybox;
    if (sky) {
        // The first hint found wins: a tint property, then a colour other than white, then "Night"
        // in the name. With no hint the default blue stays.
        if (sky->HasProperty("_SkyTint")) c = sky->GetColor("_SkyTint");
        else if (sky->HasProperty("_Tint")) c = sky->GetColor("_Tint");
        else if (sky->color() != Color::White()) c = sky->color();
        else if (sky->name.find("Night") != std::string::npos) c = {0.08f, 0.1f, 0.25f, 1};
        if (sky->HasProperty("_Exposure")) {
            // Exposure applies to whichever colour was chosen, the default included: 0.5 turns a
            // blue of 0.95 into 0.475.
            const float e = std::clamp(sky->GetFloat("_Exposure"), 0.0f, 2.0f);
            c = {c.r * e, c.g * e, c.b * e, 1};
        }
    }
    return c;
}

void SceneDraw::Clear(const Viewport& vp) {
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport but respects the scissor box; without it the whole window would
    // be wiped and not just this part.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    const Color sky = SkyColor();
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void SceneDraw::Gather(int quality, const glm::mat4& viewProjection) {
    // Clearing keeps the vectors' memory, so later frames seldom need to allocate.
    for (auto& lods : batches_)
        for (auto& b : lods) b.clear();
    shadows_.clear();
    // The view's six planes (left, right, bottom, top, near, far), pointing inwards.
    glm::vec4 planes[6];
    // A point is in view when -w <= x <= w, and likewise for y and z, so adding a row to the w row
    // or taking it away gives the two planes of that axis.
    for (int i = 0; i < 3; ++i) {
        const glm::vec4 row{viewProjection[0][i], viewProjection[1][i], viewProjection[2][i], viewProjection[3][i]};
        const glm::vec4 w{viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]};
        planes[2 * i] = w + row;
        planes[2 * i + 1] = w - row;
    }
    // Whether a ball around `centre` may be seen.
    auto visible = [&](const glm::vec3& centre, float radius) {
        for (const glm::vec4& p : planes) {
            // The planes are not of unit length, so the radius is scaled to match: with a normal
            // of length 2, a ball of radius 3 is hidden once its value falls below -6. A ball that
            // crosses a plane still counts as visible.
            const float len = glm::length(glm::vec3(p));
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * len) return false;
        }
        return true;
    };
    World::Get().ForEachActiveObject([&](GameObject* go) {
        auto draw = [&](const Renderer* r, const std::string& mesh) {
            if (!r->enabled() || mesh.empty()) return;
            if (mesh == "Hero" && HoldsCharacters(*go)) return;
            const Model& model = ModelFor(mesh);
            // The colour is chosen in order: the material's own, one from the material's name,
            // then for primitives one from the object's and parent's names. The lookups leave base
            // alone when they find nothing, so the model's colour remains.
            Color base = model.baseColor;
            const Material* mat = r->sharedMaterial();
            const Transform* parent = go->transform()->parent();
            // Every material starts white: a white one has had no colour set by the scene.
            if (mat && mat->color() != Color::White()) base = mat->color();
            else if (mat && MaterialColor(BaseName(mat->name), base)) {
            } else if (model.primitive) ObjectColor(go->name, parent ? parent->gameObject()->name : "", base);
            glm::mat4 world = WorldMatrix(*go->transform());
            {
                const glm::vec3 scale = go->transform()->lossyScale();
                // A ball that should hold the drawn shape. At scale 1 a cylinder's rim is 1.12 m
                // from its centre, within 1.2.
                float radius = (model.primitive ? 1.2f : 3.0f) *
                               std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
                glm::vec3 centre = go->transform()->position();
                if (model.boxed)
                    if (const BoxCollider* box = go->GetComponent<BoxCollider>()) {
                        // A boxed model fills its collider, so half the box's diagonal bounds it:
                        // 2.7 m for a box of 2 x 3 x 4.
                        centre = go->transform()->TransformPoint(box->center);
                        radius = 0.5f * glm::length(box->size * scale);
                    }
                // The plane's corners are 7.07 m from its centre; 1.2 x 8 = 9.6 covers them.
                if (model.primitive && mesh == "Plane") radius *= 8;
                // Leaves before the shadow is added too, so an object outside the view has no
                // shadow in it either.
                if (!visible(centre, radius)) return;
            }
            // A character's model stands on the ground beneath its capsule, whose centre is the
            // character's origin.
            if (!model.primitive)
                if (const auto* capsule = go->GetComponentInParent<CharacterController>()) {
                    const Transform* body = capsule->transform();
                    // The distance from the origin to the capsule's foot: centre 0 and height 2
                    // give -1. The move is multiplied on the left, so it happens in world space
                    // along the body's up axis, and the search through parents covers models hung
                    // beneath the character.
                    const float drop = capsule->center.y - capsule->height / 2;
                    world = glm::translate(glm::mat4(1.0f), body->up() * (drop * body->lossyScale().y)) * world;
                }
            if (model.boxed) {
                if (const BoxCollider* box = go->GetComponent<BoxCollider>()) {
                    // Move first, then scale: in the other order the centre would be multiplied by
                    // the box's size and the box would land in the wrong place.
                    world = glm::translate(world, box->center);
                    world = glm::scale(world, box->size);
                }
            } else if (model.primitive) {
                // The primitive is 1 m across and 2 m tall, hence twice the radius and half the
                // height. A height below the diameter is raised to it: radius 0.5 and height 0.6
                // give a capsule 1 m tall.
                if (const auto* cap = go->GetComponent<CapsuleCollider>(); cap && mesh == "Capsule") {
                    world = glm::translate(world, cap->center);
                    world = glm::scale(world,
                                       {2 * cap->radius, std::max(cap->height, 2 * cap->radius) / 2, 2 * cap->radius});
                } else if (const auto* ball = go->GetComponent<SphereCollider>(); ball && mesh == "Sphere") {
                    world = glm::translate(world, ball->center);
                    world = glm::scale(world, glm::vec3(2 * ball->radius));
                }
            }
            for (const ModelPart& p : model.parts) {
                const Color c = p.tinted ? base : p.color;
                const glm::mat4 m = world * p.local;
                // Small parts (eyes, wheels' hubs) are drawn coarse at every quality.
                const float size = std::max(
                    {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
                // The lengths of the matrix columns are the part's final size, so the object's own
                // scale counts. At scale 1 a car's wheel of 0.45 is drawn fine and a person's eye
                // of 0.08 coarse.
                const int lod = quality >= 1 && size >= 0.4f ? 1 : 0;
                batches_[static_cast<int>(p.shape)][lod].push_back({m, Vec(c), static_cast<float>(p.pattern)});
            }
            if (quality >= 2 && model.casts) {
                const glm::vec3 at = go->transform()->position();
                const glm::vec3 scale = go->transform()->lossyScale();
                const float radius = model.footprint * std::max(scale.x, scale.z);
                // Fades with height above the ground, which the scenes keep at y = 0.
                const float fade = std::clamp(1.0f - at.y / 4.0f, 0.0f, 1.0f);
                // At y = 1 the fade is 0.75 and the shadow's alpha 0.225; from 4 m up nothing is
                // added.
                if (fade > 0) {
                    // Lifted slightly above the ground so that the two surfaces do not flicker
                    // through each other. The cylinder is 1 m across, so twice the radius gives
                    // the right width.
                    glm::mat4 m = glm::translate(glm::mat4(1.0f), {at.x, 0.03f, at.z});
                    m = glm::scale(m, {2 * radius, 0.001f, 2 * radius});
                    shadows_.push_back({m, {0, 0, 0, 0.3f * fade}, 0});
                }
            }
        };
        // The mesh name is passed separately because the shared code takes a plain Renderer, and
        // the two kinds are read one after the other.
        for (const MeshRenderer* r : go->GetComponents<MeshRenderer>()) draw(r, r->mesh);
        for (const SkinnedMeshRenderer* r : go->GetComponents<SkinnedMeshRenderer>()) draw(r, r->mesh);
    });
}

void SceneDraw::DrawInstances(const Mesh& mesh, const std::vector<Instance>& list) {
    if (list.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replaces the buffer's whole content. Batches already drawn keep their data, as GL runs
    // commands as if in order.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    ++drawCalls_;
}

void SceneDraw::DrawLines(const glm::mat4& viewProjection, const glm::vec3& eye) {
    lineVertices_.clear();
    World::Get().ForEachActiveObject([&](GameObject* go) {
        for (const LineRenderer* line : go->GetComponents<LineRenderer>()) {
            if (!line->enabled() || line->positionCount() < 2) continue;
            std::vector<Vector3> points;
            line->GetPositions(points);
            if (!line->useWorldSpace)
                for (Vector3& p : points) p = go->transform()->TransformPoint(p);
            // Repeating the first point closes the loop with one more segment, and n below counts
            // it as well.
            if (line->loop) points.push_back(points.front());
            // Width and colour run by point number, not by length: with three points the middle
            // one is at 0.5 wherever it lies.
            const float n = static_cast<float>(points.size() - 1);
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const glm::vec3 a = points[i], b = points[i + 1];
                const glm::vec3 dir = b - a;
                // Square to both the segment and the line towards the eye, so the flat ribbon
                // turns its face to the camera.
                glm::vec3 side = glm::cross(dir, eye - (a + b) * 0.5f);
                // The cross product vanishes when two points coincide or the segment points
                // straight at the eye; normalising it would give NaN.
                if (glm::length(side) < 1e-6f) continue;
                side = glm::normalize(side);
                // Half the width, as the ribbon spreads to both sides: from 0.2 to 0.1 with
                // multiplier 1, the middle reaches 0.075 each way.
                auto width = [&](float t) {
                    return (line->startWidth + (line->endWidth - line->startWidth) * t) * line->widthMultiplier * 0.5f;
                };
                auto color = [&](float t) {
                    const Color& s = line->startColor;
                    const Color& e = line->endColor;
                    return glm::vec4(s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t, s.b + (e.b - s.b) * t,
                                     s.a + (e.a - s.a) * t);
                };
                const float ta = static_cast<float>(i) / n, tb = static_cast<float>(i + 1) / n;
                const glm::vec3 q[4] = {a - side * width(ta), a + side * width(ta), b + side * width(tb),
                                        b - side * width(tb)};
                const glm::vec4 c[4] = {color(ta), color(ta), color(tb), color(tb)};
                // Two triangles per segment, six vertices of seven floats. The segments of every
                // line go into one list and are drawn with a single call.
                for (int k : {0, 1, 2, 0, 2, 3})
                    lineVertices_.insert(lineVertices_.end(), {q[k].x, q[k].y, q[k].z, c[k].x, c[k].y, c[k].z, c[k].w});
            }
        }
    });
    if (lineVertices_.empty()) return;
    glUseProgram(lineProgram_);
    glUniformMatrix4fv(uLineViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(float)), lineVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
    ++drawCalls_;
}

void SceneDraw::Draw(const Viewport& vp, int quality) {
    drawCalls_ = 0;
    // Comes before the camera test, so a scene without a camera still shows the sky and not the
    // last frame.
    Clear(vp);
    const Camera* camera = Camera::main();
    if (!camera || !ready_) return;
    const float aspect = static_cast<float>(vp.width) / static_cast<float>(vp.height);
    const glm::mat4 viewProjection = ViewProjection(*camera, aspect);
    const glm::vec3 eye = camera->transform()->position();
    Gather(quality, viewProjection);

    // The sun: the first active directional light; the ambient light of the render settings.
    glm::vec3 lightDir{0.3f, -1.0f, 0.5f}, lightColor{0.8f, 0.8f, 0.8f};
    for (const Light* light : FindObjectsOfType<Light>()) {
        if (!light->enabled() || light->type != LightType::Directional) continue;
        lightDir = light->transform()->forward();
        // Full strength is 0.6 and not 1, which leaves room for the ambient part that the shader
        // adds.
        const float k = std::clamp(light->intensity, 0.0f, 2.0f) * 0.6f;
        lightColor = {light->color.r * k, light->color.g * k, light->color.b * k};
        break;
    }
    // The shader takes the dot product as a cosine, and the default direction above is not of unit
    // length.
    lightDir = glm::normalize(lightDir);
    const Color& ambient = RenderSettings::ambientLight;
    // White ambient light at intensity 1 gives 0.4 + 0.08 = 0.48. The 0.08 keeps faces turned from
    // the light from going black even at intensity 0.
    const float ai = std::clamp(RenderSettings::ambientIntensity, 0.0f, 2.0f) * 0.4f;
    const glm::vec3 ambientColor{std::min(ambient.r, 1.0f) * ai + 0.08f, std::min(ambient.g, 1.0f) * ai + 0.08f,
                                 std::min(ambient.b, 1.0f) * ai + 0.08f};

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Must stay off: the cylinder's two caps list their corners in the same order, so seen from
    // outside they wind opposite ways and culling would remove one.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uLightDir_, 1, glm::value_ptr(lightDir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(ambientColor));
    // A program keeps its uniforms between frames, and the shadows of the last one may have left
    // this at 1.
    glUniform1i(uUnlit_, 0);
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s)
        for (int lod = 0; lod < 2; ++lod) DrawInstances(meshes_[s][lod], batches_[s][lod]);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows and lines are still tested against the solid parts but write no depth, so where they
    // overlap they blend and do not cut each other out.
    glDepthMask(GL_FALSE);
    if (!shadows_.empty()) {
        glUniform1i(uUnlit_, 1);
        DrawInstances(meshes_[static_cast<int>(Shape::Cylinder)][0], shadows_);
    }
    // Comes after the shadows because it switches to the line program, while the shadows need the
    // lit one still in use.
    DrawLines(viewProjection, eye);
    // Depth writes must be on again before the next Clear, since glClear leaves the depth buffer
    // alone while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace window
