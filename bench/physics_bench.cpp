// One physics step of a trigger-heavy level: 2000 static solids (a ground and boxes, spheres and
// capsules scattered over 200 m x 200 m), 300 trigger zones, 25 thrown bodies and 25 walking
// character capsules. Ours against the same level in Bullet (when built with it), where the
// trigger zones are no-response objects whose overlaps are read from the contact manifolds after
// each step, and the characters are Bullet's kinematic character controllers. Also 100 ray casts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

#if BRAINROTS_HAVE_BULLET
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>
#endif

namespace {

// The ground is one of the 2000, so the scatter loop adds 1999 pieces. With triggers, bodies and
// walkers the level holds 2000 + 300 + 25 + 25 = 2350 objects.
constexpr int kStatics = 2000;
constexpr int kTriggers = 300;
constexpr int kBodies = 25;
constexpr int kWalkers = 25;
// Both engines advance by this step, 50 to a simulated second, so a count of 25 steps means half a
// second.
constexpr float kStep = 0.02f;

// The level, the same for both engines.
struct Piece {
    // The kind decides how size is read. Yaw matters for boxes only and stays 0 for the round
    // shapes.
    enum Kind { Box, Sphere, Capsule } kind;
    Vector3 position;
    float yaw;     // degrees about y
    Vector3 size;  // box: full size; sphere: x = radius; capsule: x = radius, y = height
};
struct Level {
    std::vector<Piece> statics, triggers;
    // Start positions. The order of bodies matches that of throws, which are paired by index.
    std::vector<Vector3> bodies, walkers;
    std::vector<Vector3> throws;  // velocity each body is thrown with, every 25 steps
};

// Built once, on the first call, from a fixed seed, so each benchmark in the run gets the very
// same pieces. The random draws form one sequence, and adding, removing or moving a draw changes
// all that is placed after it and makes figures incomparable with earlier ones. The standard fixes
// the generator but not the distributions, so another standard library may scatter the level
// differently.
const Level& TheLevel() {
    static const Level level = [] {
        Level l;
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> xz(-98, 98), unit(0, 1);
        // One metre thick and centred at -0.5, so its top lies at y = 0, and the pieces below rest
        // on it by being placed at half their height.
        l.statics.push_back({Piece::Box, {0, -0.5f, 0}, 0, {200, 1, 200}});
        for (int i = 1; i < kStatics; ++i) {
            // One draw picks the kind: 60% boxes, 20% spheres, 20% capsules.
            const float u = unit(rng);
            const Vector3 p{xz(rng), 0, xz(rng)};
            if (u < 0.6f) {
                // Each side is between 0.5 and 4 m.
                const Vector3 s{0.5f + 3.5f * unit(rng), 0.5f + 3.5f * unit(rng), 0.5f + 3.5f * unit(rng)};
                l.statics.push_back({Piece::Box, {p.x, s.y * 0.5f, p.z}, 360 * unit(rng), s});
            } else if (u < 0.8f) {
                const float r = 0.3f + 1.2f * unit(rng);
                l.statics.push_back({Piece::Sphere, {p.x, r, p.z}, 0, {r, 0, 0}});
            } else {
                // The height starts from the two caps, so it is never less than 2r: with r = 0.5
                // it lies between 1 and 4 m.
                const float r = 0.2f + 0.6f * unit(rng), h = 2 * r + 3 * unit(rng);
                l.statics.push_back({Piece::Capsule, {p.x, h * 0.5f, p.z}, 0, {r, h, 0}});
            }
        }
        for (int i = 0; i < kTriggers; ++i) {
            const Vector3 p{xz(rng), 1, xz(rng)};
            // Every fourth zone is a sphere, 75 of the 300. The boxes are 2 m high around y = 1,
            // so they reach from the ground up to 2 m, where bodies and walkers pass.
            if (i % 4 == 3) l.triggers.push_back({Piece::Sphere, p, 0, {1 + 2 * unit(rng), 0, 0}});
            else l.triggers.push_back({Piece::Box, p, 360 * unit(rng), {2 + 3 * unit(rng), 2, 2 + 3 * unit(rng)}});
        }
        for (int i = 0; i < kBodies; ++i) {
            // Halving the range keeps the movers within 49 m of the centre, well away from the
            // edge of the ground. Bodies start 2 to 5 m up and fall.
            l.bodies.push_back({xz(rng) * 0.5f, 2 + 3 * unit(rng), xz(rng) * 0.5f});
            // Up to 4 m/s sideways on each axis and 4 to 8 m/s upwards.
            l.throws.push_back({8 * (unit(rng) - 0.5f), 4 + 4 * unit(rng), 8 * (unit(rng) - 0.5f)});
        }
        for (int i = 0; i < kWalkers; ++i) l.walkers.push_back({xz(rng) * 0.5f, 1.0f, xz(rng) * 0.5f});
        return l;
    }();
    return level;
}

// The same 100 rays on each call, from a seed of their own.
std::vector<std::pair<Vector3, Vector3>> TheRays() {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> xz(-90, 90), unit(0, 1);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 100; ++i) {
        // Mostly down from above, as touches from a camera are.
        const Vector3 o{xz(rng), 30, xz(rng)};
        // Before normalizing, x and z lie within 0.5 of zero against -1 down, so a ray drifts at
        // most 15 m per axis on its 30 m way down and is at most about 37 m long at the ground.
        // One starting at x = 90 can come down at 105, past the edge at 100, and hit nothing.
        const Vector3 d = glm::normalize(Vector3{unit(rng) - 0.5f, -1, unit(rng) - 0.5f});
        rays.push_back({o, d});
    }
    return rays;
}

