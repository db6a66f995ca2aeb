/*
 * Moves rigidbodies, separates solid contacts, tracks trigger overlaps and answers casts and
 * overlap queries, all over one table of collider slots. A registered collider holds an index that
 * is shared by the slot, box, kind and dynamic arrays. Changes only mark a slot; SyncSlot later
 * rebuilds its shape, box and body link, at the next step or query. A step integrates, syncs,
 * pairs boxes, resolves contacts, compares trigger overlaps with the previous step's and then
 * delivers events, in that order. The query tree is separate from the step's broadphase: steps
 * only queue slots for it, and PrepareQuery brings it up to date.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using PhysicsDetail::Aabb;
using PhysicsDetail::AabbTree;
using PhysicsDetail::CastResult;
using PhysicsDetail::SlotKind;
using PhysicsDetail::WorldShape;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The ground plane has no collider to ask, so this is its half of the friction average: a collider
// with 0.4 meets the ground with 0.5.
constexpr float kGroundFriction = 0.6f;

// The smaller id goes in the high half, so both orders give one key: ids 7 and 3 make 3 << 32 | 7
// either way. Instance ids are used rather than slots, because a slot passes to another collider
// once freed.
uint64_t PairKey(const Collider& a, const Collider& b) {
    const auto ia = static_cast<uint32_t>(a.GetInstanceID());
    const auto ib = static_cast<uint32_t>(b.GetInstanceID());
    return ia < ib ? (uint64_t{ia} << 32 | ib) : (uint64_t{ib} << 32 | ia);
}

// A single NaN or infinite coordinate is enough to fail.
bool Finite(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.y) && std::isfinite(box.max.z);
}

// Leaves unit unwritten when it returns false. The negated comparisons also refuse a NaN direction
// or distance; a distance of 0 or infinity passes. For example (0,0,5) gives (0,0,1).
bool UnitDirection(const Vector3& direction, float maxDistance, Vector3& unit) {
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    unit = direction / len;
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;

// The other phases are ignored. The step length is read from the clock each time, so a changed
// fixedDeltaTime applies at once.
void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) Step(static_cast<float>(Runtime::Current().GetClock().fixedDeltaTime));
}

// ---------------------------------------------------------------------------------------
// Settings and registration

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Each layer is a bit in a 32-bit mask, and shifting by 32 or more, or by a negative count, is
    // undefined.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) throw std::out_of_range("A layer must be between 0 and 31.");
    const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    if (ignore) {
        // Both directions are written because ClassifyPair reads only one of them. Ignoring 3 and
        // 5 sets bit 5 in entry 3 and bit 3 in entry 5. Colliders already overlapping as triggers
        // get their exit at the next step, when the pair is no longer collected.
        _ignoredLayers[a] |= 1u << layerB;
        _ignoredLayers[b] |= 1u << layerA;
    } else {
        _ignoredLayers[a] &= ~(1u << layerB);
        _ignoredLayers[b] &= ~(1u << layerA);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) throw std::out_of_range("A layer must be between 0 and 31.");
    return ((_ignoredLayers[static_cast<size_t>(layerA)] >> layerB) & 1u) != 0;
}

// Registering twice does nothing. A freed index is reused before the arrays grow, and they grow
// together so that one index fits them all.
void PhysicsWorld::Register(Collider& collider) {
    if (collider._slot >= 0) return;
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _boxes.emplace_back();
        _kinds.push_back(SlotKind::Free);
    }
    if (_dynamic.size() < _slots.size()) _dynamic.resize(_slots.size(), 0);
    _slots[index] = Slot{};
    _slots[index].collider = &collider;
    _slots[index].transform = &collider.GetTransform();
    _slots[index].object = &collider.GetGameObject();
    collider._slot = static_cast<int>(index);
    collider._world = this;
    // Unregister takes the watcher off again, so the two calls must stay paired.
    collider.GetTransform().AddWatcher(collider);
    // Read at once instead of being marked, so the box and kind are valid before the next step
    // pairs boxes. The tree leaf still waits for the next query.
    SyncSlot(index);
}

// The flag keeps a collider that moves many times between two syncs to one entry in the list and
// one rebuild.
void PhysicsWorld::MarkChanged(Collider& collider) {
    if (collider._slot < 0) return;
    Slot& slot = _slots[static_cast<size_t>(collider._slot)];
    if (slot.changed) return;
    slot.changed = true;
    _changedSlots.push_back(static_cast<uint32_t>(collider._slot));
}

// Raising the epoch outdates the body cached in every slot, but a slot compares epochs only when
// it is synced, so the colliders under this body are marked as well.
void PhysicsWorld::MarkBodyChanged(Rigidbody& body) {
    ++_bodyEpoch;
    for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>(true)) MarkChanged(*collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider._slot < 0) return;
    const auto index = static_cast<uint32_t>(collider._slot);
    // Cleared before any callback can run, so a nested Unregister for the same collider returns at
    // the top.
    collider._slot = -1;
    collider._world = nullptr;
    collider.GetTransform().RemoveWatcher(collider);
    // The leaf handle lives in the slot, so the tree has to let go of it before the slot is reset.
    if (_slots[index].leaf != AabbTree::kNone) _tree.Remove(_slots[index].leaf);
    _slots[index] = Slot{};  // also leaves any place it had in _changedSlots ignored
    _boxes[index] = Aabb{};
    _kinds[index] = SlotKind::Free;
    _dynamic[index] = 0;
    _freeSlots.push_back(index);

    // Enters that have not gone out yet are dropped, and with them their exits.
    for (size_t k = _eventCursor; k < _events.size(); ++k) {
        TriggerEvent& event = _events[k];
        if (event.cancelled || !event.enter || (event.a.Raw() != &collider && event.b.Raw() != &collider)) continue;
        event.cancelled = true;
        // Without this the next loop would queue an exit for a pair that never heard its enter.
        std::erase_if(_overlaps, [&](const Overlap& o) { return o.key == event.key; });
    }
    // Every other contact of the collider ends now.
    for (const Overlap& o : _overlaps)
        if (o.a == &collider || o.b == &collider) _events.push_back({o.a, o.b, o.key, false, false});
    // Once removed, the pair cannot get a second exit from the next UpdateTriggers.
    std::erase_if(_overlaps, [&](const Overlap& o) { return o.a == &collider || o.b == &collider; });
    DeliverEvents();  // inside a delivery, the running loop picks them up after the current one
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body._index >= 0) return;
    // The index is the body's place in _bodies and also in _bodyDelta, which the solver sizes to
    // match.
    body._index = static_cast<int>(_bodies.size());
    _bodies.push_back(&body);
    MarkBodyChanged(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body._index < 0) return;
    const auto index = static_cast<size_t>(body._index);
    // The last body fills the gap: removing A from A, B, C leaves C, B with C at index 0. The
    // removed body's index is cleared last, since when it is itself the last one the line below
    // writes to it again.
    _bodies[index] = _bodies.back();
    _bodies[index]->_index = static_cast<int>(index);
    _bodies.pop_back();
    body._index = -1;
    // Its colliders look again before the next step or query; until then their handles to
    // it fail the alive test once it is gone.
    MarkBodyChanged(body);
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncSlot(uint32_t index) {
    Slot& slot = _slots[index];
    // Cleared so that a later change can queue the slot again.
    slot.changed = false;
    const Collider& collider = *slot.collider;
    const Transform& transform = *slot.transform;
    ++_transformSyncs;
    slot.trigger = collider.IsTrigger();
    // A root transform that has not moved, under an unchanged shape: nothing to rebuild.
    const bool unchanged = slot.rootBuilt && !transform.Parent() && slot.shapeVersion == collider.ShapeVersion() &&
                           transform.LocalPosition() == slot.builtPosition && transform.LocalRotation() == slot.builtRotation &&
                           transform.LocalScale() == slot.builtScale;
    // A collider under a parent is always rebuilt, because its local pose does not show whether
    // the parent moved.
    if (!unchanged) {
        uint64_t chainKey = 0;
        const PhysicsDetail::Pose pose = PhysicsDetail::WorldPose(transform, &chainKey);
        // A new key forces the body lookup below, which would otherwise be skipped because no body
        // has changed and the epoch still matches.
        if (chainKey != slot.chainKey) {
            slot.chainKey = chainKey;
            slot.bodyEpoch = 0;
        }
        collider.BuildShape(pose, slot.shape);
        _boxes[index] = slot.shape.Bounds();
        slot.rootBuilt = !transform.Parent();
        slot.shapeVersion = collider.ShapeVersion();
        slot.builtPosition = transform.LocalPosition();
        slot.builtRotation = transform.LocalRotation();
        slot.builtScale = transform.LocalScale();
    }
    // Searching the parents for a body is done only when the epoch has moved on, not on every
    // sync.
    if (slot.bodyEpoch != _bodyEpoch) {
        slot.body = slot.object->GetComponentInParent<Rigidbody>();
        slot.bodyEpoch = _bodyEpoch;
    }
    // A shape that is not finite (a transform or size holding NaN or infinity) would break the
    // broadphase's ordering and with it the pairs of every other collider: it sits out until
    // it is finite again, touching nothing and hit by no query.
    const bool finite = Finite(_boxes[index]);
    // Get gives null for a body that is gone, and the collider then counts as static.
    const Rigidbody* body = slot.body.Get();
    // The solver indexes _bodyDelta by the body's index, so a body that is not registered must not
    // count as dynamic.
    slot.dynamic = finite && body && !body->IsKinematic() && body->_index >= 0;
    // A kinematic body is Mobile without being dynamic: it still pairs with triggers and pushes
    // dynamic bodies, but is not pushed itself.
    _kinds[index] = !finite ? SlotKind::Free : body ? SlotKind::Mobile : SlotKind::Static;
    _dynamic[index] = slot.dynamic ? 1 : 0;
    // A slot whose trigger flag alone changed keeps its leaf as it is. One that is not finite is
    // queued so that its leaf gets removed.
    if (!unchanged || slot.leaf == AabbTree::kNone || !finite) MarkForTree(index);
}

void PhysicsWorld::MarkForTree(uint32_t index) {
    Slot& slot = _slots[index];
    // However many steps run between two queries, the slot is queued once and the tree takes only
    // its latest box.
    if (slot.treeStale) return;
    slot.treeStale = true;
    _treeStale.push_back(index);
}

// Runs only from PrepareQuery, so steps without queries never pay for tree updates.
void PhysicsWorld::RefreshTree() {
    for (size_t k = 0; k < _treeStale.size(); ++k) {
        const uint32_t index = _treeStale[k];
        Slot& slot = _slots[index];
        if (!slot.collider || !slot.treeStale) continue;  // freed meanwhile (its leaf went with it)
        slot.treeStale = false;
        const Aabb& box = _boxes[index];
        const Vector3 center = (box.min + box.max) * 0.5f;
        // The collider is still registered here but its box is not finite; its leaf goes now and
        // is inserted again once the box recovers.
        if (_kinds[index] == SlotKind::Free) {
            if (slot.leaf != AabbTree::kNone) _tree.Remove(slot.leaf);
            slot.leaf = AabbTree::kNone;
        } else if (slot.leaf == AabbTree::kNone) {
            // The slot index is stored with the leaf and is what the tree hands back to the query
            // callbacks.
            slot.leaf = _tree.Insert(box, index);
        } else {
            // The third argument is the movement since the last refresh, not since the last step:
            // a centre that went from x 1 to x 4 over several steps gives 3.
            _tree.Update(slot.leaf, box, center - slot.treeCenter);
        }
        slot.treeCenter = center;
    }
    _treeStale.clear();
}

// Each slot that is still marked gets one SyncSlot, however often it changed.
void PhysicsWorld::SyncChanged() {
    // A slot freed meanwhile is no longer marked (and may hold a new collider, read at once).
    for (size_t k = 0; k < _changedSlots.size(); ++k) {
        const uint32_t index = _changedSlots[k];
        if (_slots[index].collider && _slots[index].changed) SyncSlot(index);
    }
    _changedSlots.clear();
}

// Leaves the tree alone; the slots queued for it are handled by the next query.
void PhysicsWorld::SyncTransforms() { SyncChanged(); }

// Bodies are integrated before the sync, so colliders are read where the bodies now stand. The
// sync happens even when autoSyncTransforms is off.
void PhysicsWorld::Step(float dt) {
    for (Rigidbody* body : _bodies) body->Integrate(dt, settings.gravity);
    SyncChanged();

    // Gathered once per step so that the ground pass and the final shift need not scan every slot.
    _dynamicSlots.clear();
    for (uint32_t i = 0; i < _dynamic.size(); ++i)
        if (_dynamic[i]) _dynamicSlots.push_back(i);

    _contactPairs.clear();
    _triggerPairs.clear();
    _broadphase.FindPairs(_boxes, _kinds, [this](uint32_t a, uint32_t b) { ClassifyPair(a, b); });
    // Contacts come before triggers, so overlaps are tested on shapes that have already been
    // pushed apart.
    ResolveContacts();
    UpdateTriggers();
    DeliverEvents();
}

void PhysicsWorld::ClassifyPair(uint32_t a, uint32_t b) {
    const Slot& sa = _slots[a];
    const Slot& sb = _slots[b];
    // Two colliders without a body both hold null, which must not count as sharing one.
    if (!sa.body.IsNull() && sa.body.Raw() == sb.body.Raw()) return;  // parts of one body never touch each other
    // One direction is enough because IgnoreLayerCollision keeps the matrix symmetric.
    if ((_ignoredLayers[static_cast<size_t>(sa.object->Layer())] >> sb.object->Layer()) & 1u) return;
    if (sa.trigger || sb.trigger) {
        // The broadphase only pairs boxes of which one has a rigidbody, as triggers need.
        _triggerPairs.push_back(sa.trigger ? Pair{a, b} : Pair{b, a});
        // A trigger never reaches the contact list, so it is never pushed, even when its body is
        // dynamic.
        return;
    }
    // Kinematic and static colliders cannot move each other, so a pair of only those is dropped.
    if (sa.dynamic || sb.dynamic) _contactPairs.push_back({a, b});
}

void PhysicsWorld::ResolveContacts() {
    const bool ground = settings.groundEnabled && !_dynamicSlots.empty();
    if (_contactPairs.empty() && !ground) return;
    // Corrections are summed per body, not per collider, so a body made of several colliders moves
    // as one piece.
    _bodyDelta.assign(_bodies.size(), Vector3(0));
    // Separating one pair can push a body into another, so the passes repeat over the running
    // corrections. A setting of 0 or less still gives one pass.
    for (int iteration = 0; iteration < std::max(1, settings.solverIterations); ++iteration) {
        for (const Pair& pair : _contactPairs) ResolvePair(pair);
        if (ground)
            for (uint32_t slot : _dynamicSlots)
                if (!_slots[slot].trigger) ResolveGround(slot);
    }
    // Transforms are written once, after all iterations, with the sum of the corrections.
    for (size_t k = 0; k < _bodies.size(); ++k) {
        if (_bodyDelta[k] == Vector3(0)) continue;
        Transform& transform = _bodies[k]->GetTransform();
        transform.SetPosition(transform.Position() + _bodyDelta[k]);
    }
    // Keep the shapes in step with the bodies for the trigger pass and later queries.
    for (uint32_t index : _dynamicSlots) {
        const Vector3 delta = _bodyDelta[static_cast<size_t>(_slots[index].body.Raw()->_index)];
        if (delta == Vector3(0)) continue;
        // Corrections only translate, so shifting the centre and the box is enough and no shape
        // has to be rebuilt.
        _slots[index].shape.center += delta;
        _slots[index].rootBuilt = false;  // no longer what the recorded pose would build
        _boxes[index].min += delta;
        _boxes[index].max += delta;
        MarkForTree(index);
    }
}

void PhysicsWorld::ResolvePair(const Pair& pair) {
    const Slot& sa = _slots[pair.a];
    const Slot& sb = _slots[pair.b];
    // A side that is not dynamic becomes null here, which gives it weight 0 and keeps it still in
    // everything below.
    Rigidbody* ra = sa.dynamic ? sa.body.Raw() : nullptr;
    Rigidbody* rb = sb.dynamic ? sb.body.Raw() : nullptr;
    // Copies, moved by the corrections so far, so each pair sees what earlier pairs in the same
    // pass have already done.
    WorldShape a = sa.shape, b = sb.shape;
    if (ra) a.center += _bodyDelta[static_cast<size_t>(ra->_index)];
    if (rb) b.center += _bodyDelta[static_cast<size_t>(rb->_index)];
    Vector3 normal;
    float depth;
    if (!PhysicsDetail::Intersect(a, b, normal, depth) || depth <= 0) return;
    // With masses 1 and 3 the weights are 1 and 1/3, so of a depth of 0.4 the light body moves 0.3
    // and the heavy one 0.1.
    const float wa = ra ? 1.0f / ra->Mass() : 0.0f;
    const float wb = rb ? 1.0f / rb->Mass() : 0.0f;
    // Infinite masses give weights of 0, and the split below would divide by zero.
    if (wa + wb <= 0) return;
    // Push apart in inverse proportion to mass; kinematic and static sides do not move.
    if (ra) _bodyDelta[static_cast<size_t>(ra->_index)] += normal * (depth * wa / (wa + wb)) * ra->PositionMask();
    // The normal points from b towards a, hence the minus sign. PositionMask scales the push per
    // axis, so an axis masked to 0 stays put.
    if (rb) _bodyDelta[static_cast<size_t>(rb->_index)] -= normal * (depth * wb / (wa + wb)) * rb->PositionMask();
    // Material values are averaged: bounciness 1 against 0 bounces with 0.5.
    ApplyImpulse(ra, rb, normal, wa, wb, 0.5f * (sa.collider->Bounciness() + sb.collider->Bounciness()),
                 0.5f * (sa.collider->Friction() + sb.collider->Friction()));
}

void PhysicsWorld::ResolveGround(uint32_t index) {
    const Slot& slot = _slots[index];
    Rigidbody* body = slot.body.Raw();
    Vector3& delta = _bodyDelta[static_cast<size_t>(body->_index)];
    // Counts the lift already given in this step: ground at 0, lowest point at -0.2 and a
    // correction of 0.05 leave a depth of 0.15.
    const float depth = settings.groundHeight - (slot.shape.LowestY() + delta.y);
    if (depth <= 0) return;
    delta += Vector3(0, depth, 0) * body->PositionMask();
    // The plane has weight 0, so the body takes the whole impulse. It adds no bounciness of its
    // own, so half the collider's value remains.
    ApplyImpulse(body, nullptr, Vec3::Up, 1.0f / body->Mass(), 0, 0.5f * slot.collider->Bounciness(),
                 0.5f * (slot.collider->Friction() + kGroundFriction));
}

void PhysicsWorld::ApplyImpulse(Rigidbody* a, Rigidbody* b, const Vector3& normal, float wa, float wb, float bounciness, float friction) {
    const Vector3 va = a ? a->_velocity : Vector3(0);
    const Vector3 vb = b ? b->_velocity : Vector3(0);
    const Vector3 relative = va - vb;
    // Negative means closing, as the normal points towards a.
    const float approach = glm::dot(relative, normal);
    // Once a pair has been answered, later iterations stop here unless another contact drives the
    // two together again, so a bounce is not added once per iteration.
    if (approach >= 0) return;  // already separating
    const float w = wa + wb;
    // Slow contacts get no bounce, which lets a resting body settle instead of hopping.
    const float restitution = -approach > settings.bounceThreshold ? bounciness : 0.0f;
    // Closing at 4 with w = 1 and restitution 0.5 gives jn = 6, which turns a normal speed of -4
    // into 2, half the closing speed.
    const float jn = -(1.0f + restitution) * approach / w;
    Vector3 impulse = normal * jn;
    // Coulomb friction against the sliding that is left, at most stopping it.
    const Vector3 after = relative + impulse * w;
    const Vector3 tangent = after - glm::dot(after, normal) * normal;
    const float slide = glm::length(tangent);
    // With w = 1, friction 0.5 and jn = 2 the limit is 1, so a slide of 3 drops to 2 while a slide
    // of 0.5 stops. The small minimum keeps the division away from zero.
    if (slide > 1e-6f && friction > 0) impulse -= tangent / slide * std::min(slide / w, friction * jn);
    // Applied at once, so the next contact in the same pass works from the new velocity.
    if (a) a->_velocity = (va + impulse * wa) * a->PositionMask();
    if (b) b->_velocity = (vb - impulse * wb) * b->PositionMask();
}

// ---------------------------------------------------------------------------------------
// Triggers

void PhysicsWorld::UpdateTriggers() {
    _currentOverlaps.clear();
    for (const Pair& pair : _triggerPairs) {
        const Slot& a = _slots[pair.a];
        const Slot& b = _slots[pair.b];
        // The broadphase compared boxes only; this tests the actual shapes.
        if (PhysicsDetail::Overlaps(a.shape, b.shape))
            _currentOverlaps.push_back({PairKey(*a.collider, *b.collider), a.collider, b.collider});
    }
    auto byKey = [](const Overlap& x, const Overlap& y) { return x.key < y.key; };
    // Both lists must be sorted by key for the passes below. _overlaps already is, being the
    // sorted list of an earlier step from which entries have only been erased.
    std::sort(_currentOverlaps.begin(), _currentOverlaps.end(), byKey);

    // Exits first (an object leaves one volume before it enters the next), then enters.
    size_t i = 0, j = 0;
    // Walks both lists side by side: old keys 2, 5 against new keys 5, 9 queue an exit for 2 here
    // and an enter for 9 in the second pass, while 5 stays silent.
    while (i < _overlaps.size()) {
        while (j < _currentOverlaps.size() && _currentOverlaps[j].key < _overlaps[i].key) ++j;
        if (j == _currentOverlaps.size() || _currentOverlaps[j].key != _overlaps[i].key)
            _events.push_back({_overlaps[i].a, _overlaps[i].b, _overlaps[i].key, false, false});
        ++i;
    }
    i = 0, j = 0;
    while (j < _currentOverlaps.size()) {
        while (i < _overlaps.size() && _overlaps[i].key < _currentOverlaps[j].key) ++i;
        if (i == _overlaps.size() || _overlaps[i].key != _currentOverlaps[j].key)
            _events.push_back({_currentOverlaps[j].a, _currentOverlaps[j].b, _currentOverlaps[j].key, true, false});
        ++j;
    }
    // Has to happen before delivery, since a callback that unregisters a collider edits _overlaps
    // and must find the current set there.
    _overlaps.swap(_currentOverlaps);
}

void PhysicsWorld::DeliverEvents() {
    // A nested call only leaves its events in the queue; the outer loop reaches them.
    if (_delivering) return;
    _delivering = true;
    // Runs on every way out, so even an exception from a delivery resets the queue and the flag,
    // and later steps can deliver again.
    struct Done {
        PhysicsWorld& world;
        ~Done() {
            world._events.clear();
            world._eventCursor = 0;
            world._delivering = false;
        }
    } done{*this};
    // Callbacks may add events (a disabled collider's exits); they join the end of the queue.
    while (_eventCursor < _events.size()) {
        // Copied because a callback may grow _events and move its storage. The cursor advances
        // first, so an Unregister from the callback treats this event as already sent.
        const TriggerEvent event = _events[_eventCursor++];
        if (!event.cancelled) Deliver(event);
    }
}

void PhysicsWorld::Deliver(const TriggerEvent& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    // If either collider has gone since the event was queued, neither side hears it.
    if (!a || !b) return;
    // Each side hears it on its own object and, when the rigidbody sits on another
    // object (a parent), there too.
    auto side = [&](Collider& self, Collider& other) {
        GameObject& object = self.GetGameObject();
        DeliverTo(object, event.enter, other);
        // The comparison keeps a body on the collider's own object from hearing the event twice.
        if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &object)
            DeliverTo(body->GetGameObject(), event.enter, other);
    };
    side(*a, *b);
    side(*b, *a);
}

void PhysicsWorld::DeliverTo(GameObject& object, bool enter, Collider& other) {
    // Every component hears it, enabled or not; components added meanwhile wait for the next one.
    const auto& components = object.Components();
    const size_t count = components.size();
    Runtime& runtime = Runtime::Current();
    // The second test covers components removed by a callback, which would leave the first count
    // too large.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        // An earlier callback in this loop may have destroyed this component.
        if (!c->IsAlive()) continue;
        if (enter)
            runtime.Isolate(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
        else
            runtime.Isolate(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
    }
}

// ---------------------------------------------------------------------------------------
// Queries

void PhysicsWorld::PrepareQuery() {
    // With the setting off, queries work on the poses last read.
    if (settings.autoSyncTransforms) SyncChanged();
    // Needed even then, because steps and registrations queue tree changes without applying them.
    RefreshTree();
}

bool PhysicsWorld::Accepts(const Slot& slot, int mask, QueryTriggerInteraction q) const {
    // The mask is made unsigned before the shift, so that a negative value such as ~0 is handled
    // as plain bits. A mask of ~(1 << 2) turns away layer 2 and takes the rest.
    if (!slot.collider || ((static_cast<uint32_t>(mask) >> slot.object->Layer()) & 1u) == 0) return false;
    if (!slot.trigger) return true;
    // An explicit choice in the query wins over the world's setting.
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers);
}

RaycastHit PhysicsWorld::MakeHit(const Slot& slot, const CastResult& result) const {
    RaycastHit hit;
    hit.point = result.point;
    hit.normal = result.normal;
    hit.distance = result.distance;
    hit.collider = slot.collider;
    Rigidbody* body = slot.body.Get();
    hit.rigidbody = body;
    // For a collider on a child of a body this is the body's transform, while hit.collider still
    // names the child's collider.
    hit.transform = body ? &body->GetTransform() : &slot.collider->GetTransform();
    return hit;
}

// Hits are ranked by distance, then by slot, so equal distances always resolve the same way.
template <class Cast>
bool PhysicsWorld::RunCast(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& halfSize, int mask,
                           QueryTriggerInteraction q, RaycastHit* best, std::vector<RaycastHit>* all, Cast&& cast) {
    // Serves three kinds of query: best set finds the nearest hit, all set collects every hit, and
    // with both null the first accepted hit ends the search.
    PrepareQuery();
    bool any = false;
    float bestDistance = kInfinity;
    uint32_t bestSlot = 0;
    CastResult bestResult;
    _castHits.clear();
    const bool nearestOnly = best && !all;
    // Passed as a function because the reach shrinks during the walk: after a hit at 3 in a cast
    // of 10, nothing beyond 3 can matter. The other modes keep the full distance.
    auto reach = [&] { return nearestOnly ? std::min(bestDistance, maxDistance) : maxDistance; };
    _tree.AlongPath(origin, direction, halfSize, reach, [&](uint32_t i) {
        const Slot& slot = _slots[i];
        CastResult result;
        if (!Accepts(slot, mask, q) || !cast(slot.shape, result)) return true;
        any = true;
        if (all) {
            _castHits.push_back({i, result});
            return true;
        }
        if (!best) return false;  // any hit answers the question
        // On equal distance the lower slot wins, so the result does not depend on the order in
        // which the tree is walked.
        if (result.distance < bestDistance || (result.distance == bestDistance && i < bestSlot)) {
            bestDistance = result.distance;
            bestSlot = i;
            bestResult = result;
        }
        return true;
    });
    // On a miss the caller's hit is left as it was.
    if (best && any && !all) *best = MakeHit(_slots[bestSlot], bestResult);
    if (all) {
        std::sort(_castHits.begin(), _castHits.end(), [](const CastHit& a, const CastHit& b) {
            return a.result.distance != b.result.distance ? a.result.distance < b.result.distance : a.slot < b.slot;
        });
        // Only appends, so the callers clear their vector first.
        for (const CastHit& h : _castHits) all->push_back(MakeHit(_slots[h.slot], h.result));
    }
    return any;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
                           RaycastHit* hit) {
    Vector3 d;
    if (!UnitDirection(direction, maxDistance, d)) return false;
    // The path has no thickness for a ray, hence a half size of zero.
    return RunCast(origin, d, maxDistance, Vector3(0), mask, q, hit, nullptr,
                   [&](const WorldShape& s, CastResult& r) { return PhysicsDetail::RayCast(s, origin, d, maxDistance, r); });
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
                              std::vector<RaycastHit>& out) {
    // Cleared before the direction is checked, so a refused cast leaves an empty list and not the
    // previous results.
    out.clear();
    Vector3 d;
    if (!UnitDirection(direction, maxDistance, d)) return;
    RunCast(origin, d, maxDistance, Vector3(0), mask, q, nullptr, &out,
            [&](const WorldShape& s, CastResult& r) { return PhysicsDetail::RayCast(s, origin, d, maxDistance, r); });
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                              QueryTriggerInteraction q, RaycastHit* hit) {
    Vector3 d;
    if (!UnitDirection(direction, maxDistance, d)) return false;
    // The radius becomes the half size of the path on each axis, so the tree also offers colliders
    // that the centre line misses.
    return RunCast(origin, d, maxDistance, Vector3(std::abs(radius)), mask, q, hit, nullptr,
                   [&](const WorldShape& s, CastResult& out) { return PhysicsDetail::SphereCast(s, origin, radius, d, maxDistance, out); });
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, int mask,
                                 QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 d;
    if (!UnitDirection(direction, maxDistance, d)) return;
    RunCast(origin, d, maxDistance, Vector3(std::abs(radius)), mask, q, nullptr, &out,
            [&](const WorldShape& s, CastResult& result) { return PhysicsDetail::SphereCast(s, origin, radius, d, maxDistance, result); });
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, const Quaternion& orientation,
                           float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit* hit) {
    Vector3 d;
    if (!UnitDirection(direction, maxDistance, d)) return false;
    const WorldShape box = WorldShape::Box(center, orientation, halfExtents);
    const Aabb bounds = box.Bounds();
    // The path needs the extent of the turned box, not halfExtents: a cube of half size 0.5 turned
    // 45 degrees about Y reaches about 0.707 along X and Z.
    return RunCast(center, d, maxDistance, (bounds.max - bounds.min) * 0.5f, mask, q, hit, nullptr,
                   [&](const WorldShape& s, CastResult& r) { return PhysicsDetail::BoxCast(s, box, d, maxDistance, r); });
}

void PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, const Quaternion& orientation,
                              float maxDistance, int mask, QueryTriggerInteraction q, std::vector<RaycastHit>& out) {
    // Emptied first for the same reason as in the other list casts.
    out.clear();
    Vector3 d;
    if (!UnitDirection(direction, maxDistance, d)) return;
    const WorldShape box = WorldShape::Box(center, orientation, halfExtents);
    const Aabb bounds = box.Bounds();
    RunCast(center, d, maxDistance, (bounds.max - bounds.min) * 0.5f, mask, q, nullptr, &out,
            [&](const WorldShape& s, CastResult& r) { return PhysicsDetail::BoxCast(s, box, d, maxDistance, r); });
}

// Colliders come out in slot order, as a scan of every slot would list them.
void PhysicsWorld::RunOverlap(const WorldShape& shape, int mask, QueryTriggerInteraction q, std::vector<Collider*>* out, bool* any) {
    // With out set the matches are collected; with only any set the search ends at the first
    // match.
    PrepareQuery();
    const Aabb bounds = shape.Bounds();
    _overlapSlots.clear();
    _tree.Overlapping(bounds, [&](uint32_t i) {
        const Slot& slot = _slots[i];
        // Ordered from cheap to costly: layer and trigger rules, then the slot's own box, then the
        // exact shapes.
        if (!Accepts(slot, mask, q) || !_boxes[i].Overlaps(bounds) || !PhysicsDetail::Overlaps(shape, slot.shape)) return true;
        if (any) *any = true;
        // Returning false ends the walk through the tree.
        if (!out) return false;
        _overlapSlots.push_back(i);
        return true;
    });
    if (!out) return;
    std::sort(_overlapSlots.begin(), _overlapSlots.end());
    for (uint32_t i : _overlapSlots) out->push_back(_slots[i].collider);
}

void PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int mask, QueryTriggerInteraction q, std::vector<Collider*>& out) {
    // RunOverlap appends, so old entries have to go first.
    out.clear();
    RunOverlap(WorldShape::Sphere(position, radius), mask, q, &out, nullptr);
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int mask,
                              QueryTriggerInteraction q, std::vector<Collider*>& out) {
    out.clear();
    RunOverlap(WorldShape::Box(center, orientation, halfExtents), mask, q, &out, nullptr);
}

// The shape is given in world space, and without a list neither sorting nor collecting takes
// place.
bool PhysicsWorld::CheckShape(const WorldShape& shape, int mask, QueryTriggerInteraction q) {
    bool any = false;
    RunOverlap(shape, mask, q, nullptr, &any);
    return any;
}

}  // namespace Engine
