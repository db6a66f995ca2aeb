// Scene queries: rays, sphere and box casts, overlaps, masks and triggers; layer names.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

// Checks scene queries against small static scenes whose distances can be worked out by hand.
// Objects are placed with Box and Ball, then queried directly; no frame is stepped, so queries
// have to see new and moved colliders at once. Results are compared by object name, distance and
// order. The layer name test at the end stands apart: it uses no fixture and restores the shared
// name table itself.
class QueryTest : public PhysicsFixture {};

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->GetGameObject().Name());
    return names;
}

TEST_F(QueryTest, RaycastHitsTheNearestWithinReach) {
    Box("Far", Vector3(0, 0, 10));
    GameObject& near = Box("Near", Vector3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vec3::Forward * 3.0f, hit));  // length of the direction does not matter
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Near");
    // The near box is centred at z = 5 with half size 0.5, so its front face is at 4.5. The reach
    // limits of 4.4 and 4.6 below sit on either side of it.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vec3::Back);
    EXPECT_EQ(hit.transform.Get(), &near.GetTransform());
    // No Body was added, so the hit has a collider and a transform but no rigidbody.
    EXPECT_FALSE(hit.rigidbody);

    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vec3::Forward, 4.4f));
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vec3::Forward, 4.6f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vec3::Back));
    // A zero direction yields no hit rather than an error.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0)));
    // From inside a collider that collider is not hit.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vec3::Forward, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Far");

    near.SetLayer(8);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vec3::Forward, hit, Physics::Infinity, ~(1 << 8)));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Far");
    near.SetLayer(2);  // "Ignore Raycast" is outside the default mask
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0), Vec3::Forward)), (std::vector<std::string>{"Far"}));
}

// A call that names no trigger mode follows the global setting, while Ignore and Collide given in
// the call override it either way.
TEST_F(QueryTest, TriggersAreHitUnlessIgnored) {
    Box("Zone", Vector3(0, 0, 5), Vector3(1), true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vec3::Forward));
    EXPECT_FALSE(
        Physics::Raycast(Vector3(0), Vec3::Forward, Physics::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vec3::Forward));
    EXPECT_TRUE(
        Physics::Raycast(Vector3(0), Vec3::Forward, Physics::Infinity, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
}

TEST_F(QueryTest, BoxCastAllReturnsHitsNearestFirstWithinTheMask) {
    // Created out of order so that the result must be sorted. At x = 0.6 the boxes start at x =
    // 0.1: a ray along the axis would miss them, but the cast box, reaching 0.5 sideways, does
    // not.
    for (float z : {12.0f, 4.0f, 8.0f}) Box("Ore" + std::to_string(static_cast<int>(z)), Vector3(0.6f, 0, z)).SetLayer(8);
    Box("Slot", Vector3(0, 0, 6)).SetLayer(9);
    Box("Beside", Vector3(3, 0, 6)).SetLayer(8);
    const int ores = 1 << 8;

    const std::vector<RaycastHit> hits = Physics::BoxCastAll(Vector3(0), Vector3(0.5f), Vec3::Forward, IdentityRotation(), 100, ores);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Ore4", "Ore8", "Ore12"}));
    ASSERT_EQ(hits.size(), 3u);
    // Centre at 4, less half of the target and half of the cast box: 4 - 0.5 - 0.5 = 3. The cast
    // with reach 2.9 below therefore finds nothing.
    EXPECT_NEAR(hits[0].distance, 3.0f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 7.0f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5f);

    RaycastHit nearest;
    ASSERT_TRUE(Physics::BoxCast(Vector3(0), Vector3(0.5f), Vec3::Forward, nearest, IdentityRotation(), 100, 1 << 9));
    EXPECT_EQ(nearest.collider->GetGameObject().Name(), "Slot");
    EXPECT_TRUE(Physics::BoxCastAll(Vector3(0), Vector3(0.5f), Vec3::Forward, IdentityRotation(), 2.9f, ores).empty());
    // A box turned 45 degrees reaches further sideways: now it clips "Beside" (x from 2.5).
    const Quaternion turned = EulerToQuaternion(Vector3(0, 45, 0));
    // Straight, the box covers x = 1.4 to 2.4 and slips between the ores, which end at 1.1, and
    // "Beside". Turned, its half width is 0.707, so it covers about 1.19 to 2.61 and touches only
    // "Beside".
    EXPECT_TRUE(Physics::BoxCastAll(Vector3(1.9f, 0, 0), Vector3(0.5f), Vec3::Forward, IdentityRotation(), 100, ores).empty());
    EXPECT_EQ(Names(Physics::BoxCastAll(Vector3(1.9f, 0, 0), Vector3(0.5f), Vec3::Forward, turned, 100, ores)),
              (std::vector<std::string>{"Beside"}));
}

TEST_F(QueryTest, CollidersFollowRotationAndScale) {
    GameObject& box = Box("Turned", Vector3(0, 0, 10));
    box.GetTransform().SetLocalScale(Vector3(2));
    box.GetTransform().SetEulerAngles(Vector3(0, 45, 0));
    GameObject& tall = Ball("Tall", Vector3(0, 0, 20));
    tall.GetTransform().SetLocalScale(Vector3(1, 3, 1));  // radius 0.5 grows by the largest axis
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);  // the front edge of the turned box
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 15), Vec3::Forward, hit));
    // The largest scale is 3, so the radius is 0.5 * 3 = 1.5 and the surface starts at z = 18.5,
    // 3.5 from the origin of this ray.
    EXPECT_NEAR(hit.distance, 5 - 1.5f, 1e-4f);
    box.GetTransform().SetPosition(Vector3(0, 0, 30));  // queries see moves made since the last step
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vec3::Forward, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Tall");
}