// ---- ours ----

int g_events = 0;

// Walks a circle and counts the engine's callbacks in the shared counter. At 4 m/s and 0.5 rad/s
// the circle has a radius of 8 m, and the steady downward speed presses the capsule onto the
// ground.
class BenchWalker : public Component {
public:
    float angle = 0;
    void FixedUpdate() override {
        angle += 0.5f * Time::deltaTime;
        // Not checked for null: BuildOurs puts a CharacterController on every object that gets
        // this component.
        auto* cc = GetComponent<CharacterController>();
        const Vector3 v{std::cos(angle) * 4.0f, -5.0f, std::sin(angle) * 4.0f};
        cc->Move(v * Time::deltaTime);
    }
    void OnTriggerEnter(Collider&) override { ++g_events; }
    void OnTriggerExit(Collider&) override { ++g_events; }
    void OnCollisionEnter(Collision&) override { ++g_events; }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(BenchWalker)
};

// Does nothing by itself. It sits beside each Rigidbody only to receive the callbacks and count
// them.
class BenchBody : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++g_events; }
    void OnTriggerExit(Collider&) override { ++g_events; }
    void OnCollisionEnter(Collision&) override { ++g_events; }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(BenchBody)
};

// Turns one piece into an object with the collider of its kind. The trigger flag is set last
// through the base pointer, which every kind has filled in by then, so a new kind needs its own
// case here and in the Bullet level.
void AddPiece(Scene& s, const Piece& p, bool trigger) {
    GameObject* go = s.CreateObject(trigger ? "Trigger" : "Solid");
    go->transform()->set_position(p.position);
    go->transform()->set_eulerAngles({0, p.yaw, 0});
    Collider* c = nullptr;
    switch (p.kind) {
        case Piece::Box: {
            auto* b = go->AddComponent<BoxCollider>();
            b->size = p.size;
            c = b;
            break;
        }
        case Piece::Sphere: {
            auto* sp = go->AddComponent<SphereCollider>();
            sp->radius = p.size.x;
            c = sp;
            break;
        }
        case Piece::Capsule: {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->radius = p.size.x;
            cap->height = p.size.y;
            c = cap;
            break;
        }
    }
    c->isTrigger = trigger;
}

