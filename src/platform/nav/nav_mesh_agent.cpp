#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_internal.h"

namespace {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "an agent keeps a polygon in 32 bits");

constexpr std::uint32_t kWarnTarget = 1;
constexpr std::uint32_t kWarnWarp = 2;
constexpr std::uint32_t kWarnSettings = 4;
constexpr std::uint32_t kWarnOffMesh = 8;

// How far a destination may lie from the mesh and still be walked to (its nearest mesh point).
const Vector3 kDestinationReach{10, 10, 10};

// How far from its object an agent looks for the mesh to stand on.
Vector3 PlacementReach(float radius, float height) {
    const float r = std::isfinite(radius) && radius > 0 ? radius : 0.5f;
    const float h = std::isfinite(height) && height > 0 ? height : 2.0f;
    const float side = std::max(2.0f * r, 1.0f);
    return {side, h, side};
}

float Length(const std::vector<Vector3>& corners) {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
    return sum;
}

}  // namespace

BRAINROTS_REGISTER_COMPONENT(NavMeshAgent)

void NavMeshAgent::WarnOnce(std::uint32_t kind, const std::string& text) {
    if (motion_.warned & kind) return;
    motion_.warned |= kind;
    Log::Warning("NavMeshAgent '" + (gameObject() ? gameObject()->name : std::string()) + "': " + text);
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && motion_.placed && motion_.mesh && motion_.mesh.get() == nav_detail::CurrentMesh();
}

Vector3 NavMeshAgent::destination() const {
    if (hasPath()) return motion_.path.corners.back();
    if (motion_.placed) return motion_.position;
    return gameObject() ? transform()->position() : Vector3{0, 0, 0};
}

void NavMeshAgent::Put(const Vector3& position) {
    motion_.position = position;
    if (updatePosition) transform()->set_position(position);
    motion_.lastWritten = transform()->position();
    if (hasPath()) motion_.path.corners[0] = position;
}

void NavMeshAgent::ClearPath() {
    motion_.path.ClearCorners();
    motion_.remaining = 0;
}

void NavMeshAgent::SetMesh(std::shared_ptr<NavMeshData> mesh) {
    motion_.mesh = std::move(mesh);
    motion_.startKnown = false;
    motion_.ground = nav_detail::NearbyPolygons{};
}

bool NavMeshAgent::Place(const Vector3& at) {
    SetMesh(nav_detail::Current());
    motion_.placed = false;
    motion_.lastWritten = transform()->position();
    if (!motion_.mesh || !nav_detail::IsFinite(at)) return false;
    const nav_detail::Nearest n = nav_detail::FindNearest(*motion_.mesh, at, PlacementReach(radius, height), areaMask);
    if (!n.ref) return false;
    motion_.placed = true;
    Put(n.point);
    return true;
}

// Keeps the agent on the current mesh and in step with its object moved by other code.
void NavMeshAgent::Sync() {
    if (!isActiveAndEnabled()) return;
    if (nav_detail::CurrentMesh() != motion_.mesh.get()) {
        ClearPath();
        Place(transform()->position());
        return;
    }
    const Vector3 here = transform()->position();
    if (here == motion_.lastWritten) return;
    const bool replan = hasPath();
    const Vector3 target = motion_.target;
    ClearPath();
    if (Place(here) && replan) Plan(target);
}

bool NavMeshAgent::Plan(const Vector3& target) {
    std::vector<Vector3> corners;
    const Vector3 here = motion_.position;
    const Vector3 reach = PlacementReach(radius, height);
    // Same bits, same answer (a point's sign of zero included).
    nav_detail::Nearest start;
    const bool known = motion_.startKnown && motion_.startMask == areaMask && SameBits(motion_.startAt, here) &&
                       SameBits(motion_.startReach, reach);
    if (known) {
        start.ref = motion_.startRef;
        start.point = motion_.startPoint;
    }
    const NavMeshPathStatus status = nav_detail::FindPath(*motion_.mesh, here, reach, target, kDestinationReach,
                                                          areaMask, corners, true, known ? &start : nullptr, &start);
    motion_.startKnown = true;
    motion_.startAt = here;
    motion_.startReach = reach;
    motion_.startMask = areaMask;
    motion_.startRef = start.ref;
    motion_.startPoint = start.point;
    if (status != NavMeshPathStatus::PathComplete || corners.empty()) {
        ClearPath();
        return false;
    }
    corners[0] = here;
    if (corners.size() == 1) corners.push_back(here);
    motion_.path.corners = std::move(corners);
    motion_.path.status = NavMeshPathStatus::PathComplete;
    motion_.target = target;
    motion_.remaining = Length(motion_.path.corners);
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!nav_detail::IsFinite(target)) {
        WarnOnce(kWarnTarget, "SetDestination to a position that is not a number is ignored");
        return false;
    }
    if (isActiveAndEnabled()) Sync();
    if (!isActiveAndEnabled() || !motion_.placed) {
        WarnOnce(kWarnOffMesh, "SetDestination needs an enabled agent on the navigation mesh");
        return false;
    }
    return Plan(target);
}

