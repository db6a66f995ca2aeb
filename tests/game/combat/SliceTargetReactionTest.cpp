// Dressings that react to their own target's hits and death: demolition by hits and by
// health, and the hit counter.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/combat/DemolishRoot.h"
#include "game/combat/SliceTargetHitCounter.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/combat.h"
#include "support/GameFixture.h"

using KovrenCore::ReactiveMessageHelper;

namespace {

// Builds a target with a dressing on a child object, then feeds it hits through the target's own
// event or health values by direct call. The results are read from the remaining parts, the
// counter's text, the bus and the state of a broken piece. Dressings are assembled on an inactive
// object and switched on last, so their fields are complete before they start.
class SliceTargetReactionTest : public KovrenTesting::GameFixture {
protected:
    KovrenGame::SliceTargetBase& Target(const char* name) {
        return Engine::GameObject::Create(name).AddComponent<KovrenGame::SliceTargetBase>();
    }
    // A demolition with `parts` pieces under a child of the target.
    KovrenGame::DemolishRoot& Demolition(KovrenGame::SliceTargetBase& target, int parts, int ignoreHitCount = 0) {
        auto& root = Engine::GameObject::Create("Demolish", &target.GetTransform());
        // Kept inactive until the parts and ignoreHitCount are filled in, so activation does not
        // work from an empty list.
        root.SetActive(false);
        auto& demolish = root.AddComponent<KovrenGame::DemolishRoot>();
        demolish.ignoreHitCount = ignoreHitCount;
        for (int i = 0; i < parts; ++i) {
            auto& body = Engine::GameObject::Create("Piece" + std::to_string(i), &root.GetTransform()).AddComponent<Engine::Rigidbody>();
            // Pieces start kinematic, which lets the hit test see that breaking one off clears the
            // flag.
            body.SetIsKinematic(true);
            demolish.demolishParts.emplace_back(&body);
        }
        root.SetActive(true);
        return demolish;
    }
    // A hit as the target announces it to its dressings.
    static void Hit(KovrenGame::SliceTargetBase& target) { target.onSwordHitEvent.Invoke(); }
};

TEST_F(SliceTargetReactionTest, AFourPartBossLosesPartsAsItsHealthFallsThroughTheThresholds) {
    auto& boss = Target("Boss");
    auto& demolish = Demolition(boss, 4);
    demolish.manuelHit = true;
    int takeDamage = 0;
    ReactiveMessageHelper::OnEvent<KovrenCore::BossTakeDamage>().Subscribe([&](const KovrenCore::BossTakeDamage&) { ++takeDamage; });
    EXPECT_EQ(demolish.SliceTarget(), &boss);

    demolish.RemovePartsByHealth(100, 100);
    EXPECT_EQ(demolish.RemainingParts(), 4);
    // A loss of 1 in 100 already costs the first of four parts, yet 85 costs no further one.
    demolish.RemovePartsByHealth(99, 100);
    EXPECT_EQ(demolish.RemainingParts(), 3);
    EXPECT_EQ(takeDamage, 1);
    demolish.RemovePartsByHealth(85, 100);
    EXPECT_EQ(demolish.RemainingParts(), 3);
    // One call can break several parts: falling from 85 to 55 takes the count from 3 to 1.
    demolish.RemovePartsByHealth(55, 100);
    EXPECT_EQ(demolish.RemainingParts(), 1);
    EXPECT_EQ(takeDamage, 1);  // within 5 s of the last
    // Moves past the 5 s gap, so the next break publishes BossTakeDamage again and the count
    // becomes 2.
    StepSeconds(5.1);
    demolish.RemovePartsByHealth(39, 100);
    EXPECT_EQ(demolish.RemainingParts(), 0);
    EXPECT_EQ(takeDamage, 2);
    demolish.RemovePartsByHealth(0, 100);  // nothing left to break
    demolish.RemovePartsByHealth(0, 0);    // no reference health: counted as full
    EXPECT_EQ(takeDamage, 2);
}

TEST_F(SliceTargetReactionTest, AfterTheIgnoredHitsEveryHitOfItsOwnTargetBreaksAPiece) {
    auto& target = Target("Crate");
    auto& other = Target("OtherCrate");
    auto& demolish = Demolition(target, 3, 3);
    // Fetched before any hit, because the first piece in the list is the one expected to break
    // off.
    auto* piece = demolish.demolishParts.front().Get();
    Hit(target);
    Hit(target);
    // With ignoreHitCount 3, two hits are absorbed and the third breaks a piece. If this hit on
    // the other crate counted, it would be the third and leave 2 pieces instead of 3.
    Hit(other);
    EXPECT_EQ(demolish.RemainingParts(), 3);
    Hit(target);
    EXPECT_EQ(demolish.RemainingParts(), 2);
    EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(piece->IsKinematic());
    // Follows the thrown piece's object, which must be gone 6.1 s after the break.
    const Engine::Ref<Engine::GameObject> thrown(&piece->GetGameObject());
    StepSeconds(6.1);
    EXPECT_FALSE(thrown);
}

TEST_F(SliceTargetReactionTest, AHitCounterOfThreeFinishesAtTheThirdHitAndThenStays) {
    auto& target = Target("Gate");
    auto& holder = Engine::GameObject::Create("Counter", &target.GetTransform());
    holder.SetActive(false);
    auto& counter = holder.AddComponent<KovrenGame::SliceTargetHitCounter>();
    auto& text = holder.AddComponent<Engine::Text>();
    counter.sliceTargetTextField = &text;
    counter.prefix = "x";
    counter.suffix = " hits";
    int finished = 0;
    counter.onHitCountFinished.Add([&] { ++finished; });
    // Activation alone writes the text: the default count of 3 between prefix and suffix gives "x3
    // hits".
    holder.SetActive(true);
    EXPECT_EQ(text.GetText(), "x3 hits");

    Hit(target);
    Hit(target);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(text.GetText(), "x1 hits");
    Hit(target);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(counter.IsHitFinished());
    EXPECT_EQ(text.GetText(), "x0 hits");
    // A fourth hit neither fires the finished event again nor takes the count below 0.
    Hit(target);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(counter.RemainingHitCount(), 0);
}

}  // namespace
