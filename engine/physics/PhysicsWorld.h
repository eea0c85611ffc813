#pragma once
// The 2D physics world: an engine system over Box2D 2.4.
//
// Every fixed step (0.02 s, after the components' FixedUpdate) the world
//   1. reads the transforms: bodies and static colliders the game moved jump
//      there, collider shapes follow radius/size/offset/scale changes;
//   2. steps Box2D (8 velocity and 3 position iterations), gravity
//      (0, -9.81) unless set otherwise;
//   3. writes the poses of the bodies the simulation moved back to their
//      transforms;
//   4. finds the touching pairs: Box2D's contacts plus its own overlap test
//      for pairs Box2D leaves out (kinematic with kinematic, kinematic with
//      static), and compares them with the previous step's (a Box2D contact
//      listener only records, during the step, how new contacts began);
// and in AfterFixedStep it delivers the enters and exits (Contacts.h). No
// game code ever runs while Box2D steps.
//
// The world is made on first use: the first RigidBody2D or collider on an
// engine registers one (PhysicsWorld::Of). The game may register its own
// beforehand (engine.AddSystem(std::make_shared<PhysicsWorld>())), it must
// be owned by a shared_ptr.
//
// Queries read the current transforms (they sync first) and see enabled
// colliders of active objects only. A query whose origin lies inside a
// collider reports that collider at distance 0 (Box2D alone would miss it),
// with the normal facing back along the ray.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/RigidBody2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
struct b2AABB;

namespace engine {

class Engine;

// Which colliders a query sees.
struct QueryFilter {
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    uint32_t layerMask = kAllLayers;  // bit n: colliders of layer n
    bool includeTriggers = true;
};

// One ray hit. Pointers are for immediate use.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;        // world point where the ray meets the shape (the origin when it starts inside)
    Vec2 normal;       // surface normal there (minus the ray direction when it starts inside)
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
    GameObject* GameObjectHit() const;
};

class PhysicsWorld : public ISystem, public ITransformWatcher, public std::enable_shared_from_this<PhysicsWorld> {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // "Unlimited" rays are cast this far (the play field is about 10 units).
    static constexpr float kMaxRayDistance = 1000.0f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world registered with the engine; registers a new one when there
    // is none.
    static PhysicsWorld& Of(Engine& engine);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // True only while Box2D steps (no game code runs then).
    bool IsStepping() const { return stepping_; }
    // Box2D's own lock (set during its step).
    bool IsLocked() const;

    // Brings bodies and colliders up to date with the transforms now (each
    // step and each query does it by itself). Only what changed since the
    // last sync is looked at: objects whose pose changed (they tell the world
    // through ITransformWatcher), components switched on or off, changed
    // shapes, types and materials, and bodies the last step moved.
    void SyncTransforms();

    // ---- Queries ------------------------------------------------------------
    // The first collider along the ray (direction need not be unit length).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                         const QueryFilter& filter = {});
    // Every collider along the ray, nearest first (those containing the
    // origin first, at distance 0).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                         const QueryFilter& filter = {});
    // A collider containing the point (the one whose centre is nearest), or
    // null.
    Collider2D* OverlapPoint(Vec2 point, const QueryFilter& filter = {});
    // A collider overlapping the circle (the one whose centre is nearest), or
    // null.
    Collider2D* OverlapCircle(Vec2 center, float radius, const QueryFilter& filter = {});
    // Every collider overlapping the circle, nearest centre first.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter = {});

    // ---- Counters (tests, diagnostics) --------------------------------------
    size_t BodyCount() const;           // Box2D bodies, static collider bodies included
    size_t TouchingPairCount() const { return touching_.size(); }

    // ---- ISystem ------------------------------------------------------------
    void FixedStep(double dt) override;
    void AfterFixedStep() override;

    // ---- ITransformWatcher ----------------------------------------------------
    void OnTransformChanged(GameObject& object) override;

private:
    friend class RigidBody2D;
    friend class Collider2D;

    struct PairKey {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const { return static_cast<size_t>(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    struct PairState {
        bool trigger = false;
        Vec2 point;
        Vec2 normal;       // from a towards b
        Vec2 velocityAB;   // a's velocity minus b's
        bool fromOverlap = false;  // found by the world's own overlap test, not by Box2D
    };
    struct PendingEvent {
        PairKey key;
        bool enter = false;
        PairState state;
    };
    // The physics components of one watched object, and the contact
    // listeners among its components (found once per component: an object's
    // components are only ever added to).
    struct Node {
        std::vector<RigidBody2D*> bodies;
        std::vector<Collider2D*> colliders;
        size_t componentsScanned = 0;
        std::vector<ITriggerListener*> triggerListeners;
        std::vector<ICollisionListener*> collisionListeners;
    };

    class ContactCollector;
    static PairState Describe(const b2Fixture* fa, const b2Fixture* fb, b2Contact* contact, bool swap);
    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);

    // Registration by the components.
    uint64_t RegisterCollider(Collider2D& collider);
    void UnregisterCollider(Collider2D& collider);
    void RegisterBody(RigidBody2D& body);
    void UnregisterBody(RigidBody2D& body);
    void CreateBody(RigidBody2D& body);
    void SetBodyEnabled(RigidBody2D& body, bool enabled);
    void ApplyBodyType(RigidBody2D& body);
    void ApplyMass(RigidBody2D& body);
    void RemoveFixture(Collider2D& collider);  // and the collider's own static body
    void DropFixture(Collider2D& collider);
    void Watch(GameObject& object, RigidBody2D* body, Collider2D* collider);
    void Unwatch(GameObject& object, RigidBody2D* body, Collider2D* collider);

