// Forge objects named by what they are find their screen points on the real forge.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/core/events/forge.h"
#include "game/forge/ForgeScreenPoints.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenGame::ForgeScreenPoint;
using KovrenGame::SwordPartsType;

namespace {

class ForgeScreenPointsTest : public KovrenTesting::ForgeFixture {
protected:
    // Which of the five panel buttons a script finds now, in role order.
    std::string FoundButtons() {
        std::string found;
        for (const char* role : {"buy", "rewarded", "release", "melt", "play"})
            if (ForgeScreenPoint(std::string("button:") + role)) found += found.empty() ? role : std::string(" ") + role;
        return found;
    }
    // A thumb's tap: down for a few frames, as a finger on glass is.
    void ThumbTap(Engine::Vector2 at) { StepThrough(ScriptHold(at, 7)); }
};

TEST_F(ForgeScreenPointsTest, NamesFindTheOresSlotsAndButtonsWhereTheyAreNow) {
    WriteCoreSave(100);
    StartGame();
    OpenForgeAndSettle();
    const auto expectAt = [](std::string_view name, Engine::Vector2 expected) {
        const auto point = ForgeScreenPoint(name);
        ASSERT_TRUE(point) << name;
        EXPECT_NEAR(point->x, expected.x, 0.5f) << name;
        EXPECT_NEAR(point->y, expected.y, 0.5f) << name;
    };
    expectAt("ore:0", ScreenOf(Ores()[0]->GetTransform().Position()));
    expectAt("ore:2", ScreenOf(Ores()[2]->GetTransform().Position()));
    expectAt("slot:power", ScreenOf(Slot(SwordPartsType::Power).OreSnapRoot()->Position()));
    expectAt("slot:speed", ScreenOf(Slot(SwordPartsType::Speed).OreSnapRoot()->Position()));
    expectAt("button:buy", ScreenOf(*Panel().BuyOreButton()));
    EXPECT_FALSE(ForgeScreenPoint("button:play")) << "the play button is hidden until the melt has cast the sword";

    // An ore that moves is found where it went.
    Drag(*Ores()[0], Slot(SwordPartsType::Durability).OreSnapRoot()->Position());
    StepSeconds(0.3);
    expectAt("ore:0", ScreenOf(Slot(SwordPartsType::Durability).OreSnapRoot()->Position()));

    for (const char* name : {"ore:3", "ore:x", "ore:-1", "ore:", "slot:width", "slot:handle", "button:shop", "tree:1", "ore", ""})
        EXPECT_FALSE(ForgeScreenPoint(name)) << name;
}

}  // namespace

namespace {

// A script that taps a panel button as soon as it is found, as a browser test does right
// after the forge opens, buys with every tap: the buttons are not found while the panel
// waits to show, so no tap lands on the table where a hidden button will be.
TEST_F(ForgeScreenPointsTest, ATapOnAButtonAsSoonAsItIsFoundPressesIt) {
    WriteCoreSave(300);
    StartGame();
    OpenForge();
    for (float money : {290.0f, 265.0f}) {
        ASSERT_TRUE(StepUntil([] { return ForgeScreenPoint("button:buy").has_value(); }, 2));
        EXPECT_TRUE(Panel().Root()->ActiveInHierarchy());
        ThumbTap(*ForgeScreenPoint("button:buy"));
        EXPECT_FLOAT_EQ(Money(), money) << "one tap, one ore";
    }

    ASSERT_TRUE(StepUntil([] { return ForgeScreenPoint("button:release").has_value(); }, 2));
    ThumbTap(*ForgeScreenPoint("button:release"));
    ASSERT_TRUE(StepUntil([] { return ForgeScreenPoint("button:play").has_value(); }, 30)) << "the melt ends on the play button";
    int runnerOpenings = 0;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnRunnerOpenedREvent>().Subscribe(
        [&](const KovrenCore::OnRunnerOpenedREvent&) { ++runnerOpenings; });
    ThumbTap(*ForgeScreenPoint("button:play"));
    EXPECT_EQ(runnerOpenings, 1);
    EXPECT_EQ(FoundButtons(), "") << "once the runner opens, no panel button is there to tap";
}

TEST_F(ForgeScreenPointsTest, OnlyButtonsAPlayerCanPressAreFound) {
    WriteCoreSave(100);
    StartGame();
    EXPECT_EQ(FoundButtons(), "") << "the panel is hidden before the forge opens";
    OpenForge();
    StepSeconds(0.5);
    EXPECT_EQ(FoundButtons(), "") << "the panel shows 0.65 s after the forge opens";
    StepSeconds(0.2);
    EXPECT_EQ(FoundButtons(), "buy rewarded release");

    Panel().BuyOreButton()->SetInteractable(false);
    EXPECT_EQ(FoundButtons(), "rewarded release") << "a button that is not interactable";
    Panel().BuyOreButton()->SetInteractable(true);
    auto& group = Panel().Root()->AddComponent<Engine::CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(FoundButtons(), "") << "a canvas group above the buttons that is not interactable";
    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(FoundButtons(), "") << "a canvas group that lets the finger through to the table";
    group.SetBlocksRaycasts(true);

    // A screen-wide canvas in front (a popup, a fader) takes every tap.
    auto& cover = Engine::GameObject::CreateWith<Engine::RectTransform>("Cover");
    cover.AddComponent<Engine::Canvas>().SetSortingOrder(Panel().GetComponent<Engine::Canvas>()->SortingOrder() + 1);
    cover.AddComponent<Engine::GraphicRaycaster>();
    auto& veil = Engine::GameObject::CreateWith<Engine::RectTransform>("Veil", &cover.GetTransform());
    static_cast<Engine::RectTransform&>(veil.GetTransform()).SetAnchors({0, 0}, {1, 1});
    static_cast<Engine::RectTransform&>(veil.GetTransform()).SetSizeDelta({0, 0});
    veil.AddComponent<Engine::Image>();
    EXPECT_EQ(FoundButtons(), "");
    cover.SetActive(false);
    EXPECT_EQ(FoundButtons(), "buy rewarded release");

    Press(*Panel().ReleaseButton());
    EXPECT_TRUE(Panel().MeltButton()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(FoundButtons(), "") << "the melt button shows, not interactable, until the melt starts by itself";
}

}  // namespace
