// The step, once per fixed step of the engine (after FixedUpdate).
//
// In order: sync what moved, move the bodies (a dynamic one by gravity, drag and the forces added
// to it, pushed out of the static solids it meets; a kinematic one only measured), update the
// trigger and contact pairs of what changed, then deliver the events. A step asked for while
// physics steps or delivers is skipped with a warning. Why bodies move in sub-steps no longer than
// half their thinnest shape: a fast body would otherwise pass through a thin floor in one step.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"

namespace physics_detail {

void PhysicsWorld::Step(float dt) {
    if (inStep_ || delivering_ > 0) {
        WarnOnce("reentrant-step",
                 "Physics: a step was asked for while physics is stepping or delivering its "
                 "events; it is skipped");
        return;
    }
    if (!(dt > 0) || !std::isfinite(dt)) return;
    inStep_ = true;
    Sync();
    IntegrateBodies(dt);
    // The colliders that moved or changed, in slot order (the order events are decided in).
    std::sort(dirtyList_.begin(), dirtyList_.end());
    exits_.clear();
    enters_.clear();
    newContacts_.clear();
    UpdateTriggerPairs(dirtyList_, exits_, enters_);
    UpdateContactPairs(dirtyList_, newContacts_);
    for (int slot : dirtyList_) entries_[slot].dirty = false;
    dirtyList_.clear();
    inStep_ = false;

    // Colliders removed while the events go out leave their departures for the next step.
    leaving_.clear();
    leaving_.swap(departures_);
    Deliver(leaving_, exits_, enters_, newContacts_);
    leaving_.clear();
    exits_.clear();
    enters_.clear();
    newContacts_.clear();
    // Keep only the snapshots that departures still waiting for the next step need.
    for (auto it = snapshots_.begin(); it != snapshots_.end();) {
        bool needed = false;
        for (const Exit& d : departures_)
            if (d.idA == it->first || d.idB == it->first) needed = true;
        it = needed ? std::next(it) : snapshots_.erase(it);
    }
}

void PhysicsWorld::IntegrateBodies(float dt) {
    if (bodies_.empty()) return;
    // The solid colliders of each body, by the body's instance id (in the movers' order within one),
    // listed at the first dynamic body: a kinematic one needs none, and until a body moves the
    // list is what it would have been at the start.
    bool listed = false;
    auto listBodySlots = [&] {
        listed = true;
        bodySlots_.clear();
        for (int slot : movers_) {
            const Entry& e = entries_[slot];
            if (!e.live || !e.valid || e.trigger) continue;
            if (Rigidbody* rb = e.body.get()) bodySlots_.push_back({rb->GetInstanceID(), slot});
        }
        // Stable, and without the buffer std::stable_sort takes (the list is a handful long).
        for (std::size_t i = 1; i < bodySlots_.size(); ++i)
            for (std::size_t j = i; j > 0 && bodySlots_[j].first < bodySlots_[j - 1].first; --j)
                std::swap(bodySlots_[j], bodySlots_[j - 1]);
    };
    std::vector<int>& near = near_;
    std::vector<int>& mine = mine_;
    std::vector<Shape>& shapes = bodyShapes_;
    for (auto& [bodyId, ref] : bodies_) {
        Rigidbody* rb = ref.get();
        if (!rb) continue;
        Transform* t = rb->transform();
        Vector3 pos = t->position();
        if (!Finite(pos)) {
            WarnOnce("body-pos-" + std::to_string(bodyId),
                     "Physics: the Rigidbody on '" + rb->gameObject()->name +
                         "' has a position that is not a number; it is not moved");
            continue;
        }
        if (rb->isKinematic) {
            rb->measuredVelocity_ = rb->hasLastPosition_ ? (pos - rb->lastPosition_) / dt : Vector3(0);
            rb->stepVelocity_ = rb->measuredVelocity_;
            rb->lastPosition_ = pos;
            rb->hasLastPosition_ = true;
            rb->accumulated_ = {0, 0, 0};
            continue;
        }
        if (!listed) listBodySlots();
        Vector3 v = rb->velocity;
        if (!Finite(v)) {
            WarnOnce("body-vel-" + std::to_string(bodyId),
                     "Physics: the Rigidbody on '" + rb->gameObject()->name +
                         "' had a velocity that is not a number; it is set to zero");
            v = {0, 0, 0};
        }
        Vector3 acc = rb->accumulated_;
        rb->accumulated_ = {0, 0, 0};
        if (rb->useGravity && Finite(Physics::gravity)) acc += Physics::gravity;
        v += acc * dt;
        if (rb->drag > 0 && std::isfinite(rb->drag)) v = v * (1.0f / (1.0f + rb->drag * dt));
        rb->stepVelocity_ = v;
        const float friction = std::isfinite(rb->friction) ? std::max(0.0f, rb->friction) : 0.0f;

        mine.clear();
        {
            const std::uint64_t id = bodyId;
            auto it = std::lower_bound(
                bodySlots_.begin(), bodySlots_.end(), id,
                [](const std::pair<std::uint64_t, int>& x, std::uint64_t v) { return x.first < v; });
            for (; it != bodySlots_.end() && it->first == id; ++it) mine.push_back(it->second);
        }
        Vector3 disp = v * dt;
        if (mine.empty()) {
            pos += disp;
        } else {
            shapes.clear();
            float minExtent = std::numeric_limits<float>::infinity();
            for (int s : mine) {
                const Shape& sh = entries_[s].shape;
                shapes.push_back(sh);
                const float ext = sh.kind == ShapeKind::Capsule ? sh.radius
                                                                : std::min(sh.half.x, std::min(sh.half.y, sh.half.z));
                minExtent = std::min(minExtent, ext);
            }
            minExtent = std::max(minExtent, 0.01f);
            const float len = std::sqrt(LengthSq(disp));
            const int n = std::clamp(static_cast<int>(std::ceil(len / (0.5f * minExtent))), 1, 32);
            Vector3 stepD = disp / static_cast<float>(n);
            for (int k = 0; k < n; ++k) {
                for (Shape& sh : shapes) sh.Translate(stepD);
                pos += stepD;
                for (int iter = 0; iter < 4; ++iter) {
                    bool pushed = false;
                    for (std::size_t i = 0; i < mine.size(); ++i) {
                        const Entry& me = entries_[mine[i]];
                        Candidates(Grow(shapes[i].bounds(), 0.01f), near);
                        for (int o : near) {
                            const Entry& oe = entries_[o];
                            // Bodies are pushed only by what has no body and is not a character.
                            if (oe.body.get() || oe.controller || !SolidFor(me, oe)) continue;
                            Vector3 nrm, pt;
                            const float sep = Separation(shapes[i], oe.shape, nrm, pt);
                            if (!(sep < 0)) continue;
                            const Vector3 push = nrm * (-sep);
                            for (Shape& sh : shapes) sh.Translate(push);
                            pos += push;
                            const float vn = Dot(v, nrm);
                            if (vn < 0) {
                                v -= nrm * vn;
                                const float speed = std::sqrt(LengthSq(v));
                                const float slow = friction * (-vn);
                                v = speed > slow ? v * (1.0f - slow / speed) : Vector3(0);
                            }
                            const float sd = Dot(stepD, nrm);
                            if (sd < 0) stepD -= nrm * sd;
                            pushed = true;
                        }
                    }
                    if (!pushed) break;
                }
            }
        }
        rb->velocity = v;
        rb->measuredVelocity_ = v;
        if (Finite(pos)) {
            if (!(pos == t->position())) t->set_position(pos);
            rb->lastPosition_ = pos;
            rb->hasLastPosition_ = true;
        }
        for (int s : mine) Refresh(s);
    }
}

}  // namespace physics_detail
