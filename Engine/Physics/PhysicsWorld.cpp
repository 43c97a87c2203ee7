/*
 * Mirrors colliders and rigid bodies into a Bullet world and carries the results back to their
 * objects. A collider's btRigidBody holds a user pointer back to it, which is how broad phase
 * proxies, manifolds and ray hits turn into colliders again. ApplyMode alone puts bodies into the
 * Bullet world, and `_mode` records how each one stands there; Sync calls it before each
 * simulation so that changed settings take effect. FindPairs and DeliverPairs compare sorted pair
 * lists from step to step, and `_depth` keeps those lists from shrinking while hooks run. Queries
 * ask the same Bullet world.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/BulletMemory.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Rigidbody.h"

namespace Engine::Physics {

namespace {

enum Hook { kEnter, kStay, kExit };

btVector3 ToBullet(const Math::Vector3& v) {
    return {v.x, v.y, v.z};
}
Math::Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBullet(const Math::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// The component order differs: Bullet's quaternion takes x, y, z, w, while this constructor takes
// w first.
Math::Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

Collider* Of(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// The range check comes before the shift, since shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined. Layer 2 tests bit 4 of the mask.
bool OnLayers(const Collider& collider, std::uint32_t mask) {
    const int layer = collider.GetObject().Layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

// Member order matters: the world keeps pointers to the four objects declared above it, so they
// must be built before it and destroyed after it.
struct PhysicsWorld::Bullet {
    // Decides which pairs the narrow phase looks at: trigger pairs only when one side has a
    // rigid body, solid pairs only when one side is simulated. Static leaves never pair.
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Collider* a = Of(static_cast<btCollisionObject*>(p0->m_clientObject));
            const Collider* b = Of(static_cast<btCollisionObject*>(p1->m_clientObject));
            // Colliders of one object never pair with each other, so a body is not pushed by its
            // own parts and its triggers do not report it.
            if (!a || !b || &a->GetObject() == &b->GetObject()) return false;
            if (a->isTrigger || b->isTrigger)
                return a->AttachedRigidbody() != nullptr || b->AttachedRigidbody() != nullptr;
            return PhysicsWorld::IsSimulated(*a) || PhysicsWorld::IsSimulated(*b);
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;

    Bullet() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders are re-boxed by hand when they move; the rest every step.
        world.setForceUpdateAllAabbs(false);
    }
};

bool PhysicsWorld::IsSimulated(const Collider& collider) {
    return collider._mode == Collider::Mode::Dynamic;
}

// `_pairs` and `_found` get the same room because FindPairs swaps them each step.
PhysicsWorld::PhysicsWorld() : _bullet(std::make_unique<Bullet>()) {
    _bullet->world.setGravity(ToBullet(_gravity));
    _pairs.reserve(256);
    _found.reserve(256);
    _exits.reserve(64);
}

// Silence comes first, so no hook runs during teardown. Each Remove takes the last entry off its
// list, which ends the loops, and takes the collider's body out of Bullet while the Bullet world
// still exists.
PhysicsWorld::~PhysicsWorld() {
    _silent = true;
    while (!_colliders.empty())
        Remove(*_colliders.back());
    while (!_bodies.empty())
        Remove(*_bodies.back());
}

// The stored copy is what moves things: Sync hands it to each simulated body and Integrate applies
// it to bodies without a shape. Bodies opt out of Bullet's own world gravity in ApplyMode, so a
// change is felt from the next step on.
void PhysicsWorld::SetGravity(const Math::Vector3& gravity) {
    _gravity = gravity;
    _bullet->world.setGravity(ToBullet(gravity));
}

void PhysicsWorld::SceneLoaded(Core::Scene& scene) {
    const Count count = Counted(scene);
    ReserveMemory(count.colliders);
    _reservedColliders = std::max(_reservedColliders, _colliders.size() + count.colliders);
    _bodies.reserve(_bodies.size() + static_cast<size_t>(count.bodies));
    _colliders.reserve(_colliders.size() + static_cast<size_t>(count.colliders));
    // The pools fill at their start, in the first frame, which counts again.
    _recount = &scene;
    _countedAtLoad = count;
}

// Counts components by type without asking whether they are active, so disabled ones are included.
// Each comparison adds 0 or 1.
PhysicsWorld::Count PhysicsWorld::Counted(const Core::Scene& scene) {
    Count count;
    for (const auto& object : scene.Objects()) {
        for (const auto& component : object->Components()) {
            count.colliders += dynamic_cast<const Collider*>(component.get()) != nullptr;
            count.bodies += dynamic_cast<const Rigidbody*>(component.get()) != nullptr;
        }
    }
    return count;
}

// The copies the pools made at their start, with their colliders and bodies, join the world
// when first handed out in play: their room is taken now.
void PhysicsWorld::ReserveForPools(const Core::Scene& scene) {
    // Only the growth since the load needs Bullet memory: 120 colliders then and 170 now reserve
    // 50 more. The vectors take the full count on top of what has already joined, which is an
    // upper bound.
    const Count count = Counted(scene);
    const int colliders = count.colliders - _countedAtLoad.colliders;
    if (colliders > 0) {
        ReserveMemory(colliders);
        _reservedColliders += static_cast<size_t>(colliders);
    }
    _bodies.reserve(_bodies.size() + static_cast<size_t>(count.bodies));
    _colliders.reserve(_colliders.size() + static_cast<size_t>(count.colliders));
}

// Takes the number of additional colliders, not a total. For 32 of them the table lists 128 tree
// nodes, a leaf and an inner node in each of two trees, and 4 blocks of each small size. The shape
// entry uses the largest of the three simple shapes, so any of them fits.
void PhysicsWorld::ReserveMemory(const int colliders) {
    // Per collider a body, a shape and a broadphase proxy, with a leaf and as many inner
    // nodes in each of the broadphase's two trees; and a few blocks of every size for the
    // arrays that double as pairs and contacts come.
    constexpr std::size_t kShape =
        std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)});
    // The small arrays (the pair cache's tables, manifolds) double through the small classes as
    // the yard's overlaps peak, long after the load: they get room of their own.
    const BulletMemory::Need needs[] = {{sizeof(btRigidBody), colliders},
                                        {kShape, colliders},
                                        {sizeof(btDbvtProxy), colliders},
                                        {sizeof(btDbvtNode), 4 * colliders},
                                        {16, colliders / 8},
                                        {32, colliders / 8},
                                        {64, colliders / 8},
                                        {128, colliders / 8}};
    BulletMemory::Reserve(needs, 4);
}

void PhysicsWorld::SceneUnloading(Core::Scene& /*scene*/) {
    // Drops the pointer to a scene that is going away, so Animate cannot count it later.
    _recount = nullptr;
    // The whole scene goes: no exits into components that are being torn down.
    _silent = true;
    _pairs.clear();
}