// Starts from an empty world and returns the bodies in the order of the level's list, as ThrowOurs
// needs to match them with their velocities. The pointers are for use before the next World::Reset
// only.
std::vector<Rigidbody*> BuildOurs() {
    World::Reset();
    std::vector<Rigidbody*> bodies;
    const Level& l = TheLevel();
    World::Get().LoadSceneFrom("PhysicsBench", [&](Scene& s) {
        for (const Piece& p : l.statics) AddPiece(s, p, false);
        for (const Piece& p : l.triggers) AddPiece(s, p, true);
        for (const Vector3& b : l.bodies) {
            GameObject* go = s.CreateObject("Body");
            go->transform()->set_position(b);
            go->AddComponent<SphereCollider>()->radius = 0.4f;
            bodies.push_back(go->AddComponent<Rigidbody>());
            go->AddComponent<BenchBody>();
        }
        for (const Vector3& w : l.walkers) {
            GameObject* go = s.CreateObject("Walker");
            go->transform()->set_position(w);
            auto* cc = go->AddComponent<CharacterController>();
            cc->radius = 0.4f;
            cc->height = 1.8f;
            go->AddComponent<BenchWalker>();
        }
    });
    return bodies;
}

void ThrowOurs(const std::vector<Rigidbody*>& bodies, int step) {
    // Acts on steps 0, 25, 50 and so on. Setting the velocity afresh every half second keeps the
    // bodies flying and landing, so the measured steps don't fade into a level at rest.
    if (step % 25 != 0) return;
    const Level& l = TheLevel();
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->velocity = l.throws[i];
}

// The walkers' moves and the physics step, as the engine runs them in a fixed step.
void BM_PhysicsStep_Ours(benchmark::State& state) {
    auto bodies = BuildOurs();
    int step = 0;
    // One simulated second, untimed, with throws at steps 0 and 25. The counter goes on into the
    // timed loop, which therefore opens with the throw of step 50 and keeps the rhythm.
    for (; step < 50; ++step) {
        ThrowOurs(bodies, step);
        World::Get().Frame(kStep);
    }
    const auto walkers = FindObjectsOfType<BenchWalker>();
    // Drops the events of the warm-up, and those left by an earlier run, since the counter is
    // shared by all runs.
    g_events = 0;
    for (auto _ : state) {
        ThrowOurs(bodies, step++);
        // FixedUpdate is called directly here rather than through a frame, so the time it reads
        // must be set by hand.
        Time::deltaTime = kStep;
        for (BenchWalker* w : walkers) w->FixedUpdate();
        Physics::Simulate(kStep);
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(g_events) /
                                                       static_cast<double>(state.iterations()));
    World::Reset();
}
BENCHMARK(BM_PhysicsStep_Ours)->Unit(benchmark::kMicrosecond);

// The same inside a whole engine frame (every component's hooks of the 2350 objects included).
void BM_PhysicsFrame_Ours(benchmark::State& state) {
    // The same warm-up and throws as in the step benchmark, so the two differ in what runs around
    // the physics.
    auto bodies = BuildOurs();
    int step = 0;
    for (; step < 50; ++step) {
        ThrowOurs(bodies, step);
        World::Get().Frame(kStep);
    }
    for (auto _ : state) {
        ThrowOurs(bodies, step++);
        World::Get().Frame(kStep);
    }
    World::Reset();
}
BENCHMARK(BM_PhysicsFrame_Ours)->Unit(benchmark::kMicrosecond);

void BM_Raycasts_Ours(benchmark::State& state) {
    BuildOurs();
    for (int i = 0; i < 20; ++i) World::Get().Frame(kStep);  // settled: the level known to stand still
    const auto rays = TheRays();
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [o, d] : rays) {
            RaycastHit hit;
            // All rays get the same 100 m reach, more than twice what the longest needs to get to
            // the ground.
            hits += Physics::Raycast(o, d, hit, 100.0f) ? 1 : 0;
        }
    }
    // Divided by all rays cast, so this is the share that hit, from 0 to 1.
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(hits) /
                                                      static_cast<double>(state.iterations() * rays.size()));
    World::Reset();
}
BENCHMARK(BM_Raycasts_Ours)->Unit(benchmark::kMicrosecond);

