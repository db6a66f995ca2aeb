// EventSystem::RaycastAll: which targets are under a point, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EnhancedTouch.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::Testing;
using namespace Engine::Testing::Ui;

namespace {

class RaycastTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        events = &MakeEventSystem();
    }

    std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events->RaycastAll(point)) names.push_back(hit.gameObject->Name());
        return names;
    }

    EventSystem* events = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, PointOverAButtonReportsItsGraphicsFrontFirst) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Button", canvas.GetTransform(), {0, 0}, {200, 100});
    MakeRect("Label", button.GetTransform(), {0, 0}, {180, 80}).GetGameObject().AddComponent<Text>("Play");

    const std::vector<RaycastResult> hits = events->RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Label");  // drawn after its parent
    EXPECT_EQ(hits[1].gameObject.Raw(), &button.GetGameObject());
    EXPECT_EQ(hits[1].canvas.Raw(), &canvas);
    EXPECT_GT(hits[0].depth, hits[1].depth);

    EXPECT_EQ(NamesAt({630, 1000}), Names{"Button"});  // inside the button, outside the label
    EXPECT_EQ(NamesAt({650, 960}), Names{});           // the button spans x 440..640
    EXPECT_EQ(NamesAt({540, 1015}), Names{});          // and y 910..1010
}

TEST_F(RaycastTest, LaterSiblingsAndDeeperChildrenComeFirstWithinACanvas) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& back = MakeImage("Back", canvas.GetTransform(), {0, 0}, {600, 600});
    MakeImage("BackChild", back.GetTransform(), {0, 0}, {100, 100});
    MakeImage("Front", canvas.GetTransform(), {0, 0}, {300, 300});
    EXPECT_EQ(NamesAt(kCentre), (Names{"Front", "BackChild", "Back"}));
}

TEST_F(RaycastTest, HigherSortingOrderComesFirstAcrossCanvases) {
    Canvas& popup = MakeCanvas("PopupCanvas", 10);
    MakeImage("Popup", popup.GetTransform());
    Canvas& hud = MakeCanvas("HudCanvas", 0);  // created later, still behind
    MakeImage("Hud", hud.GetTransform());
    EXPECT_EQ(NamesAt(kCentre), (Names{"Popup", "Hud"}));

    hud.SetSortingOrder(20);
    EXPECT_EQ(NamesAt(kCentre), (Names{"Hud", "Popup"}));
    hud.SetSortingOrder(10);  // equal orders: the later canvas draws on top
    EXPECT_EQ(NamesAt(kCentre), (Names{"Hud", "Popup"}));
    hud.SetSortingOrder(20);

    // A nested canvas that overrides sorting sorts on its own order; one that does not
    // draws in its parent's.
    GameObject& nestedObject = MakeRect("Nested", popup.GetTransform(), {0, 0}, {400, 400}).GetGameObject();
    auto& nested = nestedObject.AddComponent<Canvas>();
    nestedObject.AddComponent<GraphicRaycaster>();
    MakeImage("InNested", nestedObject.GetTransform());
    EXPECT_EQ(NamesAt(kCentre), (Names{"Hud", "InNested", "Popup"}));
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(30);
    EXPECT_EQ(NamesAt(kCentre), (Names{"InNested", "Hud", "Popup"}));
}

TEST_F(RaycastTest, CanvasGroupsDecideWhetherTheirSubtreeBlocksRaycasts) {
    struct Case {
        const char* label;
        bool outerBlocks, outerEnabled, innerBlocks, innerIgnoresParents;
        bool hit;
    };
    const Case cases[] = {
        {"both block", true, true, true, false, true},
        {"outer does not block", false, true, true, false, false},
        {"outer does not block, but is disabled", false, false, true, false, true},
        {"outer does not block, inner ignores it", false, true, true, true, true},
        {"inner does not block", true, true, false, false, false},
        {"inner does not block and ignores parents", true, true, false, true, false},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeRect("Outer", canvas.GetTransform(), {0, 0}, {500, 500});
    RectTransform& inner = MakeRect("Inner", outer, {0, 0}, {400, 400});
    MakeImage("Target", inner);
    auto& outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        outerGroup.SetBlocksRaycasts(c.outerBlocks);
        outerGroup.SetEnabled(c.outerEnabled);
        innerGroup.SetBlocksRaycasts(c.innerBlocks);
        innerGroup.SetIgnoreParentGroups(c.innerIgnoresParents);
        EXPECT_EQ(NamesAt(kCentre), c.hit ? Names{"Target"} : Names{}) << c.label;
    }
}

