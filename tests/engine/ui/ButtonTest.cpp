// Buttons and pointer events: clicks, presses that leave, interactability and bubbling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::Testing;
using namespace Engine::Testing::Ui;

namespace {

std::vector<std::string> g_events;

// Records every pointer event it receives, tagged with its object's name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Record("down"); }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData&) override { Record("click"); }
    void OnPointerEnter(PointerEventData&) override { Record("enter"); }
    void OnPointerExit(PointerEventData&) override { Record("exit"); }
    void OnBeginDrag(PointerEventData&) override { Record("begin-drag"); }
    void OnDrag(PointerEventData&) override { Record("drag"); }
    void OnEndDrag(PointerEventData&) override { Record("end-drag"); }

private:
    void Record(const char* what) { g_events.push_back(GetGameObject().Name() + ":" + what); }
};

class ButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        events = &MakeEventSystem();
        canvas = &MakeCanvas("Canvas");
        button = &MakeButton("Button", canvas->GetTransform(), {0, 0}, {200, 100});
        button->OnClick().AddListener([this] { ++clicks; });
    }

    void Tap(Vector2 at) {
        events->ProcessPointer(Press(at));
        events->ProcessPointer(Release(at));
    }

    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce) {
    events->ProcessPointer(Press(kCentre));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    events->ProcessPointer(Hold(kCentre + Vector2(3, 0)));
    events->ProcessPointer(Release(kCentre + Vector2(3, 0)));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    events->ProcessPointer(Idle(kCentre));
    EXPECT_EQ(clicks, 1);

    // A tap within one frame (pressed and released in the same sample) clicks too.
    events->ProcessPointer({true, false, true, kCentre});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressesThatDoNotStartAndEndOnTheButtonDoNotClick) {
    // Leaves the button and lets go outside.
    events->ProcessPointer(Press(kCentre));
    events->ProcessPointer(Hold({100, 100}));
    events->ProcessPointer(Release({100, 100}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    // Starts outside and lets go over it.
    events->ProcessPointer(Press({100, 100}));
    events->ProcessPointer(Hold(kCentre));
    events->ProcessPointer(Release(kCentre));
    EXPECT_EQ(clicks, 0);

    // Starts on it, lets go over another button.
    int otherClicks = 0;
    Button& other = MakeButton("Other", canvas->GetTransform(), {0, 300}, {200, 100});
    other.OnClick().AddListener([&] { ++otherClicks; });
    events->ProcessPointer(Press(kCentre));
    events->ProcessPointer(Release(kCentre + Vector2(0, 300)));
    EXPECT_EQ(clicks + otherClicks, 0);
}

TEST_F(ButtonTest, NonInteractableButtonsDoNotClick) {
    struct Case {
        const char* label;
        bool buttonInteractable, groupInteractable, groupIgnoresParents, outerGroupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, false, true, 1},
        {"button not interactable", false, true, false, true, 0},
        {"group not interactable", true, false, false, true, 0},
        {"outer group not interactable", true, true, false, false, 0},
        {"outer group ignored", true, true, true, false, 1},
    };
    RectTransform& panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {1000, 1000});
    RectTransform& row = MakeRect("Row", panel, {0, 0}, {1000, 1000});
    button->GetTransform().SetParent(&row, false);
    auto& outer = panel.GetGameObject().AddComponent<CanvasGroup>();
    auto& group = row.GetGameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        clicks = 0;
        button->SetInteractable(c.buttonInteractable);
        group.SetInteractable(c.groupInteractable);
        group.SetIgnoreParentGroups(c.groupIgnoresParents);
        outer.SetInteractable(c.outerGroupInteractable);
        Tap(kCentre);
        EXPECT_EQ(clicks, c.clicks) << c.label;
        EXPECT_EQ(button->IsInteractable(), c.clicks == 1) << c.label;
    }
}

TEST_F(ButtonTest, ListenersCanBeRemovedOneByOneOrAllAtOnce) {
    int second = 0;
    const ListenerId id = button->OnClick().AddListener([&] { ++second; });
    Tap(kCentre);
    button->OnClick().RemoveListener(id);
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);
    button->OnClick().RemoveAllListeners();
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, EventsGoToTheFrontmostTargetAndBubbleToTheFirstHandler) {
    // The label in front of the button has no handlers: presses reach the button through it.
    MakeRect("Label", button->GetTransform(), {0, 0}, {180, 80}).GetGameObject().AddComponent<Text>("OK");
    button->GetGameObject().AddComponent<Recorder>();
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));
}

TEST_F(ButtonTest, ADragPastTheThresholdGoesToTheDragHandlerAndCancelsTheClick) {
    RectTransform& list = MakeRect("List", canvas->GetTransform(), {0, 0}, {1000, 1000});
    list.GetGameObject().AddComponent<Recorder>();
    button->GetTransform().SetParent(&list, false);

    events->ProcessPointer(Press(kCentre));
    events->ProcessPointer(Hold(kCentre + Vector2(0, 5)));  // under the 10 px threshold
    events->ProcessPointer(Hold(kCentre + Vector2(0, 30)));
    events->ProcessPointer(Release(kCentre + Vector2(0, 30)));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"List:enter", "List:begin-drag", "List:drag", "List:end-drag", "List:exit"}));
}

TEST_F(ButtonTest, ThePointerSourceFeedsTheEventSystemEveryFrame) {
    std::vector<PointerSample> script{Press(kCentre), Hold(kCentre), Release(kCentre), Idle(kCentre)};
    size_t frame = 0;
    events->SetAutomaticPointer(true);
    EventSystem::SetPointerSource([&] { return script[std::min(frame++, script.size() - 1)]; });
    struct Unset {
        ~Unset() { EventSystem::SetPointerSource(nullptr); }
    } unset;
    StepFrames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(frame, 4u);
}

TEST_F(ButtonTest, WithoutASourceTheEnginePointerClicks) {
    events->SetAutomaticPointer(true);
    ScriptedInput::Current().TapAt(Time::FrameCount() + 1, kCentre);
    StepFrames(4);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