    // Change tracking.
    void QueueSync(Collider2D& collider);
    void QueueSync(RigidBody2D& body);
    // The colliders of the object's subtree (those a body there may carry).
    void QueueSubtree(GameObject& object);
    void QueueMass(RigidBody2D& body);
    void QueueMove(RigidBody2D& body);
    // Touched colliders are looked at by the next CollectPairs.
    void Touch(Collider2D& collider);
    void TouchFixtures(b2Body* body);
    // Movers: enabled bodies that a step can move (dynamic ones, kinematic
    // ones with a velocity), in registration order.
    void AddMover(RigidBody2D& body);
    void RemoveMover(RigidBody2D& body);
    void NoteVelocity(RigidBody2D& body);

    // Step phases.
    void SyncBody(RigidBody2D& body, float dt);
    void SyncCollider(Collider2D& collider);
    // The collider's body (Collider2D::AttachedRigidbody), remembered per
    // collider while it sits on the collider's own object and no body was
    // added or removed since.
    RigidBody2D* HostOf(Collider2D& collider) const;
    // Dynamic bodies asleep next to something that jumped would not notice it.
    void WakeNeighbours(b2Body* moved);
    // The pair's entry in touching_, or null.
    std::pair<PairKey, PairState>* FindTouching(const PairKey& key);
    void WriteBack();
    void CollectPairs();
    void DispatchEvent(const PendingEvent& event);
    // Calls self's side of an event; true when a callback ran.
    bool Deliver(Collider2D& self, Collider2D& other, bool enter, const PairState& state, bool selfIsA);
    Node* ListenersOf(GameObject& object);

    static Collider2D* ColliderOf(const b2Fixture* fixture);
    Collider2D* ColliderById(uint64_t id) const;
    bool Accepts(const b2Fixture* fixture, const QueryFilter& filter) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactCollector> collector_;
    bool stepping_ = false;
    uint64_t nextColliderId_ = 1;
    uint64_t nextBodySeq_ = 1;
    std::vector<RigidBody2D*> bodies_;           // registered bodies (unregistered before they die)
    std::vector<Collider2D*> colliders_;         // registered colliders, in registration order
    std::unordered_map<uint64_t, Collider2D*> colliderById_;
    std::unordered_map<const GameObject*, std::unique_ptr<Node>> nodes_;
    // Which listener interfaces a component class implements.
    struct ListenerKinds {
        bool trigger = false;
        bool collision = false;
    };
    std::unordered_map<const std::type_info*, ListenerKinds> listenerKinds_;
    uint64_t bodyGeneration_ = 1;  // bumped whenever a body registers or unregisters
    // What the next sync looks at (each also flagged on the component).
    std::vector<RigidBody2D*> bodyQueue_;
    std::vector<Collider2D*> colliderQueue_;
    std::vector<RigidBody2D*> massQueue_;
    std::vector<RigidBody2D*> moveQueue_;
    std::vector<Collider2D*> touched_;
    std::vector<RigidBody2D*> movers_;
    GameObject* writingBack_ = nullptr;     // the object WriteBack is moving now
    std::vector<b2Body*> sleepingDynamic_;  // during a sync: enabled dynamic bodies asleep
    // Touching pairs, sorted by key (no two equal keys).
    std::vector<std::pair<PairKey, PairState>> touching_;
    // Pairs Box2D reports touching now (kept by its contact listener).
    std::unordered_set<PairKey, PairKeyHash> boxTouching_;
    std::map<PairKey, PairState> begun_;  // contacts Box2D began during the step
    std::vector<PairKey> changed_;        // pairs whose touching may have changed since the last step
    std::vector<PendingEvent> pending_;
    // The boxes of the colliders on enabled non-dynamic bodies, by cells of a
    // uniform grid: the world's own overlap test looks there instead of in
    // Box2D's broad phase (which also holds every dynamic body).
    static constexpr int kMaxCellsPerSide = 32;  // larger boxes sit in oversized_
    static uint64_t CellKey(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void Reindex(Collider2D& collider);
    // Whether two indexed colliders overlap by the world's own test (pairs
    // Box2D leaves out: a kinematic body with another one or with a static
    // one), from what Reindex kept of them.
    static bool IndexedPairOverlaps(const Collider2D& a, const Collider2D& b);
    void Unindex(Collider2D& collider);
    // Calls fn for each indexed collider (but `collider`) whose box meets `box`.
    template <class Fn>
    void ForEachIndexedMeeting(Collider2D& collider, const b2AABB& box, Fn&& fn);
    std::unordered_map<uint64_t, std::vector<Collider2D*>> overlapCells_;
    std::vector<Collider2D*> oversized_;
    uint64_t queryStamp_ = 0;

    // Scratch of CollectPairs, kept to reuse its storage.
    std::vector<Collider2D*> moved_;
    std::vector<std::pair<PairKey, PairState>> merged_;
};

// Shortcuts on the running engine's world (Engine::Instance()).
class Physics2D {
public:
    Physics2D() = delete;
    static PhysicsWorld& World();
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kUnlimited,
                                const QueryFilter& filter = {});
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kUnlimited,
                                                const QueryFilter& filter = {});
    static Collider2D* OverlapPoint(Vec2 point, const QueryFilter& filter = {});
    static Collider2D* OverlapCircle(Vec2 center, float radius, const QueryFilter& filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter = {});
};

}  // namespace engine
