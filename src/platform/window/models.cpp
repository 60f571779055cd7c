/*
 * Turns a mesh name into a list of coloured primitives, and guesses colours from names for objects
 * whose material sets none. ModelFor is the way in: it looks in a cache and on a miss runs Build,
 * which tries PrimitiveShape first, then the known names, and ends in a plain box. The builders
 * place their pieces through Part, so positions and sizes are metres in the model's own space,
 * except in boxed models, which are drawn in a unit cube and stretched later. MaterialColor and
 * ObjectColor stand apart from the cache and only read the names they are given.
 */
#include "platform/window/models.h"

#include <cstdlib>
#include <functional>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

namespace window {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0.05f, 0.05f, 0.05f, 1};
constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1};
constexpr Color kWood{0.55f, 0.36f, 0.2f, 1};
constexpr Color kLeaf{0.2f, 0.62f, 0.25f, 1};
constexpr Color kTyre{0.12f, 0.12f, 0.14f, 1};
constexpr Color kMetal{0.62f, 0.66f, 0.72f, 1};

// One part: a primitive moved to `at`, scaled, turned by `euler` degrees (z, x, y as the scenes do).
ModelPart Part(Shape shape, Vector3 at, Vector3 scale, Color color = kWhite, bool tinted = true,
               Vector3 euler = {0, 0, 0}) {
    // The matrices apply right to left: scale, then turn, then move. The scale therefore follows
    // the primitive's own axes: a wheel scaled {0.45, 0.08, 0.45} is a disc 0.45 across and 0.16
    // thick before the 90 degree turn lays its axis along x.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m *= glm::mat4_cast(QuaternionFromEuler(euler));
    m = glm::scale(m, scale);
    return {shape, m, color, tinted, 0};
}

// Two eyes looking along +z from a head centred at `head` with radius `r`.
void Eyes(Model& m, Vector3 head, float r) {
    // The pupil must stick out of the white to be seen. The white reaches 0.18 r forward of its
    // centre, the pupil 0.14 r + 0.08 r = 0.22 r.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 eye = head + Vector3{side * r * 0.38f, r * 0.15f, r * 0.82f};
        m.parts.push_back(Part(Shape::Sphere, eye, Vector3(r * 0.36f), kWhite, false));
        m.parts.push_back(Part(Shape::Sphere, eye + Vector3{0, 0, r * 0.14f}, Vector3(r * 0.16f), kBlack, false));
    }
}

// A person about 1.8 m tall: legs, body, arms, a head with eyes and hair.
Model Person(Color clothes, Color hair, float height = 1.8f) {
    Model m;
    m.baseColor = clothes;
    m.casts = true;
    m.footprint = 0.45f * height / 1.8f;
    // Scales both positions and sizes, so the feet stay at y = 0 for every height; a height of 1.3
    // gives k = 0.72.
    const float k = height / 1.8f;
    for (float side : {-1.0f, 1.0f}) {
        // The capsule is 2 m tall, so a y scale of 0.42 makes a leg of 0.84 m; centred at 0.42 it
        // just touches the ground.
        m.parts.push_back(Part(Shape::Capsule, {side * 0.14f * k, 0.42f * k, 0}, Vector3{0.2f, 0.42f, 0.2f} * k,
                               {0.2f, 0.25f, 0.45f, 1}, false));
        m.parts.push_back(
            Part(Shape::Capsule, {side * 0.36f * k, 1.1f * k, 0}, Vector3{0.16f, 0.3f, 0.16f} * k, clothes, true));
    }
    m.parts.push_back(Part(Shape::Capsule, {0, 1.12f * k, 0}, Vector3{0.55f, 0.36f, 0.38f} * k, clothes, true));
    const Vector3 head{0, 1.58f * k, 0};
    m.parts.push_back(Part(Shape::Sphere, head, Vector3(0.42f * k), kSkin, false));
    // The hair is a little wider than the head and set up and back, so it covers the crown and
    // leaves the face free for the eyes.
    m.parts.push_back(
        Part(Shape::Sphere, head + Vector3{0, 0.08f, -0.03f} * k, Vector3{0.44f, 0.3f, 0.44f} * k, hair, false));
    Eyes(m, head, 0.21f * k);
    return m;
}