// The distance of a sphere cast is how far the centre travels, while the point is where the
// surfaces touch. Head on, that is 10 - 0.5 - 0.5 = 9 with contact at z = 9.5.
TEST_F(QueryTest, SphereCastTouchesFacesAndEdges) {
    Box("Target", Vector3(0, 0, 10));
    Ball("Orb", Vector3(0, 5, 10), 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vec3::Forward, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    // Passing 0.4 beside the edge: the sphere meets the edge 0.3 before the face plane.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.9f, 0, 0), 0.5f, Vec3::Forward, hit));
    // The centre passes 0.4 beside the edge at x = 0.5, so contact comes sqrt(0.5² - 0.4²) = 0.3
    // before the face: 9.5 - 0.3 = 9.2. At x = 1.01 the gap is 0.51, more than the radius, and the
    // sphere misses.
    EXPECT_NEAR(hit.distance, 9.2f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast(Vector3(1.01f, 0, 0), 0.5f, Vec3::Forward, hit));
    ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(0, 5, 0), Vec3::Forward), 0.5f, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    // From y = 2.5 the box top is 2.0 away, within 2.2, and the orb's centre 2.5 away, within 2.2
    // + 1.
    EXPECT_EQ(Physics::SphereCastAll(Vector3(0, 2.5f, 0), 2.2f, Vec3::Forward).size(), 2u);
}

TEST_F(QueryTest, OverlapsUseTheTrueShape) {
    GameObject& diamond = Box("Diamond", Vector3(0));
    diamond.GetTransform().SetEulerAngles(Vector3(0, 0, 45));  // corners reach x = 0.707
    Ball("Ball", Vector3(3, 0, 0));
    Box("Other", Vector3(0, 3, 0)).SetLayer(8);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->GetGameObject().Name());
        return out;
    };
    // The sphere reaches in to x = 0.65: short of an unturned box, which ends at 0.5, but past the
    // corner at 0.707.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.1f, 0, 0), 0.45f)), (std::vector<std::string>{"Diamond"}));
    // The point lies 1.2 / sqrt(2) = 0.85 from the centre along the face normal, and the face is
    // at 0.5, so a radius of 0.1 leaves a gap.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.6f, 0.6f, 0), 0.1f).empty());  // inside its bounds, outside the shape
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(1.5f, 0, 0), 1.2f)), (std::vector<std::string>{"Diamond", "Ball"}));
    // Covers y = 0.65 to 3.35, which takes in the diamond's top corner but passes above "Ball",
    // whose top is at 0.5.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 2, 0), Vector3(4, 1.35f, 1))), (std::vector<std::string>{"Diamond", "Other"}));
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(0, 2, 0), Vector3(4, 1.35f, 1), IdentityRotation(), 1 << 8)),
              (std::vector<std::string>{"Other"}));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(3, 0.4f, 0), 0.2f));
    EXPECT_FALSE(Physics::CheckBox(Vector3(3, 2, 0), Vector3(0.4f)));
}

// Unknown names map to -1, and unnamed or out-of-range layers to an empty string.
TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ore"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    Physics::SetLayerName(8, "Ore");
    EXPECT_EQ(LayerMask::NameToLayer("Ore"), 8);
    // A name without a layer adds no bit, so the result is 256 + 16 = 272.
    EXPECT_EQ(LayerMask::GetMask("Ore", std::string("Water"), "Missing"), (1 << 8) | (1 << 4));
    const LayerMask mask = LayerMask::GetMask("Ore");
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(4));
    // Layers run from 0 to 31, one for each bit of the mask, so 32 is rejected.
    EXPECT_THROW(LayerMask::SetLayerName(32, "Nope"), std::out_of_range);
    // Names are shared state that outlives the test, so "Ore" has to be removed again or later
    // lookups would find it.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Ore"), -1);
}

}  // namespace
