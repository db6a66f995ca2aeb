// Camera maths against the screen: centre, edges, round trips, rays, Camera::Main.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Compares the camera's conversions between world, viewport, screen and ray with each other and
// with values worked out by hand, then checks how Camera::Main() chooses. Expected pixels assume
// the fixture's screen of 1080 by 1920, whose centre is (540, 960), with y growing upwards. The
// third component of a screen point is the distance in front of the camera in world units.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    Engine::Testing::ExpectNear(actual, expected, tolerance);
}

class CameraProjectionTest : public EngineFixture {
protected:
    // The tag defaults to the main camera's, so a camera competes for Camera::Main() unless the
    // test passes another one.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, const char* tag = Camera::kMainCameraTag) {
        GameObject& object = GameObject::Create("Cam");
        object.SetTag(tag);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraProjectionTest, PointStraightAheadLandsAtTheScreenCentre) {
    Camera& camera = MakeCamera({1, 2, 3}, {20, 35, 0});
    const Vector3 ahead = camera.GetTransform().Position() + camera.GetTransform().Forward() * 7.0f;
    ExpectNear(camera.WorldToScreenPoint(ahead), {540, 960, 7});
    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7});

    const Ray ray = camera.ScreenPointToRay(Vector2(540, 960));
    ExpectNear(ray.direction, camera.GetTransform().Forward(), 1e-5f);
    // Rays start on the near plane and not at the camera's own position.
    ExpectNear(ray.origin, camera.GetTransform().Position() + camera.GetTransform().Forward() * camera.nearClipPlane);
}

TEST_F(CameraProjectionTest, ScreenPointsRoundTripThroughTheWorld) {
    struct Case {
        bool orthographic;
        Vector3 screen;
    };
    const Case cases[] = {
        {false, {0, 0, 5}}, {false, {1080, 1920, 12}}, {false, {200, 1500, 0.5f}}, {true, {0, 0, 5}}, {true, {810, 300, 2}}};
    Camera& camera = MakeCamera({-4, 1, 9}, {-15, 200, 10});
    for (const Case& c : cases) {
        camera.orthographic = c.orthographic;
        const Vector3 world = camera.ScreenToWorldPoint(c.screen);
        // This tolerance is in pixels, and projecting magnifies small rounding errors in the world
        // point.
        ExpectNear(camera.WorldToScreenPoint(world), c.screen, 2e-2f);
        // The ray through the point passes through the world point.
        const Ray ray = camera.ScreenPointToRay(c.screen);
        // Finds the point on the ray nearest to the world point; only if the ray passes through it
        // do the two coincide.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 1e-3f);
    }
}

TEST_F(CameraProjectionTest, FieldOfViewIsVerticalAndScreenSizeFollowsTheCanvas) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90;  // at distance d the top edge is d above the axis
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 4}).y, 1920, 1e-2f);
    // The aspect ratio narrows the view: at depth 4 the right edge is at 4 * 1080 / 1920 = 2.25.
    EXPECT_NEAR(camera.WorldToScreenPoint({4 * 1080.0f / 1920.0f, 0, 4}).x, 1080, 1e-2f);

    Screen::SetSize(800, 600);
    // The existing camera must pick up the new size by itself, so the centre moves to (400, 300).
    ExpectNear(camera.WorldToScreenPoint({0, 0, 3}), {400, 300, 3});
    EXPECT_NEAR(camera.Aspect(), 800.0f / 600.0f, 1e-6f);
}

TEST_F(CameraProjectionTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Created first, so a search that ignored the tag would return this one.
    MakeCamera({}, {}, "Untagged");
    Camera& first = MakeCamera({}, {});
    Camera& second = MakeCamera({}, {});
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);

    Destroy(first.GetGameObject());
    // Destroying gets one frame to take effect. The second camera is still on an inactive object,
    // so none is left.
    StepFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraProjectionTest, ViewAndProjectionPutTheCentrePointAtTheClipCentre) {
    Camera& camera = MakeCamera({3, 0, 0}, {0, 90, 0});  // looking along +x
    // The point lies ten units straight ahead of the camera at x = 3.
    const Vector4 clip = camera.ViewProjectionMatrix() * Vector4(13, 0, 0, 1);
    EXPECT_GT(clip.w, 0);
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
    // Depth after the divide runs from -1 to 1, so a visible point must fall strictly between.
    const float ndcZ = clip.z / clip.w;
    EXPECT_GT(ndcZ, -1);
    EXPECT_LT(ndcZ, 1);
}

}  // namespace