// What a busy game scene asks of the physics sync each frame: 100 resting colliders (boxes,
// spheres and capsules, a few of them triggers) that nothing moves, 6 trigger boxes riding
// three levels deep under offers that slide along a belt, and 7 walkers' capsules on their own
// objects, 3 of them turning as they go. Frames of 1/60 s, the moves made in Update.
class BenchRider : public Component {
public:
    int index = 0;
    void Update() override {
        Vector3 p = transform()->position();
        p.x += 3.0f * Time::deltaTime;
        if (p.x > 30) p.x = -30;
        transform()->set_position(p);
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(BenchRider)
};

class BenchStroller : public Component {
public:
    float angle = 0;
    bool turning = false;
    void Update() override {
        // The turn comes before the step, so the step already follows the new heading. At 40
        // degrees and 1.5 m a second the path is a circle of about 2.1 m radius. The others change
        // position only and walk straight on.
        if (turning) {
            angle += 40.0f * Time::deltaTime;
            transform()->set_eulerAngles({0, angle, 0});
        }
        transform()->set_position(transform()->position() + transform()->forward() * (1.5f * Time::deltaTime));
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(BenchStroller)
};

void BM_PhysicsMovers_Ours(benchmark::State& state) {
    World::Reset();
    World::Get().LoadSceneFrom("MoversBench", [&](Scene& s) {
        const Level& l = TheLevel();
        // Takes every seventh piece, from 0 (the ground) to 693, so the kinds stay mixed. Each i
        // ending in 9 becomes a trigger, which gives 10 and leaves the ground solid.
        for (int i = 0; i < 100; ++i) AddPiece(s, l.statics[static_cast<std::size_t>(i * 7)], i % 10 == 9);
        for (int i = 0; i < 6; ++i) {
            GameObject* offer = s.CreateObject("Offer");
            // Ten metres apart on the 60 m belt, and at z = 120, beyond the edge of the ground at
            // 100, so the zones pass clear of the resting pieces.
            offer->transform()->set_position({-30.0f + 10.0f * static_cast<float>(i), 0.5f, 120});
            offer->AddComponent<BenchRider>()->index = i;
            GameObject* model = s.CreateObject("Model", offer);
            model->transform()->set_localPosition({0, 0.2f, 0});
            model->transform()->set_localEulerAngles({0, 90, 0});
            GameObject* zone = s.CreateObject("BuyZone", model);
            // With this scale the 2 m box measures 3 m in the world. Its pose combines the offer's
            // movement, the model's quarter turn and this scale, so all three levels count in each
            // sync.
            zone->transform()->set_localScale({1.5f, 1.5f, 1.5f});
            auto* box = zone->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {2, 2, 2};
        }
        for (int i = 0; i < 7; ++i) {
            GameObject* go = s.CreateObject("Stroller");
            go->transform()->set_position({-20.0f + 6.0f * static_cast<float>(i), 1, 140});
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->radius = 0.35f;
            cap->height = 1.8f;
            go->AddComponent<BenchStroller>()->turning = i % 7 < 3;
        }
    });
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) World::Get().Frame(dt);
    for (auto _ : state) World::Get().Frame(dt);
    World::Reset();
}
BENCHMARK(BM_PhysicsMovers_Ours)->Unit(benchmark::kMicrosecond);

// One capsule's Move on the level, as a player's controller makes it once a frame (1/60 s): at
// 0 standing on the ground and pressed onto it (the move of a player nobody steers), at 1
// walking in a slow circle at 4 m/s over the level, meeting what stands in the way.
void BM_CharacterMove_Ours(benchmark::State& state) {
    BuildOurs();
    for (int i = 0; i < 20; ++i) World::Get().Frame(kStep);  // the capsules settled on the ground
    // Just the first walker is moved. No frame and no physics step runs in the timed loop, so the
    // rest of the level stands still.
    CharacterController* cc = FindObjectsOfType<BenchWalker>().front()->GetComponent<CharacterController>();
    const bool walking = state.range(0) != 0;
    const float dt = 1.0f / 60.0f;
    float angle = 0;
    for (auto _ : state) {
        Time::deltaTime = dt;
        angle += 0.5f * dt;
        const float speed = walking ? 4.0f : 0.0f;
        // A move for one frame: 0.0375 m down, and when walking about 0.067 m along a circle of 8
        // m radius.
        cc->Move(Vector3{std::cos(angle) * speed, -2.25f, std::sin(angle) * speed} * dt);
    }
    // Tells the state after the last move only.
    state.counters["grounded"] = cc->isGrounded() ? 1 : 0;
    World::Reset();
}
// The fixed count makes every run cover the same path: 30000 moves are 500 simulated seconds, or
// 250 radians, nearly 40 laps. A count chosen by the library could end anywhere on the circle.
BENCHMARK(BM_CharacterMove_Ours)->Arg(0)->Arg(1)->Iterations(30000)->Unit(benchmark::kNanosecond);

#if BRAINROTS_HAVE_BULLET

// ---- Bullet ----

struct BulletLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    // Not owners: the bodies belong to the objects list.
    std::vector<btRigidBody*> bodies;
    // Declared after the objects, so each controller goes before the ghost object it points to.
    std::vector<std::unique_ptr<btKinematicCharacterController>> walkers;
    std::vector<float> angles;
    std::set<std::pair<const void*, const void*>> touching;  // pairs in contact after the last step
    long events = 0;

