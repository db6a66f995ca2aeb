// Carrying ores with the finger over the real forge: when dragging is on, how a carried ore
// follows and grows, a press on a button, an ore that is not active, and the bowl's drop zone.
#include <gtest/gtest.h>

#include "content/forge/ForgeData.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/events/combat.h"
#include "game/forge/DragAndDropManager.h"
#include "game/forge/DragCasterBase.h"
#include "game/forge/DraggableItemExample.h"
#include "support/AllocationCounter.h"
#include "tests/content/forge/ForgeFixture.h"

using KovrenGame::OreBase;

namespace {

// Each test starts with the tutorial done, 100 to spend and the forge still closed, so it has to
// open the forge before anything can be dragged.
class DragAndDropTest : public KovrenTesting::ForgeFixture {
protected:
    void SetUp() override {
        ForgeFixture::SetUp();
        WriteCoreSave(100);
        StartGame();
    }
    KovrenGame::DragAndDropManager& Manager() { return *KovrenCore::Singleton::Get<KovrenGame::DragAndDropManager>(); }
    KovrenGame::DragCasterBase& Caster() { return *Manager().DragCaster(); }
    // Presses on the ore and holds the finger there.
    void PressOn(const OreBase& ore, int heldFrames = 2) {
        // Start and end are the same point, so the finger stays put. The last argument leaves out
        // the release, and a test that wants a drop calls ScriptedRelease afterwards.
        StepThrough(ScriptDrag(ScreenOf(ore.GetTransform().Position()), ScreenOf(ore.GetTransform().Position()), heldFrames, 1, false));
    }
};

TEST_F(DragAndDropTest, DraggingIsOnFromTheForgeOpeningUntilTheRunsSwordIsBuilt) {
    EXPECT_TRUE(Manager().IsDisabled());
    EXPECT_FALSE(Caster().GetGameObject().ActiveSelf());
    OpenForgeAndSettle();
    EXPECT_FALSE(Manager().IsDisabled());
    EXPECT_TRUE(Caster().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Manager().IsDragCursorActive());
    const auto& forge = KovrenContent::ForgeContentData().forge;
    // The camera's position is relative to the forge, so the plane's world height is the origin
    // plus the camera's height, less the set distance below the camera.
    EXPECT_FLOAT_EQ(Manager().CarryingPlaneY(), forge.origin.y + forge.camera.position.y - forge.drag.planeYDistanceFromCamera);

    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::PlayerSwordMeltedREvent{});
    EXPECT_TRUE(Manager().IsDisabled());
    EXPECT_FALSE(Caster().GetGameObject().ActiveSelf());
}

TEST_F(DragAndDropTest, ACarriedOreReachesTheCursorATenthOfASecondAfterPickUpAtItsHeldSize) {
    OpenForgeAndSettle();
    OreBase& ore = *Ores(1)[0];
    const Engine::Vector3 initialScale = ore.GetTransform().LocalScale();
    PressOn(ore, 1);
    ASSERT_EQ(Caster().CurrentDraggable(), ore.GetGameObject().GetComponent<KovrenGame::DraggableItemExample>());
    EXPECT_TRUE(ore.Rb()->IsKinematic());
    StepSeconds(0.1);
    // The timer is a fraction of the pick-up, not seconds: after 0.1 s it stands at 1, and the ore
    // must be at the cursor and at 1.2 times its scale.
    EXPECT_NEAR(Caster().DragTimer(), 1, 1e-4f);
    Engine::Testing::ExpectNear(ore.GetTransform().Position(), Caster().followTransform->Position() + Caster().holdingOffset, 1e-3f);
    Engine::Testing::ExpectNear(ore.GetTransform().LocalScale(), initialScale * 1.2f, 1e-3f);
    EXPECT_NEAR(ore.GetTransform().Position().y, Manager().CarryingPlaneY(), 1e-3f) << "carried on the plane under the forge camera";

    ScriptedRelease();
    EXPECT_FALSE(Caster().HasDraggable());
    // No extra time is stepped after the release, so the scale has to return at once, not shrink
    // back gradually.
    Engine::Testing::ExpectNear(ore.GetTransform().LocalScale(), initialScale, 1e-5f);
    EXPECT_FALSE(ore.Rb()->IsKinematic()) << "dropped, it falls";
}