// ---- membership ------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world == this) return;
    collider._world = this;
    // The id is given once and survives leaving and rejoining. Pair keys, the choice of primary
    // and the order of query results all rest on it, so it must stay unique and non-zero.
    if (collider._id == 0) collider._id = _nextId++;
    collider.ReadPose();
    // The body is made on the first join and kept when the collider leaves. It has no motion
    // state, so poses are copied by hand in Sync and ReadBack.
    if (!collider._body) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, collider.Shape());
        collider._body = std::make_unique<btRigidBody>(info);
        collider._body->setUserPointer(&collider);
    }
    collider._body->setWorldTransform(
        btTransform(ToBullet(collider._rotation), ToBullet(collider._position)));
    _colliders.push_back(&collider);
    // Colliders made after the load (a level's leaves, its cars) bring their share of Bullet's
    // memory when they join, in batches, so play that follows takes none from the heap.
    if (_colliders.size() > _reservedColliders) {
        // Grows by half of what is reserved, but by at least 32. Starting from nothing, the first
        // collider reserves 32, the 33rd brings the total to 64, the 65th to 96 and the 97th to
        // 144.
        const size_t batch = std::max<size_t>(_reservedColliders / 2, 32);
        ReserveMemory(static_cast<int>(batch));
        _reservedColliders += batch;
    }
    // Collider and Rigidbody may join in either order. A body that is not yet in this world is
    // skipped here, and its own Add links the collider later.
    Rigidbody* body = collider.GetObject().FindComponent<Rigidbody>();
    if (body && body->_world == this) {
        collider._rigidbody = body;
        RefreshPrimary(*body);
    }
    // Needed for a collider without a body. After RefreshPrimary it finds nothing changed and
    // returns at once.
    ApplyMode(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) return;
    // Pairs end first, while the collider is still listed and linked to its body, so exit hooks
    // see it whole.
    EndPairsOf(collider);
    if (collider._mode != Collider::Mode::None)
        _bullet->world.removeRigidBody(collider._body.get());
    // None tells the next ApplyMode that there is nothing to take out of Bullet before adding the
    // body again.
    collider._mode = Collider::Mode::None;
    _colliders.erase(std::find(_colliders.begin(), _colliders.end(), &collider));
    collider._world = nullptr;
    if (Rigidbody* body = collider._rigidbody) {
        collider._rigidbody = nullptr;
        // When the simulated collider leaves, another solid one of the same body takes over. If
        // there is none, the body has no primary and Integrate moves it from then on.
        if (body->_primary == &collider) RefreshPrimary(*body);
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._world == this) return;
    body._world = this;
    _bodies.push_back(&body);
    for (Collider* collider : _colliders) {
        if (&collider->GetObject() == &body.GetObject()) collider->_rigidbody = &body;
    }
    RefreshPrimary(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._world != this) return;
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &body));
    body._world = nullptr;
    body._primary = nullptr;
    // The colliders fall back to static. A trigger pair that counted only because of this body
    // fails the test in FindPairs at the next step and gets its exit there.
    for (Collider* collider : _colliders) {
        if (collider->_rigidbody != &body) continue;
        collider->_rigidbody = nullptr;
        ApplyMode(*collider);
    }
}