    btCollisionShape* Shape(const Piece& p) {
        btCollisionShape* s = nullptr;
        switch (p.kind) {
            // Bullet takes half sizes for a box, where the piece holds full ones.
            case Piece::Box: s = new btBoxShape(btVector3(p.size.x * 0.5f, p.size.y * 0.5f, p.size.z * 0.5f)); break;
            case Piece::Sphere: s = new btSphereShape(p.size.x); break;
            // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give 1. The
            // bound at 0 catches a rounding error when the height is barely 2r.
            case Piece::Capsule: s = new btCapsuleShape(p.size.x, std::max(0.0f, p.size.y - 2 * p.size.x)); break;
        }
        shapes.emplace_back(s);
        return s;
    }
    void AddStatic(const Piece& p, bool trigger) {
        auto* o = new btCollisionObject();
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
        t.setRotation(btQuaternion(btVector3(0, 1, 0), glm::radians(p.yaw)));
        o->setWorldTransform(t);
        o->setCollisionShape(Shape(p));
        // A no-response object pushes nothing but still gets contact manifolds, from which Step
        // reads the overlaps.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // Static pieces and zones share the static group and leave it out of their mask, so no
        // pair among these 2300 is ever formed. They meet only bodies and characters.
        world.addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.emplace_back(o);
    }

    BulletLevel() {
        // Lets the pair cache tell ghost objects about their overlaps, which the character
        // controllers use to find what stands in their way.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
        const Level& l = TheLevel();
        for (const Piece& p : l.statics) AddStatic(p, false);
        for (const Piece& p : l.triggers) AddStatic(p, true);
        auto* ball = new btSphereShape(0.4f);
        shapes.emplace_back(ball);
        for (const Vector3& b : l.bodies) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(b.x, b.y, b.z));
            auto* motion = new btDefaultMotionState(t);
            motions.emplace_back(motion);
            btVector3 inertia(0, 0, 0);
            ball->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, motion, ball, inertia);
            info.m_friction = 0.6f;
            auto* body = new btRigidBody(info);
            // Bodies never fall asleep, so one at rest still costs its full work.
            body->setActivationState(DISABLE_DEACTIVATION);
            // No rotation: the balls slide and bounce without rolling.
            body->setAngularFactor(0);
            world.addRigidBody(body);
            bodies.push_back(body);
            objects.emplace_back(body);
        }
        // The cylinder alone: with two caps of 0.4 the capsule is 1.8 m high, as in our walkers.
        // Centred at y = 1, it starts 0.1 m above the ground.
        auto* capsule = new btCapsuleShape(0.4f, 1.0f);
        shapes.emplace_back(capsule);
        for (const Vector3& w : l.walkers) {
            auto* ghost = new btPairCachingGhostObject();
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(w.x, w.y, w.z));
            ghost->setWorldTransform(t);
            ghost->setCollisionShape(capsule);
            ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
            // The mask has no character group, so walkers pass through each other and meet only
            // static pieces, zones and bodies.
            world.addCollisionObject(ghost, btBroadphaseProxy::CharacterFilter,
                                     btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
            objects.emplace_back(ghost);
            auto* cc = new btKinematicCharacterController(ghost, capsule, 0.3f, btVector3(0, 1, 0));
            cc->setGravity(btVector3(0, -9.81f, 0));
            // As an action, the controller is moved by the world inside each stepSimulation.
            world.addAction(cc);
            walkers.emplace_back(cc);
            angles.push_back(0);
        }
    }
    // The lists of objects and controllers are destroyed before the world, so all of them are
    // taken out first. Otherwise the world would be left with pointers to freed memory.
    ~BulletLevel() {
        for (auto& w : walkers) world.removeAction(w.get());
        for (auto& o : objects) {
            if (auto* b = btRigidBody::upcast(o.get())) world.removeRigidBody(b);
            else world.removeCollisionObject(o.get());
        }
    }

    // Follows the order of our step: throw, steer, simulate. The comparison of contacts afterwards
    // is part of the timed work, as it stands in for our callbacks.
    void Step(int step) {
        if (step % 25 == 0) {
            const Level& l = TheLevel();
            for (std::size_t i = 0; i < bodies.size(); ++i)
                bodies[i]->setLinearVelocity(btVector3(l.throws[i].x, l.throws[i].y, l.throws[i].z));
        }
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            angles[i] += 0.5f * kStep;
            // Bullet wants the displacement per step here, not a velocity: 4 m/s becomes 0.08 m.
            walkers[i]->setWalkDirection(btVector3(std::cos(angles[i]) * 4.0f, 0, std::sin(angles[i]) * 4.0f) * kStep);
        }
        // With 0 substeps Bullet advances once by exactly the given time, without splitting or
        // saving up the remainder.
        world.stepSimulation(kStep, 0);
        // Enter and exit events: the pairs touching now against those of the step before.
        std::set<std::pair<const void*, const void*>> now;
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool contact = false;
            // A manifold exists as soon as the bounding boxes overlap, and its points may still be
            // apart. Only a negative distance, a real penetration, counts as touching.
            for (int j = 0; j < m->getNumContacts() && !contact; ++j) contact = m->getContactPoint(j).getDistance() < 0;
            if (!contact) continue;
            const void* a = m->getBody0();
            const void* b = m->getBody1();
            // Ordered by address, so a pair has one key whichever object comes first, and several
            // manifolds of one pair count once.
            now.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
        }
        // With A-B touching before and B-C and D-E now, there are two entries and one exit, so
        // three events. A pair found in both sets adds nothing.
        for (const auto& p : now)
            if (!touching.count(p)) ++events;
        for (const auto& p : touching)
            if (!now.count(p)) ++events;
        touching = std::move(now);
    }
};