// The catalogue's creatures: each id has a colour and a body shape of its own, the variant
// (brainrot, car, mech) the body it stands on.
Model Brainrot(int id, const std::string& variant) {
    static const Color palette[] = {
        {0.95f, 0.55f, 0.2f, 1},  {0.35f, 0.7f, 0.95f, 1}, {0.6f, 0.85f, 0.3f, 1},  {0.9f, 0.35f, 0.55f, 1},
        {0.95f, 0.85f, 0.25f, 1}, {0.6f, 0.45f, 0.9f, 1},  {0.3f, 0.8f, 0.7f, 1},   {0.85f, 0.3f, 0.3f, 1},
        {0.55f, 0.4f, 0.3f, 1},   {0.95f, 0.6f, 0.8f, 1},  {0.4f, 0.55f, 0.35f, 1}, {0.25f, 0.35f, 0.8f, 1},
        {0.75f, 0.75f, 0.8f, 1},
    };
    // The cast keeps a negative id from giving a negative index. There are 13 colours, so id 14
    // takes the second one.
    const Color c = palette[static_cast<unsigned>(id) % (sizeof palette / sizeof palette[0])];
    Model m;
    m.baseColor = c;
    m.casts = true;
    m.footprint = 0.7f;
    // Colour repeats every 13 ids and shape every 4, so for ids from 0 up the same pair returns
    // only after 52. A negative remainder matches no case below and takes the default shape.
    const int shape = id % 4;
    if (variant == "Car") {
        m.parts.push_back(Part(Shape::Cube, {0, 0.45f, 0}, {1.1f, 0.45f, 1.6f}, c, true));
        for (float x : {-0.55f, 0.55f})
            for (float z : {-0.5f, 0.5f})
                m.parts.push_back(
                    Part(Shape::Cylinder, {x, 0.25f, z}, {0.45f, 0.08f, 0.45f}, kTyre, false, {0, 0, 90}));
    } else if (variant == "Mech") {
        for (float side : {-1.0f, 1.0f})
            m.parts.push_back(Part(Shape::Cube, {side * 0.3f, 0.35f, 0}, {0.25f, 0.7f, 0.35f}, kMetal, false));
        m.parts.push_back(Part(Shape::Cube, {0, 0.85f, 0}, {0.9f, 0.45f, 0.7f}, kMetal, false));
    } else {
        for (float side : {-1.0f, 1.0f})
            m.parts.push_back(Part(Shape::Capsule, {side * 0.22f, 0.28f, 0}, {0.18f, 0.28f, 0.18f}, c, true));
    }
    // The height at which the body starts, above the legs or the vehicle. Plain id 4 has its body
    // centre at 0.5 + 0.3 = 0.8 and its head at 1.15.
    const float base = variant == "Brainrot" ? 0.5f : 0.75f;
    Vector3 head{0, base + 0.65f, 0.05f};
    switch (shape) {
        case 0:  // round
            m.parts.push_back(Part(Shape::Sphere, {0, base + 0.3f, 0}, {0.8f, 0.7f, 0.7f}, c, true));
            m.parts.push_back(Part(Shape::Sphere, head, Vector3(0.55f), c, true));
            break;
        case 1:  // tall
            m.parts.push_back(Part(Shape::Capsule, {0, base + 0.35f, 0}, {0.6f, 0.4f, 0.6f}, c, true));
            // Moves the head itself and not just this cube, because Eyes uses the same point after
            // the switch.
            head.y += 0.15f;
            m.parts.push_back(Part(Shape::Cube, head, {0.55f, 0.5f, 0.5f}, c, true));
            break;
        case 2:  // a fruit head
            m.parts.push_back(Part(Shape::Cylinder, {0, base + 0.25f, 0}, {0.5f, 0.25f, 0.5f}, c, true));
            m.parts.push_back(Part(Shape::Sphere, head, Vector3(0.7f), c, true));
            m.parts.push_back(Part(Shape::Cylinder, head + Vector3{0, 0.42f, 0}, {0.08f, 0.1f, 0.08f}, kWood, false));
            m.parts.push_back(Part(Shape::Sphere, head + Vector3{0.12f, 0.5f, 0}, {0.22f, 0.06f, 0.12f}, kLeaf, false));
            break;
        default:  // a boxy one with horns
            m.parts.push_back(Part(Shape::Cube, {0, base + 0.3f, 0}, {0.75f, 0.6f, 0.55f}, c, true));
            m.parts.push_back(Part(Shape::Sphere, head, Vector3(0.55f), c, true));
            for (float side : {-1.0f, 1.0f})
                m.parts.push_back(Part(Shape::Capsule, head + Vector3{side * 0.22f, 0.32f, 0}, {0.08f, 0.14f, 0.08f},
                                       kWhite, false, {0, 0, side * -25.0f}));
            break;
    }
    // The radius is half the head's width (0.7 for the fruit head, about 0.55 for the others); a
    // wrong one would sink the eyes or let them float.
    Eyes(m, head, shape == 2 ? 0.35f : 0.28f);
    return m;
}

