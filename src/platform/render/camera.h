#pragma once
// Camera: where the scene is seen from. It looks along its object's forward axis (+z) with its
// up axis up; the screen is `pixelWidth` x `pixelHeight` pixels (the device's screen, portrait
// by default), x to the right and y up from the bottom-left corner.
//
// Camera::main() is the first active, enabled camera (in scene order) whose object is tagged
// "MainCamera". Screen points that are not finite give the camera's own forward ray, with one
// warning; fields that are not usable (a field of view outside 0..180, clip planes that are not
// positive and increasing) are replaced by the defaults for the computation.
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/ray.h"

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float depth = 0.0f;             // drawing order among cameras

    // The device's screen in pixels, shared by every camera.
    static inline int screenWidth = 1080;
    static inline int screenHeight = 1920;
    // Sets the screen size; sizes below 1 are refused with a warning.
    static void SetScreenSize(int width, int height);

    int pixelWidth() const { return screenWidth; }
    int pixelHeight() const { return screenHeight; }
    float aspect() const;

    static Camera* main();
    // Enabled cameras of active objects, in scene order.
    static std::vector<Camera*> allCameras();

    // The ray from the near plane through the screen point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screenPosition) const;
    // Pixels of the screen point where `world` is seen, and its depth in front of the camera in z.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at screen point (x, y) and depth z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPosition) const;
    // As WorldToScreenPoint, in 0..1 of the screen.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Ray ViewportPointToRay(const Vector3& viewportPosition) const;

    template <class V>
    void reflect(V& v) {
        v.field("fieldOfView", fieldOfView);
        v.field("nearClipPlane", nearClipPlane);
        v.field("farClipPlane", farClipPlane);
        v.field("orthographic", orthographic);
        v.field("orthographicSize", orthographicSize);
        v.field("depth", depth);
    }
    static void reflectStatic(Reflector& r) {
        r.field("screenWidth", screenWidth);
        r.field("screenHeight", screenHeight);
    }
    BRAINROTS_COMPONENT(Camera)

private:
    struct View {
        Vector3 position;
        Quaternion rotation;
        float tanHalf;
        float aspect;
        float nearPlane;
        bool ortho;
        float orthoSize;
    };
    View CurrentView() const;
    Ray ViewportRay(float vx, float vy) const;
    mutable bool warned_ = false;
};