void NavMeshAgent::ResetPath() { ClearPath(); }

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!nav_detail::IsFinite(position)) {
        WarnOnce(kWarnWarp, "Warp to a position that is not a number is ignored");
        return false;
    }
    if (!isActiveAndEnabled()) {
        WarnOnce(kWarnOffMesh, "Warp needs an enabled agent");
        return false;
    }
    std::shared_ptr<NavMeshData> mesh = nav_detail::Current();
    if (!mesh) return false;
    const nav_detail::Nearest n = nav_detail::FindNearest(*mesh, position, PlacementReach(radius, height), areaMask);
    if (!n.ref) return false;
    ClearPath();
    SetMesh(std::move(mesh));
    motion_.placed = true;
    motion_.pace = 0;
    motion_.velocity = {0, 0, 0};
    Put(n.point);
    return true;
}

void NavMeshAgent::OnEnable() {
    ClearPath();
    motion_.pace = 0;
    motion_.velocity = {0, 0, 0};
    Place(transform()->position());
}

void NavMeshAgent::OnDisable() {
    ClearPath();
    motion_.placed = false;
    SetMesh(nullptr);
    motion_.pace = 0;
    motion_.velocity = {0, 0, 0};
}

void NavMeshAgent::Update() {
    Sync();
    motion_.velocity = {0, 0, 0};
    if (!motion_.placed || !hasPath() || isStopped) {
        motion_.pace = 0;
        return;
    }
    const float dt = Time::deltaTime;
    if (!(dt > 0)) return;
    if (!std::isfinite(speed) || !std::isfinite(acceleration) || !std::isfinite(angularSpeed) ||
        !std::isfinite(stoppingDistance)) {
        WarnOnce(kWarnSettings,
                 "speed, acceleration, angularSpeed and stoppingDistance must be numbers; it stands still");
        motion_.pace = 0;
        return;
    }
    Advance(dt);
}

void NavMeshAgent::Advance(float dt) {
    const float stopAt = std::max(0.0f, stoppingDistance);
    const float left = motion_.remaining - stopAt;
    if (left <= 0) {
        motion_.pace = 0;
        return;
    }
    const float accel = std::max(0.0f, acceleration);
    float pace = std::min(std::max(0.0f, speed), motion_.pace + accel * dt);
    // Brake so as to come to rest where the stopping distance begins.
    if (autoBraking) pace = std::min(pace, std::sqrt(2.0f * accel * left));
    float step = pace * dt;
    const bool arriving = step >= left;
    if (arriving) step = left;
    if (!(step > 0)) {
        motion_.pace = pace;
        return;
    }

    std::vector<Vector3>& c = motion_.path.corners;
    const Vector3 from = c[0];
    Vector3 pos = from;
    std::size_t next = 1;
    float rest = step;
    while (next < c.size()) {
        const float len = glm::length(c[next] - pos);
        if (rest >= len) {
            rest -= len;
            pos = c[next];
            if (next + 1 == c.size()) break;
            ++next;
        } else {
            pos += (c[next] - pos) * (rest / len);
            break;
        }
    }
    c.erase(c.begin() + 1, c.begin() + static_cast<std::ptrdiff_t>(next));
    // Stand on the surface itself: the corners carry the polygons' coarser heights.
    nav_detail::Nearest ground;
    nav_detail::FindNearest(*motion_.mesh, pos, {0.1f, height > 0 ? height : 2.0f, 0.1f}, areaMask, ground,
                            motion_.ground);
    if (ground.ref && std::fabs(ground.point.x - pos.x) < 1e-3f && std::fabs(ground.point.z - pos.z) < 1e-3f)
        pos.y = ground.point.y;
    Put(pos);
    motion_.remaining = Length(c);
    if (arriving) motion_.remaining = std::min(motion_.remaining, stopAt);
    motion_.pace = arriving ? 0.0f : pace;
    motion_.velocity = (pos - from) / dt;
    Turn(pos - from, dt);
}

void NavMeshAgent::Turn(const Vector3& motion, float dt) {
    if (!updateRotation || !(angularSpeed > 0)) return;
    const Vector3 flat{motion.x, 0, motion.z};
    // No motion, or one that is not a number, has no heading to turn to: the rotation stays.
    const float length = glm::length(flat);
    if (!(length >= 1e-5f)) return;
    // Past its check of the length (which a finite one of at least 1e-5 passes), LookRotation
    // works from the heading alone: flat / length, the same division it makes. A turn from the
    // same rotation, to the same heading, by the same most is the one worked out last time (an
    // agent walking a straight line heads the very same way each step).
    const Vector3 heading = flat / length;
    const Quaternion have = transform()->rotation();
    const float maxTurn = angularSpeed * dt;
    TurnMemo& memo = motion_.turn;
    if (!(memo.known && std::isfinite(length) && SameBits(memo.heading, heading) && SameBits(memo.have, have) &&
          SameBits(memo.maxTurn, maxTurn))) {
        const Quaternion want = LookRotation(flat);
        const float cosHalf = std::min(1.0f, std::fabs(glm::dot(have, want)));
        const float angle = glm::degrees(2.0f * std::acos(cosHalf));
        memo.turned = glm::normalize(angle <= maxTurn ? want : glm::slerp(have, want, maxTurn / angle));
        memo.kept = glm::normalize(memo.turned);
        memo.known = std::isfinite(length);
        memo.heading = heading;
        memo.have = have;
        memo.maxTurn = maxTurn;
    }
    // Heading on as it faces: a root object would keep the very same rotation. Its move this step
    // has already told the watchers (physics, the tag lookup), so the write would change nothing.
    Transform* t = transform();
    if (updatePosition && !t->parent() && SameBits(memo.kept, t->localRotation())) return;
    t->set_rotation(memo.turned);
}