// Odd numbers are blue and even ones red. A name without digits arrives here as 0 and is red.
Model Ride(int i) {
    Model m;
    m.baseColor = i % 2 ? Color{0.2f, 0.5f, 0.95f, 1} : Color{0.95f, 0.3f, 0.25f, 1};
    m.casts = true;
    m.footprint = 1.2f;
    m.parts.push_back(Part(Shape::Cube, {0, 0.55f, 0}, {1.5f, 0.5f, 2.6f}, m.baseColor, true));
    m.parts.push_back(Part(Shape::Cube, {0, 1.0f, -0.2f}, {1.3f, 0.45f, 1.3f}, {0.75f, 0.9f, 1.0f, 1}, false));
    for (float x : {-0.75f, 0.75f})
        for (float z : {-0.85f, 0.85f})
            m.parts.push_back(Part(Shape::Cylinder, {x, 0.3f, z}, {0.6f, 0.1f, 0.6f}, kTyre, false, {0, 0, 90}));
    return m;
}

// The trunk is 2 m tall and the lower ball of leaves starts at 2.6 - 1.1 = 1.5, so they overlap
// with no gap. Only the leaves take the renderer's colour.
Model Tree() {
    Model m;
    m.baseColor = kLeaf;
    m.casts = true;
    m.footprint = 1.2f;
    m.parts.push_back(Part(Shape::Cylinder, {0, 1.0f, 0}, {0.35f, 1.0f, 0.35f}, kWood, false));
    m.parts.push_back(Part(Shape::Sphere, {0, 2.6f, 0}, Vector3(2.2f), kLeaf, true));
    m.parts.push_back(Part(Shape::Sphere, {0.5f, 3.4f, 0.2f}, Vector3(1.4f), kLeaf, true));
    return m;
}

// Centred on the origin, not standing on it: the unit cube is stretched to the object's box
// collider when drawn, and the collider's centre places it.
Model Box(Color c, int pattern = 0) {
    Model m;
    m.baseColor = c;
    m.boxed = true;
    m.parts.push_back(Part(Shape::Cube, {0, 0, 0}, Vector3(1), c, true));
    // Part always returns pattern 0, so a pattern has to be set on the part after it is added.
    m.parts.back().pattern = pattern;
    return m;
}

// A stall: a counter with a striped roof, 2 x 3 x 4 m around its origin (its collider's box).
Model Stall(Color roof) {
    Model m;
    m.baseColor = kWood;
    m.boxed = true;
    // Sizes here are fractions of the collider's box. The counter fills the lower half, from -0.5
    // to 0, which is 1.5 m in a box 3 m high; the roof at 1.1 overhangs the sides by a twentieth.
    m.parts.push_back(Part(Shape::Cube, {0, -0.25f, 0}, {1, 0.5f, 1}, kWood, true));
    for (float z : {-0.45f, 0.45f})
        m.parts.push_back(Part(Shape::Cube, {0, 0.1f, z}, {0.06f, 0.8f, 0.06f}, kWood, false));
    m.parts.push_back(Part(Shape::Cube, {0, 0.45f, 0}, {1.1f, 0.1f, 1.1f}, roof, false));
    m.parts.back().pattern = 2;
    return m;
}

// A pad on the ground marking a zone, with a sign on it.
Model Pad(Color c, Shape sign, Color signColor) {
    Model m;
    m.baseColor = c;
    // A y scale of 0.05 on the 2 m cylinder gives a disc 0.1 m thick with its underside at y = 0.
    // It is tinted and the sign is not, so a material's colour leaves the sign readable.
    m.parts.push_back(Part(Shape::Cylinder, {0, 0.05f, 0}, {2.2f, 0.05f, 2.2f}, c, true));
    m.parts.push_back(Part(sign, {0, 0.35f, 0}, {0.6f, 0.5f, 0.6f}, signColor, false));
    return m;
}

// The same name gives the same colour on every run. Each channel takes one byte of the hash and
// lies between low and low + span: 0.3 and 0.6 give 0.3 to 0.9. Keep the sum at 1 or below.
Color Hashed(const std::string& name, float low, float span) {
    unsigned h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return {low + span * static_cast<float>(h & 255) / 255.0f, low + span * static_cast<float>((h >> 8) & 255) / 255.0f,
            low + span * static_cast<float>((h >> 16) & 255) / 255.0f, 1};
}