void BM_PhysicsStep_Bullet(benchmark::State& state) {
    BulletLevel level;
    int step = 0;
    for (; step < 50; ++step) level.Step(step);
    // Only the count is cleared. The touching pairs stay, so a contact that lasts from the warm-up
    // is not taken for a new one.
    level.events = 0;
    for (auto _ : state) level.Step(step++);
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(level.events) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep_Bullet)->Unit(benchmark::kMicrosecond);

void BM_Raycasts_Bullet(benchmark::State& state) {
    BulletLevel level;
    // A single step; the timed loop never advances the world, so each iteration casts into the
    // same state.
    level.Step(0);
    const auto rays = TheRays();
    long hits = 0;
    for (auto _ : state) {
        for (const auto& [o, d] : rays) {
            const btVector3 from(o.x, o.y, o.z);
            const btVector3 to = from + btVector3(d.x, d.y, d.z) * 100.0f;
            // A new callback for each ray, as it keeps the closest hit found so far.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            level.world.rayTest(from, to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(hits) /
                                                      static_cast<double>(state.iterations() * rays.size()));
}
BENCHMARK(BM_Raycasts_Bullet)->Unit(benchmark::kMicrosecond);

#else

// Built without Bullet: say so where its figures would be.
void BM_PhysicsStep_Bullet(benchmark::State& state) {
    state.SkipWithError("built without Bullet (install libbullet-dev and configure again): no comparison");
    // The loop body never runs after SkipWithError; the run ends with the message.
    for (auto _ : state) {
    }
}
BENCHMARK(BM_PhysicsStep_Bullet);

#endif

}  // namespace

// The components of this bench, registered at global scope, outside the unnamed namespace that
// holds the classes.
BRAINROTS_REGISTER_COMPONENT(BenchWalker)
BRAINROTS_REGISTER_COMPONENT(BenchBody)
BRAINROTS_REGISTER_COMPONENT(BenchRider)
BRAINROTS_REGISTER_COMPONENT(BenchStroller)

BENCHMARK_MAIN();