// Picks the one collider that Bullet simulates for this body: the lowest id that is neither a
// trigger nor a mesh. With a trigger 3, a mesh 5 and boxes 7 and 9, it is 7. The body's other
// colliders become kinematic and follow the transform. ApplyMode runs on all of them, because the
// former primary has to be demoted as well.
void PhysicsWorld::RefreshPrimary(Rigidbody& body) {
    Collider* primary = nullptr;
    for (Collider* collider : _colliders) {
        if (collider->_rigidbody != &body || collider->isTrigger ||
            collider->Type() == ShapeType::Mesh)
            continue;
        if (!primary || collider->_id < primary->_id) primary = collider;
    }
    body._primary = primary;
    for (Collider* collider : _colliders) {
        if (collider->_rigidbody == &body) ApplyMode(*collider);
    }
}

// Puts the collider into the Bullet world as static, kinematic or simulated, re-adding it
// whenever that (or what its pairs depend on) changed, so the broad phase re-filters its pairs.
void PhysicsWorld::ApplyMode(Collider& collider) {
    using Mode = Collider::Mode;
    const Rigidbody* body = collider._rigidbody;
    const Mode mode = !body                                               ? Mode::Static
                      : body->_primary == &collider && !body->isKinematic ? Mode::Dynamic
                                                                          : Mode::Kinematic;
    btRigidBody& bullet = *collider._body;
    btCollisionShape* shape = collider.Shape();
    // This early return makes it cheap to call for every collider on every step. Comparing shape
    // pointers also catches a collider whose shape object was replaced.
    if (mode == collider._mode && collider.isTrigger == collider._modeTrigger &&
        (body != nullptr) == collider._modeHasBody && shape == bullet.getCollisionShape())
        return;
    if (collider._mode != Mode::None) _bullet->world.removeRigidBody(&bullet);
    bullet.setCollisionShape(shape);
    if (mode == Mode::Dynamic) {
        btVector3 inertia(0, 0, 0);
        // Bullet reads a mass of 0 as immovable, so a zero or negative mass is raised to 0.0001
        // and the body stays simulated.
        const float mass = std::max(body->mass, 1e-4f);
        shape->calculateLocalInertia(mass, inertia);
        bullet.setMassProps(mass, inertia);
        bullet.setLinearVelocity(ToBullet(body->_velocity));
        bullet.setAngularVelocity(ToBullet(body->_angularVelocity));
    } else {
        bullet.setMassProps(0.0f, btVector3(0, 0, 0));
        bullet.setLinearVelocity(btVector3(0, 0, 0));
        bullet.setAngularVelocity(btVector3(0, 0, 0));
    }
    bullet.updateInertiaTensor();
    // Flags are worked out after setMassProps, which itself sets or clears the static flag
    // depending on the mass. Clearing all three first keeps nothing from the previous mode.
    int flags = bullet.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (mode == Mode::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (mode == Mode::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bullet.setCollisionFlags(flags);
    // Must be set before addRigidBody, which otherwise gives a simulated body the world's gravity.
    // Sync sets gravity per body, so `useGravity` can switch it off.
    bullet.setFlags(bullet.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bullet.setGravity(btVector3(0, 0, 0));
    // The mode is recorded before the body is added, because adding it runs the pair filter, and
    // the filter reads `_mode` through IsSimulated.
    collider._mode = mode;
    collider._modeTrigger = collider.isTrigger;
    collider._modeHasBody = body != nullptr;
    _bullet->world.addRigidBody(&bullet);
    // Bodies must not fall asleep: Bullet would stop moving them, and with forced box updates off
    // it refreshes the boxes of active bodies only.
    if (mode != Mode::Static) bullet.forceActivationState(DISABLE_DEACTIVATION);
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    for (Collider* collider : _colliders)
        Sync(*collider, 0.0f);
}

void PhysicsWorld::Sync(Collider& collider, float step) {
    const bool moved = collider.ReadPose();
    // A collider that turns into a trigger can no longer be the primary, and one that stops being
    // a trigger may become it, so the choice is made again before the mode is applied.
    if (collider.isTrigger != collider._modeTrigger && collider._rigidbody)
        RefreshPrimary(*collider._rigidbody);
    ApplyMode(collider);
    btRigidBody& bullet = *collider._body;
    const btTransform pose(ToBullet(collider._rotation), ToBullet(collider._position));
    if (collider._mode != Collider::Mode::Dynamic) {
        if (!moved) return;
        bullet.setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the difference between these two
        // transforms. Setting both makes the move a jump with no velocity.
        bullet.setInterpolationWorldTransform(pose);
        if (collider._mode == Collider::Mode::Static) _bullet->world.updateSingleAabb(&bullet);
        return;
    }
    // A simulated body: the game may have moved it, and owns its velocity between steps.
    Rigidbody& body = *collider._rigidbody;
    if (moved) {
        bullet.setWorldTransform(pose);
        bullet.setInterpolationWorldTransform(pose);
    }
    // The exact comparison works because Bullet stores 1 / mass computed the same way, so an
    // unchanged mass of 4 matches 0.25 and the inertia is left alone.
    if (const float mass = std::max(body.mass, 1e-4f); bullet.getInvMass() != 1.0f / mass) {
        btVector3 inertia(0, 0, 0);
        collider.Shape()->calculateLocalInertia(mass, inertia);
        bullet.setMassProps(mass, inertia);
        bullet.updateInertiaTensor();
    }
    // With drag 0.5 and a step of 0.02 the velocity keeps 0.99 of its value. With drag 60 the
    // factor would be -0.2, and the clamp stops the body instead of reversing it.
    if (step > 0.0f) body._velocity *= std::max(0.0f, 1.0f - body.drag * step);
    bullet.setLinearVelocity(ToBullet(body._velocity));
    // Freezing takes both lines: the zero velocity ends the present spin, and the zero angular
    // factor keeps contacts from starting a new one.
    bullet.setAngularVelocity(
        ToBullet(body.freezeRotation ? Math::Vector3{0.0f} : body._angularVelocity));
    bullet.setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
    bullet.setGravity(ToBullet(body.useGravity ? _gravity : Math::Vector3{0.0f}));
}

// A body with no shape to simulate still falls and coasts.
void PhysicsWorld::Integrate(Rigidbody& body, float step) {
    // Bodies with a primary are moved by Bullet, and kinematic ones by the game. What remains are
    // bodies with no collider, or with only triggers and meshes. Starting from rest with a step of
    // 0.02 and default gravity, such a body reaches -0.1962 and moves by -0.003924. Its colliders
    // read the new place at the next Sync.
    if (body._primary || body.isKinematic) return;
    if (body.useGravity) body._velocity += _gravity * step;
    body._velocity *= std::max(0.0f, 1.0f - body.drag * step);
    body.GetTransform().Translate(body._velocity * step);
}

void PhysicsWorld::ReadBack(Collider& collider) {
    if (collider._mode != Collider::Mode::Dynamic) return;
    const btTransform& pose = collider._body->getWorldTransform();
    const Math::Vector3 position = FromBullet(pose.getOrigin());
    const Math::Quaternion rotation = FromBullet(pose.getRotation());
    Core::Transform& transform = collider.GetTransform();
    // Bullet's position is the centre of the shape, so the scaled and rotated offset is taken off
    // to get the object's position. With a local centre of (0, 1, 0), scale 2 and no rotation, a
    // body at height 5 puts the object at height 3.
    transform.SetPositionAndRotation(
        position - rotation * (collider.LocalCenter() * collider._scale), rotation);
    // What the transform now reads counts as unmoved at the next step.
    collider._objectPosition = transform.Position();
    collider._objectRotation = transform.Rotation();
    collider._position = position;
    collider._rotation = rotation;
    Rigidbody& body = *collider._rigidbody;
    body._velocity = FromBullet(collider._body->getLinearVelocity());
    body._angularVelocity = FromBullet(collider._body->getAngularVelocity());
}

// In the load's first frame, after every start step: the pools have filled by then.
void PhysicsWorld::Animate(float /*deltaTime*/) {
    if (const Core::Scene* scene = _recount) {
        // Cleared before counting, so each load is recounted once.
        _recount = nullptr;
        ReserveForPools(*scene);
    }
}

// The order matters: poses go in, Bullet moves the bodies, results come back, and only then are
// pairs found and hooks run, so hooks see the objects where this step left them. Hooks silenced by
// a scene unload come back here.
void PhysicsWorld::PhysicsStep(float step) {
    _silent = false;
    for (size_t i = 0; i < _colliders.size(); ++i)
        Sync(*_colliders[i], step);
    for (size_t i = 0; i < _bodies.size(); ++i)
        Integrate(*_bodies[i], step);
    // With 0 as the maximum number of substeps, Bullet advances by exactly `step` in one go, with
    // no internal clock or interpolation.
    _bullet->world.stepSimulation(step, 0);
    for (size_t i = 0; i < _colliders.size(); ++i)
        ReadBack(*_colliders[i]);
    FindPairs();
    DeliverPairs();
}

// ---- trigger pairs ---------------------------------------------------------------------

void PhysicsWorld::FindPairs() {
    _found.clear();
    btCollisionDispatcher& dispatcher = _bullet->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        Collider* a = Of(manifold->getBody0());
        Collider* b = Of(manifold->getBody1());
        if (!a || !b || !(a->isTrigger || b->isTrigger)) continue;
        if (!a->_rigidbody && !b->_rigidbody) continue;
        bool touching = false;
        // Bullet also keeps contact points that are slightly apart, with a positive distance. One
        // point at zero or below is enough to count as an overlap.
        for (int k = 0; k < manifold->getNumContacts() && !touching; ++k)
            touching = manifold->getContactPoint(k).getDistance() <= 0.0f;
        if (!touching) continue;
        // The lower id goes first, so the order inside the manifold does not matter: ids 7 and 3
        // give (3 << 32) | 7 either way. Several manifolds for the same two colliders thus share a
        // key and are reduced to one pair below.
        if (a->_id > b->_id) std::swap(a, b);
        const std::uint64_t key = (static_cast<std::uint64_t>(a->_id) << 32) | b->_id;
        _found.push_back({key, a, b, false, false});
    }
    std::sort(_found.begin(), _found.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    _found.erase(std::unique(_found.begin(), _found.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 _found.end());

    // Merge with the pairs of the last step: gone ones exit, kept ones have entered already.
    _exits.clear();
    // Both lists are sorted by key, so one pass is enough. With old keys 1, 2, 4 and new keys 2,
    // 3, 4, pair 1 exits, 2 and 4 are marked as entered, and 3 stays new.
    size_t old = 0;
    for (Pair& pair : _found) {
        while (old < _pairs.size() && _pairs[old].key < pair.key)
            _exits.push_back(_pairs[old++]);
        if (old < _pairs.size() && _pairs[old].key == pair.key) {
            pair.entered = true;
            ++old;
        }
    }
    while (old < _pairs.size())
        _exits.push_back(_pairs[old++]);
    // Swapping keeps the capacity of both vectors, so a steady number of pairs needs no
    // allocation.
    std::swap(_pairs, _found);
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, int hook) {
    const auto& components = self.GetObject().Components();
    // Hooks may add components to this object; the index survives that, an iterator would not.
    for (size_t i = 0; i < components.size(); ++i) {
        Core::Component* component = components[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        switch (hook) {
            case kEnter:
                Core::Guarded(*component, "OnTriggerBegin",
                              [&] { component->OnTriggerBegin(other); });
                break;
            case kStay:
                Core::Guarded(*component, "OnTriggerInside",
                              [&] { component->OnTriggerInside(other); });
                break;
            default:
                Core::Guarded(*component, "OnTriggerEnd", [&] { component->OnTriggerEnd(other); });
                break;
        }
    }
}

void PhysicsWorld::DeliverPairs() {
    // While the depth is above zero, Compact leaves the lists alone, so the indexes below stay
    // valid when a hook removes a collider.
    ++_depth;
    for (size_t i = 0; i < _exits.size(); ++i) {
        if (_exits[i].dead) continue;
        // Marked before the hooks run, so a hook that removes one of the two colliders does not
        // cause a second exit through EndPairsOf.
        _exits[i].dead = true;
        Collider& a = *_exits[i].a;
        Collider& b = *_exits[i].b;
        Deliver(a, b, kExit);
        Deliver(b, a, kExit);
    }
    // Hooks may end pairs (they are marked dead) but never add any until the next step.
    for (size_t i = 0; i < _pairs.size(); ++i) {
        // A new pair gets enter on both sides and then stay on both sides in the same step; a kept
        // pair gets stay only. `entered` is set before the first hook, so a collider that leaves
        // from inside that hook still causes an exit.
        for (int hook : {kEnter, kStay}) {
            if (hook == kEnter && _pairs[i].entered) continue;
            _pairs[i].entered = true;
            if (_pairs[i].dead) break;
            Deliver(*_pairs[i].a, *_pairs[i].b, hook);
            if (_pairs[i].dead) break;
            Deliver(*_pairs[i].b, *_pairs[i].a, hook);
        }
    }
    --_depth;
    _exits.clear();
    Compact();
}

// Ends the collider's pairs at once instead of at the next step. Pairs found in this step whose
// enter has not been delivered end without an exit. `_exits` is searched too, since its pairs may
// still be waiting for delivery and must not be touched once the collider is gone.
void PhysicsWorld::EndPairsOf(Collider& collider) {
    ++_depth;
    auto end = [&](Pair& pair) {
        if (pair.dead || (pair.a != &collider && pair.b != &collider)) return;
        pair.dead = true;
        if (!pair.entered || _silent) return;
        Deliver(*pair.a, *pair.b, kExit);
        Deliver(*pair.b, *pair.a, kExit);
    };
    for (size_t i = 0; i < _pairs.size(); ++i)
        end(_pairs[i]);
    for (size_t i = 0; i < _exits.size(); ++i)
        end(_exits[i]);
    --_depth;
    Compact();
}

// Runs only when no delivery is under way. remove_if keeps the order of the rest, and the merge in
// FindPairs depends on that order.
void PhysicsWorld::Compact() {
    if (_depth > 0) return;
    _pairs.erase(std::remove_if(_pairs.begin(), _pairs.end(), [](const Pair& p) { return p.dead; }),
                 _pairs.end());
}

// ---- queries ---------------------------------------------------------------------------

int PhysicsWorld::SphereOverlap(const Math::Vector3& center, float radius, std::uint32_t layerMask,
                                std::vector<Collider*>& out,
                                QueryTriggerInteraction triggers) const {
    // The broad phase offers everything whose box meets the sphere's box; OverlapsSphere then
    // makes the exact test. Returning true keeps the search going.
    struct Gather : btBroadphaseAabbCallback {
        Math::Vector3 center;
        float radius;
        std::uint32_t mask;
        bool skipTriggers;
        std::vector<Collider*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            Collider* collider = Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!collider || (skipTriggers && collider->isTrigger)) return true;
            if (!OnLayers(*collider, mask)) return true;
            if (collider->OverlapsSphere(center, radius)) out->push_back(collider);
            return true;
        }
    };
    // `out` may already hold entries, so only those from this index on are sorted and counted.
    const size_t first = out.size();
    Gather gather;
    gather.center = center;
    gather.radius = std::max(0.0f, radius);
    gather.mask = layerMask;
    gather.skipTriggers = triggers == QueryTriggerInteraction::Ignore;
    gather.out = &out;
    const btVector3 reach(gather.radius, gather.radius, gather.radius);
    _bullet->broadphase.aabbTest(ToBullet(center) - reach, ToBullet(center) + reach, gather);
    // Join order, so that a run repeats exactly whatever shape the tree has.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Collider* x, const Collider* y) { return x->_id < y->_id; });
    return static_cast<int>(out.size() - first);
}

bool PhysicsWorld::Raycast(const Math::Vector3& origin, const Math::Vector3& direction, RayHit& hit,
                           float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which a plain `<= 0` would let through. A
    // maximum distance of 0 is allowed.
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    const Math::Vector3 along = direction / length;
    // An infinite reach would make the end point useless for arithmetic, so 100000 units stand in
    // for it. A finite distance is used as given.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    // A hair behind the origin, so that a ray starting on a surface (a particle's hit point)
    // still finds it.
    constexpr float kBack = 1e-4f;
    const Math::Vector3 from = origin - along * kBack;
    const Math::Vector3 to = origin + along * reach;

    struct Nearest : btCollisionWorld::RayResultCallback {
        Math::Vector3 origin;
        std::uint32_t mask;
        bool skipTriggers;
        Math::Vector3 normal{0.0f};
        int triangle = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Collider* collider =
                Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return collider && !(skipTriggers && collider->isTrigger) && OnLayers(*collider, mask);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normalInWorldSpace) override {
            const Collider* collider = Of(result.m_collisionObject);
            // Like the engines players know: a ray does not see a solid it starts inside.
            if (collider->Type() != ShapeType::Mesh && collider->OverlapsSphere(origin, 0.0f))
                return m_closestHitFraction;
            // Hits do not arrive in order of distance, so only a nearer one replaces the stored
            // result. The fraction returned lets Bullet cut the rest of the search short.
            if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            const btVector3 n =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            normal = FromBullet(n);
            triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            return result.m_hitFraction;
        }
    };
    Nearest nearest;
    nearest.origin = origin;
    nearest.mask = layerMask;
    nearest.skipTriggers = triggers == QueryTriggerInteraction::Ignore;
    _bullet->world.rayTest(ToBullet(from), ToBullet(to), nearest);
    if (!nearest.hasHit()) return false;

    Collider* collider = Of(nearest.m_collisionObject);
    const float fraction = nearest.m_closestHitFraction;
    hit.point = from + (to - from) * fraction;
    // The fraction covers the ray with its backed-off start, so that bit is taken off again: with
    // reach 10, a fraction of 0.5 gives 4.99995. A surface just behind the origin is reported at
    // 0, not at a negative distance.
    hit.distance = std::max(0.0f, fraction * (reach + kBack) - kBack);
    const float normalLength = glm::length(nearest.normal);
    // A normal without length cannot be normalised, so the hit then faces back along the ray.
    hit.normal = normalLength > 0.0f ? nearest.normal / normalLength : -along;
    hit.collider = collider;
    hit.triangleIndex = nearest.triangle;
    hit.textureCoord = Math::Vector2{0.0f};
    if (collider->Type() == ShapeType::Mesh && nearest.triangle >= 0)
        hit.textureCoord =
            static_cast<const MeshCollider*>(collider)->TextureCoordAt(nearest.triangle, hit.point);
    return true;
}

}  // namespace Engine::Physics