// The order of the tests matters where one name begins with another, so exact names must come
// before the prefixes that would also match them.
Model Build(const std::string& mesh) {
    Shape shape;
    if (PrimitiveShape(mesh, shape)) {
        Model m;
        m.primitive = true;
        m.boxed = shape == Shape::Cube;
        // The shadow is a round blob, so it is given to the upright round shapes; cubes, planes
        // and quads get none.
        m.casts = shape == Shape::Capsule || shape == Shape::Sphere || shape == Shape::Cylinder;
        m.parts.push_back({shape, glm::mat4(1.0f), m.baseColor, true, 0});
        return m;
    }
    auto starts = [&](const char* prefix) { return mesh.rfind(prefix, 0) == 0; };
    if (starts("brainrot_")) {
        // The prefix is 9 characters long and atoi stops at the next underscore: "brainrot_7_Car"
        // gives id 7, the underscore at 10 and the variant "Car". Without a second underscore the
        // variant is "Brainrot"; without digits the id is 0.
        const int id = std::atoi(mesh.c_str() + 9);
        const std::size_t us = mesh.find('_', 9);
        return Brainrot(id, us == std::string::npos ? "Brainrot" : mesh.substr(us + 1));
    }
    if (mesh == "Hero" || mesh == "Character_Hero") return Person({0.2f, 0.45f, 0.9f, 1}, {0.3f, 0.2f, 0.1f, 1});
    if (mesh == "Character_Girl") return Person({0.95f, 0.4f, 0.65f, 1}, {0.85f, 0.6f, 0.2f, 1});
    if (mesh == "Kid") return Person({0.95f, 0.75f, 0.2f, 1}, {0.2f, 0.15f, 0.1f, 1}, 1.3f);
    if (starts("Guard")) return Person({0.15f, 0.15f, 0.3f, 1}, kBlack);
    if (starts("Ride")) return Ride(std::atoi(mesh.c_str() + 4));
    if (mesh == "Tree") return Tree();
    if (mesh == "GirlStand") return Person({0.95f, 0.4f, 0.65f, 1}, {0.85f, 0.6f, 0.2f, 1});
    if (mesh == "SpeedBoosterPad") return Pad({1.0f, 0.85f, 0.2f, 1}, Shape::Capsule, {1.0f, 0.5f, 0.1f, 1});
    if (mesh == "HouseDoorSwitch") return Pad({0.5f, 0.5f, 0.55f, 1}, Shape::Cylinder, {0.9f, 0.15f, 0.15f, 1});
    // Must stay above the "Weapon" prefix test, which would otherwise take this name and draw a
    // bare weapon with no pad.
    if (mesh == "WeaponStand") {
        Model m = Pad({0.45f, 0.45f, 0.5f, 1}, Shape::Cube, kMetal);
        m.parts.push_back(Part(Shape::Cube, {0, 1.3f, 0}, {0.15f, 1.2f, 0.05f}, kMetal, false, {0, 0, 0}));
        m.parts.push_back(Part(Shape::Cube, {0, 0.75f, 0}, {0.5f, 0.08f, 0.12f}, kWood, false));
        return m;
    }
    if (mesh == "Grass") return Box({0.36f, 0.7f, 0.32f, 1}, 1);
    if (mesh == "Soil") return Box({0.45f, 0.3f, 0.18f, 1}, 2);
    if (mesh == "Floor") return Box({0.75f, 0.72f, 0.68f, 1}, 1);
    if (mesh == "Door") {  // a low gate across the 4 m gap of a house's front wall (the camera sees over it)
        Model m;
        m.baseColor = kWood;
        // The posts are 1.4 m tall and stand on the ground; the rails run 3.8 m, from the middle
        // of one post to the middle of the other.
        for (float x : {-1.9f, 1.9f})
            m.parts.push_back(Part(Shape::Cube, {x, 0.7f, 0}, {0.2f, 1.4f, 0.3f}, kWood, true));
        for (float y : {0.45f, 1.05f})
            m.parts.push_back(Part(Shape::Cube, {0, y, 0}, {3.8f, 0.25f, 0.15f}, kWood, true));
        return m;
    }
    if (mesh == "DropPad") return Pad({0.35f, 0.85f, 0.95f, 1}, Shape::Cylinder, {0.2f, 0.55f, 0.9f, 1});
    if (mesh == "Shed") return Box({0.7f, 0.35f, 0.25f, 1});
    if (mesh == "SeedStall") return Stall({0.3f, 0.75f, 0.3f, 1});
    if (mesh == "SellStall") return Stall({0.95f, 0.75f, 0.2f, 1});
    if (starts("Weapon")) {
        Model m;
        m.baseColor = kMetal;
        // Placed in a character's space: Person's arm is at x = 0.36 and ends at y = 0.8, so the
        // grip at 0.4 and 0.9 sits at its lower end.
        m.parts.push_back(Part(Shape::Cylinder, {0.4f, 0.9f, 0.3f}, {0.08f, 0.2f, 0.08f}, kWood, false));
        m.parts.push_back(Part(Shape::Cube, {0.4f, 1.45f, 0.3f}, {0.12f, 0.75f, 0.04f}, kMetal, true));
        return m;
    }
    if (starts("Accessory")) {
        Model m;
        m.baseColor = {0.9f, 0.2f, 0.2f, 1};
        // The disc spans y = 1.80 to 1.92, resting on the crown of a 1.8 m Person. A shorter
        // figure would need another height.
        m.parts.push_back(Part(Shape::Cylinder, {0, 1.86f, 0}, {0.46f, 0.06f, 0.46f}, m.baseColor, true));
        return m;
    }
    if (starts("seed_")) {
        Model m;
        m.baseColor = {0.45f, 0.8f, 0.3f, 1};
        m.parts.push_back(Part(Shape::Sphere, {0, 0, 0}, Vector3(0.3f), m.baseColor, true));
        return m;
    }
    if (starts("Plant") || starts("plant_")) {
        Model m;
        m.baseColor = kLeaf;
        m.casts = true;
        m.parts.push_back(Part(Shape::Cylinder, {0, 0.4f, 0}, {0.12f, 0.4f, 0.12f}, {0.3f, 0.55f, 0.2f, 1}, false));
        m.parts.push_back(Part(Shape::Sphere, {0, 0.9f, 0}, {0.6f, 0.5f, 0.6f}, kLeaf, true));
        return m;
    }
    // Unknown names end here as a grey box that still takes its size from a box collider.
    return Box({0.8f, 0.8f, 0.8f, 1});
}

}  // namespace

