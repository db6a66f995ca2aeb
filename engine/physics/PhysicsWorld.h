#pragma once
// PhysicsWorld: the runtime's physics, a service stepping once per fixed step
// (FramePhase::PhysicsStep, after FixedUpdate and the fixed tweens):
//
//   1. integrate rigidbodies (gravity, forces, drag; kinematic moves)
//   2. read the transforms of the colliders that moved into their world shapes and boxes
//   3. broadphase (sort-and-sweep) into contact pairs and trigger pairs
//   4. push dynamic bodies out of solid colliders and the ground plane, with restitution
//      and friction, over a few iterations
//   5. compare this step's trigger overlaps with the last step's and deliver
//      OnTriggerExit, then OnTriggerEnter, to every component of both objects
//
// Trigger contacts that end because a collider is disabled, destroyed or its object
// deactivated are reported at once, from that collider's OnDisable (while everything is
// still alive); contacts that end for any other reason are reported at the next step.
//
// Colliders watch their transforms: a move, turn, scale or re-parenting (of the collider's
// object or an ancestor) marks the collider, and a step or query re-reads only the marked
// ones. Queries walk a bounding-volume tree (AabbTree.h) instead of every collider.
// The static facade Physics (Physics.h) is what game code calls.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SweepAndPrune.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    // Queries read the colliders' transforms first, so they see moves made since the last step.
    bool autoSyncTransforms = true;
    float bounceThreshold = 2.0f;  // slower contacts do not bounce
    int solverIterations = 4;
    bool groundEnabled = false;
    float groundHeight = 0;
};

class PhysicsWorld final : public RuntimeService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void OnPhase(FramePhase phase) override;
    // One simulation step of `dt` seconds (the frame loop calls it with the fixed step).
    void Step(float dt);
    // Reads the transforms of the colliders that changed since they were last read.
    void SyncTransforms();
    // How many times a collider's transform was read, since the world began (for tests).
    uint64_t TransformSyncCount() const { return _transformSyncs; }

    PhysicsSettings settings;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Something a collider's slot is built from changed (its transform, shape, trigger flag).
    void MarkChanged(Collider& collider);
    // The colliders under a rigidbody look their body up again (it came, went or changed kind).
    void MarkBodyChanged(Rigidbody& body);
    size_t ColliderCount() const { return _slots.size() - _freeSlots.size(); }
    size_t BodyCount() const { return _bodies.size(); }

    // Queries. Directions need not be unit length; a zero direction hits nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit* hit);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
                    std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
                    RaycastHit* hit);
    void SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                       QueryTriggerInteraction q, std::vector<RaycastHit>& out);
    bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, const Quaternion& orientation,
                 float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit* hit);
    void BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, const Quaternion& orientation,
                    float maxDistance, int mask, QueryTriggerInteraction q, std::vector<RaycastHit>& out);
    void OverlapSphere(const Vector3& position, float radius, int mask, QueryTriggerInteraction q, std::vector<Collider*>& out);
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int mask, QueryTriggerInteraction q,
                    std::vector<Collider*>& out);
    bool CheckShape(const PhysicsDetail::WorldShape& shape, int mask, QueryTriggerInteraction q);

private:
    struct Slot {
        Collider* collider = nullptr;  // null when the slot is free
        const Transform* transform = nullptr;
        const GameObject* object = nullptr;
        Ref<Rigidbody> body;    // attached rigidbody (own object or nearest ancestor)
        uint64_t chainKey = 0;  // transform chain the body was looked up for
        uint32_t bodyEpoch = 0;
        int32_t leaf = PhysicsDetail::AabbTree::kNone;  // in the query tree
        bool trigger = false;
        bool dynamic = false;
        bool changed = false;         // waiting in _changedSlots to be read again
        bool treeStale = false;       // waiting in _treeStale for its leaf to follow its box
        Vector3 treeCenter{0, 0, 0};  // the box centre its leaf last followed
        // What the shape was built from, for a root transform: unchanged means no rebuild.
        bool rootBuilt = false;
        uint32_t shapeVersion = 0;
        Vector3 builtPosition{0, 0, 0};
        Quaternion builtRotation{1, 0, 0, 0};
        Vector3 builtScale{1, 1, 1};
        PhysicsDetail::WorldShape shape;
    };
    struct Pair {
        uint32_t a, b;
    };
    struct Overlap {
        uint64_t key;  // the two colliders' instance ids
        Collider* a;
        Collider* b;
    };
    struct TriggerEvent {
        Ref<Collider> a;
        Ref<Collider> b;
        uint64_t key;
        bool enter;
        bool cancelled;
    };

    void SyncSlot(uint32_t index);
    void SyncChanged();
    // The query tree follows the boxes only when a query comes: steps never pay for it.
    void MarkForTree(uint32_t index);
    void RefreshTree();
    void PrepareQuery();
    bool Accepts(const Slot& slot, int mask, QueryTriggerInteraction q) const;
    void ClassifyPair(uint32_t a, uint32_t b);
    void ResolveContacts();
    void ResolvePair(const Pair& pair);
    void ResolveGround(uint32_t slot);
    void ApplyImpulse(Rigidbody* a, Rigidbody* b, const Vector3& normal, float wa, float wb, float bounciness, float friction);
    void UpdateTriggers();
    void DeliverEvents();
    void DeliverTo(GameObject& object, bool enter, Collider& other);
    void Deliver(const TriggerEvent& event);
    RaycastHit MakeHit(const Slot& slot, const PhysicsDetail::CastResult& result) const;
    // A cast of a shape of half size `halfSize` (its box) from `origin` along the unit `direction`.
    template <class Cast>
    bool RunCast(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& halfSize, int mask,
                 QueryTriggerInteraction q, RaycastHit* best, std::vector<RaycastHit>* all, Cast&& cast);
    void RunOverlap(const PhysicsDetail::WorldShape& shape, int mask, QueryTriggerInteraction q, std::vector<Collider*>* out, bool* any);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<PhysicsDetail::Aabb> _boxes;      // per slot
    std::vector<PhysicsDetail::SlotKind> _kinds;  // per slot
    std::vector<uint8_t> _dynamic;                // per slot: attached to a dynamic body
    std::vector<uint32_t> _changedSlots;          // slots to read again before the next step or query
    std::vector<uint32_t> _treeStale;             // slots whose leaf is behind their box
    PhysicsDetail::SweepAndPrune _broadphase;
    PhysicsDetail::AabbTree _tree;
    uint64_t _transformSyncs = 0;
    struct CastHit {
        uint32_t slot;
        PhysicsDetail::CastResult result;
    };
    std::vector<CastHit> _castHits;       // a cast's hits before sorting
    std::vector<uint32_t> _overlapSlots;  // an overlap's colliders before sorting
    uint32_t _bodyEpoch = 1;              // bumped when rigidbodies come and go

    std::vector<Rigidbody*> _bodies;
    std::vector<Vector3> _bodyDelta;      // per body: how far contacts pushed it this step
    std::vector<uint32_t> _dynamicSlots;  // slots attached to dynamic bodies
    std::vector<Pair> _contactPairs;
    std::vector<Pair> _triggerPairs;
    std::vector<Overlap> _overlaps;  // trigger overlaps as of the last step, by key
    std::vector<Overlap> _currentOverlaps;
    std::vector<TriggerEvent> _events;
    size_t _eventCursor = 0;
    bool _delivering = false;
    std::array<uint32_t, 32> _ignoredLayers{};  // bit b of row a: layers a and b never interact
};

}  // namespace Engine