TEST_F(DragAndDropTest, CarryingAnOreAllocatesNothingFromFrameToFrame) {
    if (!Engine::Testing::AllocationCounter::Available()) GTEST_SKIP() << Engine::Testing::AllocationCounter::kUnavailable;
    OpenForgeAndSettle();
    const OreBase& ore = *Ores(1)[0];
    const Engine::Vector2 from = ScreenOf(ore.GetTransform().Position());
    ScriptDrag(from, from + Engine::Vector2(300, 200), 40, 1, false);
    // Five frames get the pick-up over with before the counter starts. With the 20 counted ones
    // that makes 25 of the 40 planned moves, so the finger is moving throughout the count.
    StepFrames(5);
    ASSERT_TRUE(Caster().HasDraggable());
    Engine::Testing::AllocationCounter counter;
    StepFrames(20);
    EXPECT_EQ(counter.Count(), 0u);
    // Without this, an ore dropped early could give a count of zero for the wrong reason.
    EXPECT_TRUE(Caster().HasDraggable());
}

TEST_F(DragAndDropTest, APressOnAButtonPicksNothingUp) {
    OpenForgeAndSettle();
    const Engine::Vector2 button = ScreenOf(*Panel().ReleaseButton());
    StepThrough(ScriptDrag(button, button, 3, 1, false));
    EXPECT_FALSE(Caster().HasDraggable());
}

TEST_F(DragAndDropTest, AnInactiveOreIsTakenButNeitherFollowsNorGrowsAndItsReleaseIsNoDrop) {
    OpenForgeAndSettle();
    OreBase& ore = *Ores(1)[0];
    auto& draggable = *ore.GetGameObject().GetComponent<KovrenGame::DraggableItemExample>();
    draggable.SetDraggableActive(false);
    int drops = 0;
    draggable.onDragEndEvent.Add([&] { ++drops; });
    const Engine::Vector3 position = ore.GetTransform().Position();
    const Engine::Vector3 scale = ore.GetTransform().LocalScale();
    // The finger travels one unit along x, far beyond the 1e-3 tolerance below, so an ore that
    // followed it would show.
    StepThrough(ScriptDrag(ScreenOf(position), ScreenOf(position + Engine::Vector3(1, 0, 0)), 10, 1, false));
    EXPECT_EQ(Caster().CurrentDraggable(), &draggable);
    Engine::Testing::ExpectNear(ore.GetTransform().Position(), position, 1e-3f);
    Engine::Testing::ExpectNear(ore.GetTransform().LocalScale(), scale, 1e-6f);
    ScriptedRelease();
    // The caster lets go of the ore, yet the end event stays silent for an inactive one.
    EXPECT_EQ(drops, 0);
    EXPECT_FALSE(Caster().HasDraggable());
}

TEST_F(DragAndDropTest, CarryingAnOreOverTheBowlDropsItThereAndItComesBackToTheTable) {
    OpenForgeAndSettle();
    OreBase& ore = *Ores(1)[0];
    const auto& bowl = KovrenContent::ForgeContentData().forge.bowl;
    // The bowl's centre is relative to the forge, so the origin is added to get a world point,
    // raised by the bowl's height.
    const Engine::Vector3 overBowl = KovrenContent::ForgeContentData().forge.origin + bowl.center + Engine::Vector3(0, bowl.height, 0);
    StepThrough(ScriptDrag(ScreenOf(ore.GetTransform().Position()), ScreenOf(overBowl), 20, 1, false));
    EXPECT_FALSE(Caster().HasDraggable()) << "let go over the drop zone with the finger still down";
    EXPECT_FALSE(ore.Rb()->IsKinematic());
    // The ore was let go earlier, so this only ends the press. The two seconds after it give the
    // ore time to leave the bowl and land.
    ScriptedRelease();
    StepSeconds(2);
    // Back to forge coordinates, in which the table is given. On the table means z within half its
    // depth of the centre and y above the centre, which rules out an ore that fell through.
    const Engine::Vector3 p = ore.GetTransform().Position() - KovrenContent::ForgeContentData().forge.origin;
    const auto& table = KovrenContent::ForgeContentData().forge.table;
    EXPECT_LT(std::abs(p.z - table.center.z), table.size.z / 2) << "back on the table";
    EXPECT_GT(p.y, table.center.y);
}

}  // namespace
