// Scroll rects (normalised position, dragging) and layout groups placing children.
#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::Testing;
using namespace Engine::Testing::Ui;

namespace {

class ScrollAndLayoutTest : public EngineFixture {
protected:
    // A 400x400 view at the screen centre (y 760..1160) over a 1000 px tall list anchored to its top.
    void BuildList() {
        canvas = &MakeCanvas("Canvas");
        events = &MakeEventSystem();
        Image& view = MakeImage("View", canvas->GetTransform(), {0, 0}, {400, 400});
        view.GetGameObject().AddComponent<RectMask2D>();
        content = &MakeRect("Content", view.GetTransform(), {0, 0}, {0, 1000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = &view.GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollAndLayoutTest, NormalisedPositionMapsTheViewOverTheContent) {
    BuildList();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top
    const struct { float normalised, contentY; } cases[] = {{0, 600}, {0.5f, 300}, {1, 0}, {0.25f, 450}};
    for (const auto& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalised);
        EXPECT_NEAR(content->AnchoredPosition().y, c.contentY, 1e-3f) << c.normalised;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalised, 1e-5f);
    }
}

TEST_F(ScrollAndLayoutTest, DraggingMovesTheContentWithinItsBoundsAndReportsTheChange) {
    BuildList();
    Vector2 reported(-1, -1);
    scroll->OnValueChanged().AddListener([&](Vector2 p) { reported = p; });
    StepFrames(1);

    events->ProcessPointer(Press(kCentre));
    events->ProcessPointer(Hold(kCentre + Vector2(0, 20)));  // the drag begins here, past the threshold
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    events->ProcessPointer(Hold(kCentre + Vector2(0, 140)));
    EXPECT_NEAR(content->AnchoredPosition().y, 120, 1e-3f);
    StepFrames(1);
    EXPECT_NEAR(reported.y, 1 - 120.0f / 600.0f, 1e-4f);

    events->ProcessPointer(Hold(kCentre + Vector2(0, -300)));  // past the top: held at the edge
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    events->ProcessPointer(Hold(kCentre + Vector2(0, 1000)));  // past the bottom
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
    events->ProcessPointer(Release(kCentre + Vector2(0, 1000)));
}

TEST_F(ScrollAndLayoutTest, VerticalLayoutStacksChildrenFromTheTopAndSkipsIgnoredOnes) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& list = MakeRect("List", canvas.GetTransform(), {0, 0}, {300, 600});  // top edge at y 1260
    auto& layout = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({10, 10, 20, 20});
    layout.SetSpacing(5);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    RectTransform& a = MakeRect("A", list, {0, 0}, {50, 100});
    RectTransform& floating = MakeRect("Floating", list, {77, 77}, {10, 10});
    floating.GetGameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    RectTransform& b = MakeRect("B", list, {0, 0}, {50, 40});
    auto& fitter = list.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list.GetRect().height, 20 + 100 + 5 + 40 + 20, 1e-3f);
    const float top = list.GetWorldRect().YMax();
    EXPECT_NEAR(a.GetWorldRect().YMax(), top - 20, 1e-3f);
    EXPECT_NEAR(b.GetWorldRect().YMax(), top - 20 - 100 - 5, 1e-3f);
    EXPECT_NEAR(a.GetWorldRect().width, 280, 1e-3f);  // width controlled: the inner width
    EXPECT_EQ(floating.AnchoredPosition(), Vector2(77, 77));
}

TEST_F(ScrollAndLayoutTest, GridFillsRowsFromTheUpperLeftAtTheStartOfTheFrame) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& grid = MakeRect("Grid", canvas.GetTransform(), {0, 0}, {220, 400});  // x 430..650, top y 1160
    auto& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({20, 10});
    layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(2);
    RectTransform* cells[3];
    for (int i = 0; i < 3; ++i) cells[i] = &MakeRect("Cell", grid);
    StepFrames(1);
    const struct { float xMin, yMax; } expected[] = {{430, 1160}, {550, 1160}, {430, 1100}};
    for (int i = 0; i < 3; ++i) {
        const Rect r = cells[i]->GetWorldRect();
        EXPECT_NEAR(r.XMin(), expected[i].xMin, 1e-3f) << i;
        EXPECT_NEAR(r.YMax(), expected[i].yMax, 1e-3f) << i;
        EXPECT_NEAR(r.width, 100, 1e-3f) << i;
    }
}

}  // namespace
