#pragma once
// Draws the loaded scenes' render state with OpenGL 3.3: every active renderer as its model
// (models.h), lit by the scene's directional light and ambient light, over the sky's colour; line
// renderers as flat ribbons facing the camera; at quality 2, soft round shadows under what stands
// on the ground. Quality 0 draws every rounded shape with few facets; above it, only the small
// parts (eyes, knobs) are drawn coarse.
//
// Few calls: the frame's parts are gathered per shape and level of detail and drawn instanced,
// one call each, then one for the shadows and one for every line renderer together.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

class Camera;

namespace window {

struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;  // window pixels, from the bottom left (GL)
};

// The camera's view and projection for a picture of `aspect` (width / height). Left-handed like
// the engine: x right, y up, z forward.
glm::mat4 ViewProjection(const Camera& camera, float aspect);

class SceneDraw {
public:
    SceneDraw() = default;
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;
    ~SceneDraw();

    // Compiles the shaders and builds the meshes; false (with a log line) when GL refuses.
    bool Init();
    // Clears to the sky and draws the world as the main camera sees it. `quality` is the
    // device's graphics quality level (0, 1 or 2).
    void Draw(const Viewport& viewport, int quality);
    // Just the sky (the benchmark's empty frame).
    void Clear(const Viewport& viewport);

    int drawCalls() const { return drawCalls_; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        float pattern;
    };
    void BuildMesh(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices);
    // The frame's parts and shadows, leaving out what lies outside the view.
    void Gather(int quality, const glm::mat4& viewProjection);
    void DrawInstances(const Mesh& mesh, const std::vector<Instance>& list);
    void DrawLines(const glm::mat4& viewProjection, const glm::vec3& cameraPosition);
    Color SkyColor() const;

    unsigned litProgram_ = 0, lineProgram_ = 0, instanceVbo_ = 0, lineVao_ = 0, lineVbo_ = 0;
    int uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uUnlit_ = -1;
    int uLineViewProj_ = -1;
    // Per shape, two levels of detail: [shape][0] coarse, [shape][1] fine.
    Mesh meshes_[6][2];
    std::vector<Instance> batches_[6][2];  // per shape and level of detail
    std::vector<Instance> shadows_;
    std::vector<float> lineVertices_;
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace window
