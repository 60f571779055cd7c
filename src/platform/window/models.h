#pragma once
// What the window draws for a renderer's mesh: a few primitives in the model's own space. The
// engine's primitives ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") are one part
// each; every other mesh name is a small model composed of primitives so that each kind of thing
// is recognisable on screen: brainrots (by id and variant), people (the hero, the girl, kids,
// pedestrians), rides, trees, stalls, doors, weapons, accessories and seeds. Names the window
// does not know are drawn as a box.
//
// Sizes follow the engine's primitives: the cube and the sphere are 1 m across, the capsule and
// the cylinder 2 m tall and 1 m across, the plane 10 x 10 m, the quad 1 x 1 m; all centred on their
// origin. Composed models stand with their feet at the origin.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace window {

enum class Shape { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Count };

struct ModelPart {
    Shape shape = Shape::Cube;
    glm::mat4 local{1.0f};
    Color color = Color::White();
    bool tinted = true;  // takes the renderer's colour (its material's, else the model's own)
    int pattern = 0;     // 0 plain, 1 a ground pattern (tiles), 2 stripes
};

struct Model {
    std::vector<ModelPart> parts;
    Color baseColor{0.8f, 0.8f, 0.8f, 1.0f};  // when the material sets no colour
    bool primitive = false;                   // one of the engine's primitives
    bool boxed = false;                       // sized by its object's box collider, when it has one
    bool casts = false;                       // a thing that stands on the ground (gets a shadow)
    float footprint = 0.5f;                   // radius of its shadow, metres
};

// A colour for a material that sets none, by its name (the scenes' "Floor", "PlayerBody",
// "Pedestrian2", ...); false when the name says nothing.
bool MaterialColor(const std::string& materialName, Color& color);
// A colour for a plain box that has no material, by its object's name and its parent's ("Wall"
// of "PlayerHouse", "Ground", ...); false when the names say nothing.
bool ObjectColor(const std::string& objectName, const std::string& parentName, Color& color);

// The model of a mesh name; the same object for every call.
const Model& ModelFor(const std::string& mesh);
// The primitive a mesh name is, if it is one.
bool PrimitiveShape(const std::string& mesh, Shape& shape);

}  // namespace window
