// Rect transform placement: world rectangles from anchors, pivots and canvas scale, and
// local positions written from outside surviving a change of the parent rectangle.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UiScreen.h"
#include "support/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::Testing;
using namespace Engine::Testing::Ui;

namespace {

class RectTransformTest : public EngineFixture {};

void ExpectRect(const Rect& actual, float xMin, float xMax, float yMin, float yMax, const std::string& label) {
    EXPECT_NEAR(actual.XMin(), xMin, 1e-3f) << label;
    EXPECT_NEAR(actual.XMax(), xMax, 1e-3f) << label;
    EXPECT_NEAR(actual.YMin(), yMin, 1e-3f) << label;
    EXPECT_NEAR(actual.YMax(), yMax, 1e-3f) << label;
}

struct PlacementCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    float xMin, xMax, yMin, yMax;  // on the 1080x1920 screen
};

TEST_F(RectTransformTest, WorldRectangleFollowsAnchorsAndPivotOnAFullScreenCanvas) {
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 440, 640, 910, 1010},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 25}, {200, 100}, 400, 600, 935, 1035},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 10, 110, 20, 70},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-30, -40}, {100, 50}, 950, 1050, 1830, 1880},
        {"top-right corner, centre pivot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1030, 1130, 1895, 1945},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, 50, 1030, 100, 1820},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, 0, 1080, 1760, 1910},
        {"left column, half height", {0, 0.25f}, {0, 0.75f}, {0, 0.5f}, {15, 0}, {80, 0}, 15, 95, 480, 1440},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    for (const PlacementCase& c : cases) {
        RectTransform& rect = MakeRect(c.label, canvas.GetTransform());
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        ExpectRect(rect.GetWorldRect(), c.xMin, c.xMax, c.yMin, c.yMax, c.label);
    }
}

TEST_F(RectTransformTest, NestedRectanglesAndCanvasScaleCompose) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), {10, 20}, {100, 50});
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    RectTransform& badge = MakeRect("Badge", panel, {5, 0}, {20, 10});
    badge.SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.SetPivot({0, 0.5f});
    ExpectRect(badge.GetWorldRect(), 115, 135, 40, 50, "badge at 1x");

    // Twice the reference resolution: everything doubles, the centre stays the centre.
    UiScreen::SetSizeOverride({2160, 3840});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    ExpectRect(badge.GetWorldRect(), 230, 270, 80, 100, "badge at 2x");
    RectTransform& centred = MakeRect("Centred", canvas.GetTransform(), {0, 0}, {200, 100});
    ExpectRect(centred.GetWorldRect(), 880, 1280, 1820, 2020, "centred at 2x");
}

TEST_F(RectTransformTest, CameraAndUiWorkOnOneScreen) {
    // A point the camera projects to the screen centre is the centre of the canvas too, at
    // whatever size the screen is set to, through either module.
    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag(Camera::kMainCameraTag);
    const Camera& camera = view.AddComponent<Camera>();
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& marker = MakeRect("Marker", canvas.GetTransform(), {0, 0}, {10, 10});
    for (Vector2 size : {Vector2(540, 960), Vector2(1440, 2560)}) {
        UiScreen::SetSizeOverride(size);
        const Vector3 projected = camera.WorldToScreenPoint({0, 0, 10});
        const Rect placed = marker.GetWorldRect();
        EXPECT_NEAR(projected.x, placed.Center().x, 1e-3f) << size.x;
        EXPECT_NEAR(projected.y, placed.Center().y, 1e-3f) << size.x;
        EXPECT_EQ(Screen::Width(), static_cast<int>(size.x));
    }
    UiScreen::ClearSizeOverride();
    EXPECT_EQ(Screen::Width(), Screen::kHeadlessWidth);
    EXPECT_EQ(Screen::Height(), Screen::kHeadlessHeight);
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        Vector2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match, scale;
    };
    const Case cases[] = {
        {{1080, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {{540, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {{540, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {{540, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.70710678f},
        {{2160, 960}, CanvasScaler::ScreenMatchMode::Expand, 0, 0.5f},
        {{2160, 960}, CanvasScaler::ScreenMatchMode::Shrink, 0, 2},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        UiScreen::SetSizeOverride(c.screen);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas always covers the screen exactly.
        ExpectRect(canvas.GetRectTransform()->GetWorldRect(), 0, c.screen.x, 0, c.screen.y, "canvas");
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithAnchorsKeepTheOtherEdges) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect("Stretched", canvas.GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetOffsetMin({20, 30});
    rect.SetOffsetMax({-40, -50});
    ExpectRect(rect.GetWorldRect(), 20, 1040, 30, 1870, "offsets");
    EXPECT_EQ(rect.OffsetMin(), Vector2(20, 30));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-40, -50));

    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rect.GetRect().width, 500, 1e-3f);
    EXPECT_NEAR(rect.GetWorldRect().Center().x, 530, 1e-3f);  // around the same centre
}

TEST_F(RectTransformTest, LocalPositionWrittenFromOutsideStaysAnchoredWhenTheParentResizes) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), {0, 0}, {400, 400});
    RectTransform& corner = MakeRect("Corner", panel, {0, 0}, {20, 20});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    ExpectRect(corner.GetWorldRect(), 720, 740, 1140, 1160, "at the corner");

    // A tween moves it 10 px left through the Transform, as movement code does.
    const Vector3 local = corner.LocalPosition();
    corner.SetLocalPosition(local + Vector3(-10, 0, 0));
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-10, 0));

    panel.SetSizeDelta({600, 400});
    ExpectRect(corner.GetWorldRect(), 810, 830, 1140, 1160, "still 10 px from the moved corner");
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-10, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldRectangleUnlessAskedNotTo) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& left = MakeRect("Left", canvas.GetTransform(), {-300, 0}, {200, 200});
    RectTransform& right = MakeRect("Right", canvas.GetTransform(), {300, 0}, {200, 200});
    RectTransform& item = MakeRect("Item", left, {10, 10}, {50, 50});
    const Rect before = item.GetWorldRect();

    item.SetParent(&right, true);
    ExpectRect(item.GetWorldRect(), before.XMin(), before.XMax(), before.YMin(), before.YMax(), "world kept");
    item.SetParent(&left, false);
    EXPECT_EQ(item.AnchoredPosition(), Vector2(-590, 10));  // the local placement travels with it
}

}  // namespace
