// Queries over many colliders: only the colliders that changed are read again, and the
// query tree answers exactly as a check of every collider would, through moves, re-parenting,
// destruction and new colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

// Checks that physics queries stay both cheap and correct when the scene holds many colliders. The
// first test watches the world's counter of transform reads and expects it to grow only by the
// number of colliders that moved. The second keeps changing a random scene and compares each query
// with Reference, which tests the colliders one by one through the PhysicsDetail shape functions.
// Reference shares the test's collider list, so arrivals and losses reach both sides of the
// comparison.
class ManyCollidersTest : public PhysicsFixture {
protected:
    // A running total, so the tests remember a value and compare differences.
    static uint64_t Reads() { return Physics::World().TransformSyncCount(); }
};

// Sets up 40 * 50 = 2000 boxes, 3 apart, plus 5 balls under one parent. The first raycast and step
// absorb the initial reads of all 2005; only after them is the counter a useful baseline.
TEST_F(ManyCollidersTest, AQueryAfterOneOfTwoThousandCollidersMovedReadsOneTransform) {
    std::vector<GameObject*> grid;
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 50; ++col) grid.push_back(&Box("cell", Vector3(col * 3.0f, 0, row * 3.0f)));
    GameObject& rack = GameObject::Create("rack");
    rack.GetTransform().SetPosition(Vector3(0, 20, 0));
    // The balls keep their world positions when parented, at x = 0, 2, 4, 6 and 8 and y = 20,
    // which the overlap check further down relies on.
    for (int i = 0; i < 5; ++i) Ball("held", Vector3(i * 2.0f, 20, 0)).GetTransform().SetParent(&rack.GetTransform());
    ASSERT_EQ(Physics::World().ColliderCount(), 2005u);
    EXPECT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vec3::Right));
    StepFrames(1);

    uint64_t reads = Reads();
    EXPECT_TRUE(Physics::Raycast(Vector3(-5, 0, 30), Vec3::Right));
    EXPECT_EQ(Reads(), reads) << "nothing moved, nothing is read";

    // Moved (several times) since the last query: read once, and found where it is now.
    GameObject& moved = *grid[1234];
    // The new place is far outside the grid, whose last cell is at x = 147, z = 117, so a ray
    // straight down can meet nothing else. Three moves before a query must still cost one read.
    for (float y : {3.0f, 6.0f, 9.0f}) moved.GetTransform().SetPosition(Vector3(300, y, 300));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(300, 20, 300), Vec3::Down, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &moved);
    // The unit box at y = 9 has its top at 9.5, so the last of the three positions is the one that
    // counts.
    EXPECT_NEAR(hit.distance, 20 - 9.5f, 1e-4f);
    EXPECT_EQ(Reads(), reads + 1);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(300, 9, 300), 0.2f).size() == 1);
    // The raycast already refreshed the moved collider, so a second query adds no read.
    EXPECT_EQ(Reads(), reads + 1);

    // A moved parent moves its colliders: those five are read, nothing else.
    reads = Reads();
    rack.GetTransform().SetPosition(Vector3(0, 40, 0));
    // Moving the rack from y = 20 to 40 carries the balls to y = 40. The half extents of 6 around
    // x = 4 span -2 to 10 and take in all five.
    EXPECT_EQ(Physics::OverlapBox(Vector3(4, 40, 0), Vector3(6, 1, 1)).size(), 5u);
    EXPECT_EQ(Reads(), reads + 5);

    // A physics step reads only what moved too.
    reads = Reads();
    StepFrames(1);
    EXPECT_EQ(Reads(), reads);
    // A change of scale counts as a transform change just as a move does, and here the step picks
    // it up without a query.
    moved.GetTransform().SetLocalScale(Vector3(4));
    StepFrames(1);
    EXPECT_EQ(Reads(), reads + 1);

    // What is not a transform still counts: a trigger flag, a size, a layer.
    auto& collider = *moved.GetComponent<BoxCollider>();
    // No step runs between these changes and the queries, so each must be visible to the very next
    // one.
    collider.SetIsTrigger(true);
    EXPECT_FALSE(Physics::Raycast(Vector3(300, 20, 300), Vec3::Down, 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    collider.SetIsTrigger(false);
    collider.SetSize(Vector3(0.1f));
    ASSERT_TRUE(Physics::Raycast(Vector3(300, 20, 300), Vec3::Down, hit));
    // Size 0.1 times the scale of 4 set above is 0.4, so the top is 0.2 above y = 9.
    EXPECT_NEAR(hit.distance, 20 - 9 - 0.2f, 1e-4f);
    moved.SetLayer(8);
    EXPECT_FALSE(Physics::Raycast(Vector3(300, 20, 300), Vec3::Down, 100, ~(1 << 8)));
}

// A scene of mixed colliders that keeps changing, each query checked against a test of every
// collider one by one.
class Reference {
public:
    // Keeps a reference to the caller's vector, not a copy: colliders appended later are included,
    // and the vector must outlive this object.
    explicit Reference(std::vector<Ref<Collider>>& colliders) : _colliders(colliders) {}

    // Runs `cast(shape, result)` on each accepted collider and returns the hits nearest first.
    // Equal distances are ordered by pointer, which says nothing about the scene, so callers
    // should compare the front distance and not the front collider.
    template <class F>
    std::vector<std::pair<float, Collider*>> Cast(int mask, QueryTriggerInteraction q, F&& cast) const {
        std::vector<std::pair<float, Collider*>> hits;
        for (const Ref<Collider>& ref : _colliders) {
            Collider* c = ref.Get();
            if (!Accepts(c, mask, q)) continue;
            PhysicsDetail::WorldShape shape;
            // The shape is taken from the collider itself, so the answer does not depend on the
            // query tree being checked.
            c->CurrentShape(shape);
            PhysicsDetail::CastResult result;
            if (cast(shape, result)) hits.emplace_back(result.distance, c);
        }
        std::sort(hits.begin(), hits.end());
        return hits;
    }

    // Returns a set because overlap results have no distance to order them by.
    std::set<Collider*> Overlap(const PhysicsDetail::WorldShape& query, int mask, QueryTriggerInteraction q) const {
        std::set<Collider*> found;
        for (const Ref<Collider>& ref : _colliders) {
            Collider* c = ref.Get();
            if (!Accepts(c, mask, q)) continue;
            PhysicsDetail::WorldShape shape;
            c->CurrentShape(shape);
            if (PhysicsDetail::Overlaps(query, shape)) found.insert(c);
        }
        return found;
    }

private:
    // Mirrors the filter of the real queries. The null test comes first because destroyed
    // colliders stay in the list as empty refs. A layer passes when its bit is set: layer 8 passes
    // 1 << 8 and fails ~(1 << 8).
    static bool Accepts(Collider* c, int mask, QueryTriggerInteraction q) {
        if (!c || !c->IsActiveAndEnabled() || ((mask >> c->GetGameObject().Layer()) & 1) == 0) return false;
        // UseGlobal is treated as hitting triggers, which agrees with the real queries only while
        // the global setting allows that.
        return !c->IsTrigger() || q != QueryTriggerInteraction::Ignore;
    }
    std::vector<Ref<Collider>>& _colliders;
};

// Both overloads drop order and duplicates, so results can be compared by content alone.
std::set<Collider*> Set(const std::vector<Collider*>& found) { return {found.begin(), found.end()}; }

std::set<Collider*> Set(const std::vector<RaycastHit>& hits) {
    std::set<Collider*> out;
    for (const RaycastHit& h : hits) out.insert(h.collider.Get());
    return out;
}

TEST_F(ManyCollidersTest, QueriesAgreeWithACheckOfEveryColliderAsTheSceneChanges) {
    // A fixed seed makes a failing round repeatable with the same standard library. Adding or
    // removing any random draw shifts all later ones and so changes the scenes.
    std::mt19937 rng(20240611);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto anyVector = [&](float extent) { return Vector3(uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent)); };
    auto direction = [&] {
        Vector3 d = anyVector(1);
        if (rng() % 4 == 0) d = Vector3(0, 0, 1);  // axis-aligned rays meet faces head on
        // A vector close to zero cannot be normalized reliably, so it is replaced by Forward.
        return glm::length(d) < 1e-3f ? Vec3::Forward : d;
    };

    // Held as refs because rounds destroy objects at random; an entry is looked up with Get() and
    // skipped when null.
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<GameObject>> holders;  // parents that carry colliders
    // Adds one random box or ball and records its collider. About one in eight is a trigger and
    // one in five is on layer 8, so that the masks and trigger modes used below have something to
    // sort out.
    auto make = [&](Transform* parent) {
        const Vector3 position = anyVector(40);
        GameObject& go = rng() % 2 ? Box("box", position, Vector3(uniform(0.2f, 4), uniform(0.2f, 4), uniform(0.2f, 4)), rng() % 8 == 0)
                                   : Ball("ball", position, uniform(0.1f, 2.5f), rng() % 8 == 0);
        go.GetTransform().SetEulerAngles(anyVector(180));
        if (rng() % 5 == 0) go.SetLayer(8);
        // Keeps the world pose, so the position drawn above holds with or without a parent.
        if (parent) go.GetTransform().SetParent(parent, true);
        colliders.emplace_back(go.GetComponent<Collider>());
    };
    // Six holders with ten colliders each and 200 loose ones make 260 at the start. Each round
    // appends four more, and entries are not removed when their object is destroyed.
    for (int h = 0; h < 6; ++h) {
        GameObject& holder = GameObject::Create("holder");
        holder.GetTransform().SetPosition(anyVector(30));
        holders.emplace_back(holder);
        for (int i = 0; i < 10; ++i) make(&holder.GetTransform());
    }
    for (int i = 0; i < 200; ++i) make(nullptr);
    Reference reference(colliders);

    const int masks[] = {Physics::AllLayers, 1 << 8, ~(1 << 8)};
    const QueryTriggerInteraction triggers[] = {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore};
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // Change the scene: drift, teleports, re-parenting, a moved holder, losses and arrivals.
        for (int k = 0; k < 30; ++k) {
            Collider* c = colliders[rng() % colliders.size()].Get();
            if (!c) continue;
            Transform& t = c->GetTransform();
            // Every third change is a jump across the scene, the others shift by at most 0.4 per
            // axis, so both large and tiny moves are covered.
            if (k % 3 == 0)
                t.SetPosition(anyVector(40));
            else
                t.SetPosition(t.Position() + anyVector(0.4f));
            // Applies to k = 0, 7, 14, 21 and 28: the odd ones are detached, the even ones go
            // under a random holder, in both cases staying where they are in the world.
            if (k % 7 == 0) t.SetParent(k % 2 ? nullptr : &holders[rng() % holders.size()]->GetTransform(), true);
        }
        // Turning or shifting a holder moves its children without any call on them, which the
        // world has to notice by itself.
        holders[rng() % holders.size()]->GetTransform().Rotate(Vector3(0, 25, 0));
        holders[rng() % holders.size()]->GetTransform().Translate(anyVector(2));
        for (int k = 0; k < 4; ++k)
            if (Collider* c = colliders[rng() % colliders.size()].Get()) Destroy(c->GetGameObject());
        if (Collider* c = colliders[rng() % colliders.size()].Get()) c->SetEnabled(!c->Enabled());
        for (int k = 0; k < 4; ++k) make(rng() % 3 ? nullptr : &holders[rng() % holders.size()]->GetTransform());
        StepFrames(1);

        for (int query = 0; query < 12; ++query) {
            const int mask = masks[rng() % 3];
            const QueryTriggerInteraction q = triggers[rng() % 2];
            const Vector3 origin = anyVector(45);
            const Vector3 d = glm::normalize(direction());
            const float reach = rng() % 3 ? uniform(5, 80) : Physics::Infinity;
            const float radius = uniform(0.05f, 2);
            const Vector3 half(uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2));
            const Quaternion turn = EulerToQuaternion(anyVector(180));

            auto ray = reference.Cast(mask, q, [&](auto& s, auto& r) { return PhysicsDetail::RayCast(s, origin, d, reach, r); });
            RaycastHit hit;
            // An assertion, since `hit` would hold no fresh result to compare if the two sides
            // disagreed.
            ASSERT_EQ(Physics::Raycast(origin, d, hit, reach, mask, q), !ray.empty());
            if (!ray.empty()) {
                EXPECT_NEAR(hit.distance, ray.front().first, 1e-4f);
            }
            EXPECT_EQ(Set(Physics::RaycastAll(origin, d, reach, mask, q)).size(), ray.size());

            auto sphere =
                reference.Cast(mask, q, [&](auto& s, auto& r) { return PhysicsDetail::SphereCast(s, origin, radius, d, reach, r); });
            ASSERT_EQ(Physics::SphereCast(origin, radius, d, hit, reach, mask, q), !sphere.empty());
            if (!sphere.empty()) {
                EXPECT_NEAR(hit.distance, sphere.front().first, 1e-4f);
            }
            const std::vector<RaycastHit> sphereAll = Physics::SphereCastAll(origin, radius, d, reach, mask, q);
            // Compares the raw count, so a collider reported twice fails here, where a set would
            // hide it.
            EXPECT_EQ(sphereAll.size(), sphere.size());
            EXPECT_TRUE(std::is_sorted(sphereAll.begin(), sphereAll.end(), [](auto& a, auto& b) { return a.distance < b.distance; }));

            const auto box = PhysicsDetail::WorldShape::Box(origin, turn, half);
            auto boxes = reference.Cast(mask, q, [&](auto& s, auto& r) { return PhysicsDetail::BoxCast(s, box, d, reach, r); });
            const std::vector<RaycastHit> boxAll = Physics::BoxCastAll(origin, half, d, turn, reach, mask, q);
            std::set<Collider*> expectedBoxes;
            for (auto& [distance, c] : boxes) expectedBoxes.insert(c);
            // Compares which colliders were hit, not their order or distances.
            EXPECT_EQ(Set(boxAll), expectedBoxes);

            // The overlap volumes are larger than the cast ones, up to radius 12, to catch several
            // colliders at a time.
            const float big = uniform(1, 12);
            EXPECT_EQ(Set(Physics::OverlapSphere(origin, big, mask, q)),
                      reference.Overlap(PhysicsDetail::WorldShape::Sphere(origin, big), mask, q));
            EXPECT_EQ(Set(Physics::OverlapBox(origin, half * 4.0f, turn, mask, q)),
                      reference.Overlap(PhysicsDetail::WorldShape::Box(origin, turn, half * 4.0f), mask, q));
        }
    }
}

}  // namespace