TEST_F(RaycastTest, HiddenTargetsAreNotReported) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Target", canvas.GetTransform());
    auto& raycaster = *canvas.GetComponent<GraphicRaycaster>();
    ASSERT_EQ(NamesAt(kCentre), Names{"Target"});

    raycaster.SetEnabled(false);
    EXPECT_EQ(NamesAt(kCentre), Names{}) << "disabled raycaster";
    raycaster.SetEnabled(true);

    canvas.SetEnabled(false);
    EXPECT_EQ(NamesAt(kCentre), Names{}) << "disabled canvas";
    canvas.SetEnabled(true);

    image.SetRaycastTarget(false);
    EXPECT_EQ(NamesAt(kCentre), Names{}) << "not a raycast target";
    image.SetRaycastTarget(true);

    image.SetEnabled(false);
    EXPECT_EQ(NamesAt(kCentre), Names{}) << "disabled graphic";
    image.SetEnabled(true);

    image.GetGameObject().SetActive(false);
    EXPECT_EQ(NamesAt(kCentre), Names{}) << "inactive object";
    image.GetGameObject().SetActive(true);

    EXPECT_EQ(NamesAt(kCentre), Names{"Target"});
}

TEST_F(RaycastTest, MasksClipTheirChildrenAndScaledTargetsHitWhereTheyAreDrawn) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& viewport = MakeRect("Viewport", canvas.GetTransform(), {0, 0}, {200, 200});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    MakeImage("Row", viewport, {0, 100}, {200, 100});  // y 1010..1110: half of it sticks out above
    EXPECT_EQ(NamesAt({540, 1040}), Names{"Row"});
    EXPECT_EQ(NamesAt({540, 1090}), Names{});

    Image& pulsing = MakeImage("Pulsing", canvas.GetTransform(), {300, 0}, {100, 100});
    pulsing.GetTransform().SetLocalScale({2, 2, 1});  // a punch-scale tween at its peak
    EXPECT_EQ(NamesAt({840 + 90, 960}), Names{"Pulsing"});
    pulsing.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(NamesAt({840, 960}), Names{});
}

TEST_F(RaycastTest, PointerOverUiFollowsThePrimaryPointerWhileItIsDown) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas.GetTransform(), {0, 0}, {300, 300});
    events->ProcessPointer(Press(kCentre));
    EXPECT_TRUE(events->IsPointerOverGameObject());
    events->ProcessPointer(Hold({100, 100}));
    EXPECT_FALSE(events->IsPointerOverGameObject());
    events->ProcessPointer(Release(kCentre));
    EXPECT_TRUE(events->IsPointerOverGameObject());  // still, in the frame it went up
    events->ProcessPointer(Idle(kCentre));
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_TRUE(events->IsPointerOverGameObject(kCentre));
    EXPECT_EQ(EventSystem::Current(), events);
}

TEST_F(RaycastTest, PointerOverUiAnswersForThisFrameInsideInputCallbacks) {
    // Finger callbacks run in the input latch, before the event system has this frame's
    // sample; the answer must still be about this press, not the last frame's pointer.
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas.GetTransform(), {0, 0}, {300, 300});
    events->SetAutomaticPointer(true);
    EnhancedTouch::Enable();
    std::vector<bool> overUi;
    EnhancedTouch::Touch::onFingerDown() += [&](EnhancedTouch::Finger&) { overUi.push_back(events->IsPointerOverGameObject()); };
    EnhancedTouch::Touch::onFingerUp() += [&](EnhancedTouch::Finger&) { overUi.push_back(events->IsPointerOverGameObject()); };
    ScriptedInput& input = ScriptedInput::Current();
    const int64_t next = GetRuntime().GetClock().frameCount + 1;
    input.TapAt(next, kCentre);           // on the panel
    input.TapAt(next + 3, {100, 100});    // beside it
    input.PressAt(next + 6, {100, 100});  // beside it, then onto it
    input.MoveAt(next + 7, kCentre);
    input.ReleaseAt(next + 8);
    StepFrames(10);
    EXPECT_EQ(overUi, (std::vector<bool>{true, true, false, false, false, true}));
}

}  // namespace