// On false the colour is left as it was; the drawing code relies on this, passing in the model's
// own colour as the fallback.
bool MaterialColor(const std::string& name, Color& color) {
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (name.empty()) return false;
    if (name == "Floor") color = {0.55f, 0.78f, 0.45f, 1};
    else if (name == "PlayerBody") color = {0.2f, 0.45f, 0.9f, 1};
    else if (name == "KidBody") color = {0.95f, 0.75f, 0.2f, 1};
    else if (starts("Pedestrian")) color = Hashed(name, 0.3f, 0.6f);
    else if (starts("GuideArrow")) color = {1.0f, 0.9f, 0.2f, 1};
    else return false;
    return true;
}

// Matches parts of names, and the first match wins: "GroundWall" counts as a wall. Other walls are
// coloured by their parent's name, so the walls of one house agree. On false the colour is
// untouched.
bool ObjectColor(const std::string& objectName, const std::string& parentName, Color& color) {
    auto has = [](const std::string& s, const char* w) { return s.find(w) != std::string::npos; };
    if (has(objectName, "Wall")) {
        if (has(parentName, "PlayerHouse")) color = {0.55f, 0.72f, 0.98f, 1};
        else color = Hashed(parentName, 0.55f, 0.4f);
    } else if (has(objectName, "Ground")) {
        color = {0.5f, 0.75f, 0.42f, 1};
    } else if (has(objectName, "Conveyor") || has(objectName, "Belt")) {
        color = {0.25f, 0.25f, 0.3f, 1};
    } else {
        return false;
    }
    return true;
}

// The whole name must match, capitals included; on false the shape is not written.
bool PrimitiveShape(const std::string& mesh, Shape& shape) {
    static const std::map<std::string, Shape, std::less<>> names{
        {"Cube", Shape::Cube},         {"Sphere", Shape::Sphere}, {"Capsule", Shape::Capsule},
        {"Cylinder", Shape::Cylinder}, {"Plane", Shape::Plane},   {"Quad", Shape::Quad},
    };
    auto it = names.find(mesh);
    if (it == names.end()) return false;
    shape = it->second;
    return true;
}

const Model& ModelFor(const std::string& mesh) {
    // A map's entries do not move when others are added and none is removed here, so the returned
    // references stay valid. There is no lock around the cache, so calls must not run at the same
    // time.
    static std::map<std::string, Model, std::less<>> cache;
    auto it = cache.find(mesh);
    if (it == cache.end()) it = cache.emplace(mesh, Build(mesh)).first;
    return it->second;
}

}  // namespace window
