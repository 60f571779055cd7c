/*
 * Turns viewport and screen points into world rays, and converts points between world and screen.
 * Each conversion first takes a fresh CurrentView snapshot, in which unusable fields are already
 * replaced, so the maths below it needs no further checks on the camera. The screen versions only
 * scale pixels to or from the 0..1 viewport or repeat the same formula. The screen size is static
 * state shared by all cameras, so changing it changes every camera's aspect and results at once.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(Camera)

namespace {

bool Finite3(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Camera::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Camera: a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is refused");
        // The previous size stays in force, so one bad call doesn't disturb later conversions.
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

// Width over height: 1080 x 1920 gives 0.5625. The fields are public and can be set without
// SetScreenSize, so each is raised to at least 1 here to keep the division valid.
float Camera::aspect() const {
    const int w = screenWidth > 0 ? screenWidth : 1, h = screenHeight > 0 ? screenHeight : 1;
    return static_cast<float>(w) / static_cast<float>(h);
}

// Gives null when no tagged object has an enabled camera, so callers must check.
Camera* Camera::main() {
    Camera* found = nullptr;
    World::Get().ForEachActiveObjectUntil([&](GameObject* go) {
        if (go->tag != "MainCamera") return false;
        for (Camera* c : go->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) {
                found = c;
                return true;
            }
        return false;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World::Get().ForEachActiveObject([&](GameObject* go) {
        for (Camera* c : go->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    });
    return out;
}

// Repairs each field on its own: a bad position becomes the origin, while a good rotation is kept.
// The default 60 degree field of view gives tanHalf = tan(30 degrees), about 0.577, which is half
// the view's height at depth 1.
Camera::View Camera::CurrentView() const {
    View v;
    const Transform* t = transform();
    v.position = t ? t->position() : Vector3(0);
    v.rotation = t ? t->rotation() : Quaternion(1, 0, 0, 0);
    if (!Finite3(v.position)) v.position = Vector3(0);
    if (!(std::isfinite(v.rotation.w) && std::isfinite(v.rotation.x) && std::isfinite(v.rotation.y) &&
          std::isfinite(v.rotation.z)))
        v.rotation = Quaternion(1, 0, 0, 0);
    const float fov = std::isfinite(fieldOfView) && fieldOfView > 0 && fieldOfView < 180 ? fieldOfView : 60.0f;
    v.tanHalf = std::tan(glm::radians(fov) * 0.5f);
    v.aspect = aspect();
    // The far plane matters only for this check: a far plane at or before the near one sends the
    // near plane back to 0.3 as well.
    const bool clipsOk = std::isfinite(nearClipPlane) && std::isfinite(farClipPlane) && nearClipPlane > 0 &&
                         farClipPlane > nearClipPlane;
    v.nearPlane = clipsOk ? nearClipPlane : 0.3f;
    v.ortho = orthographic;
    v.orthoSize = std::isfinite(orthographicSize) && orthographicSize > 0 ? orthographicSize : 5.0f;
    return v;
}

Ray Camera::ViewportRay(float vx, float vy) const {
    const View v = CurrentView();
    // Maps 0..1 to -1..1, so the centre 0.5 becomes 0 and the right or top edge becomes 1.
    const float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
    // Orthographic rays are parallel: the screen point moves the origin and the direction stays
    // forward.
    if (v.ortho) {
        const Vector3 local{nx * v.orthoSize * v.aspect, ny * v.orthoSize, v.nearPlane};
        return Ray(v.position + v.rotation * local, v.rotation * Axes::forward);
    }
    // With z fixed at 1, scaling by nearPlane lands exactly on the near plane. At the defaults,
    // viewport (1, 0.5) gives direction (0.325, 0, 1) and a local origin of about (0.097, 0, 0.3).
    const Vector3 dirLocal{nx * v.tanHalf * v.aspect, ny * v.tanHalf, 1.0f};
    return Ray(v.position + v.rotation * (dirLocal * v.nearPlane), v.rotation * dirLocal);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPosition) const {
    if (!std::isfinite(screenPosition.x) || !std::isfinite(screenPosition.y)) {
        if (!warned_) {
            warned_ = true;
            Log::Warning(
                "Camera: ScreenPointToRay with a screen point that is not a number; the camera's forward "
                "ray is used");
        }
        return ViewportRay(0.5f, 0.5f);
    }
    return ViewportRay(screenPosition.x / static_cast<float>(pixelWidth()),
                       screenPosition.y / static_cast<float>(pixelHeight()));
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPosition) const {
    if (!std::isfinite(viewportPosition.x) || !std::isfinite(viewportPosition.y)) return ViewportRay(0.5f, 0.5f);
    return ViewportRay(viewportPosition.x, viewportPosition.y);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const View v = CurrentView();
    if (!Finite3(world)) return {0.5f, 0.5f, 0.0f};
    // The inverse rotation brings the offset into camera space, where z is the depth along
    // forward.
    const Vector3 local = glm::inverse(v.rotation) * (world - v.position);
    if (v.ortho)
        return {local.x / (v.orthoSize * v.aspect) * 0.5f + 0.5f, local.y / v.orthoSize * 0.5f + 0.5f, local.z};
    // A point on the camera's own plane has no place on the screen: it goes to the centre.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    const float nx = local.x / (z * v.tanHalf * v.aspect), ny = local.y / (z * v.tanHalf);
    // The depth returned is the real one, negative behind the camera. Such points still get x and
    // y, mirrored by the negative divisor, so callers should test z before using them.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPosition) const {
    const View v = CurrentView();
    if (!Finite3(screenPosition)) return v.position;
    const float nx = screenPosition.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ny = screenPosition.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    const float z = screenPosition.z;
    if (v.ortho) return v.position + v.rotation * Vector3(nx * v.orthoSize * v.aspect, ny * v.orthoSize, z);
    // The perspective view widens with depth, so x and y are scaled by z. At z = 0 every screen
    // point gives the camera's own position.
    return v.position + v.rotation * Vector3(nx * v.tanHalf * v.aspect * z, ny * v.tanHalf * z, z);
}
