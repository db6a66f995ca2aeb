// The hand of the real game's player: the impact shake at the centre of the swing, stances
// and the stance changer's protection, the stun's layers and the vertical cut.
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatRig.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/Player.h"
#include "game/combat/StanceChanger.h"

using KovrenGame::PlayerHand;
using KovrenGame::SwingTypes;

namespace {

// Puts the real player's hand through hits, stance changes, stuns and the vertical cut, and reads
// the outcome from its transforms and its animator's layer weights. The swing angle is set by hand
// so that a hit lands at a chosen point of the swing. Stances, stun and cut all act on the weights
// of one animator, so the tests check which of them gives way while another is active. Timed
// effects end only when a test steps past them.
class PlayerHandContentTest : public KovrenTesting::CombatFixture {
protected:
    // The assertion on the hand comes before its pointer is used. If it fails here, the test body
    // is not run, so no test works on a null hand.
    void SetUp() override {
        CombatFixture::SetUp();
        LoadGameScene(1);
        player = KovrenCore::Singleton::Get<KovrenGame::Player>().Get();
        ASSERT_TRUE(player && player->Hand());
        hand = player->Hand();
    }
    float Weight(const char* layer) const { return hand->HandAnimator()->GetLayerWeight(hand->HandAnimator()->GetLayerIndex(layer)); }
    // Only the y angle is replaced. The other two are read first and written back, so the pose of
    // the swing root is otherwise kept.
    void SwingAt(float degrees) {
        auto angles = hand->swingRoot->LocalEulerAngles();
        angles.y = degrees;
        hand->swingRoot->SetLocalEulerAngles(angles);
    }

    KovrenGame::Player* player = nullptr;
    PlayerHand* hand = nullptr;
};

TEST_F(PlayerHandContentTest, AHitNearTheSwingsCentreShakesTheHandAndOneFurtherOutDoesNot) {
    auto& target = MakeTarget(1, 1);
    // Angles wrap around, so 358 and -2 both lie two degrees from the centre and shake the hand,
    // while 355 lies five degrees away and does not.
    const struct {
        float angle;
        bool shakes;
    } cases[] = {{2, true}, {358, true}, {-2, true}, {5, false}, {355, false}, {180, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        SwingAt(c.angle);
        const float y0 = hand->impactRoot->LocalPosition().y;
        Hit(target);
        EXPECT_EQ(hand->IsShaking(), c.shakes);
        if (!c.shakes) continue;
        Hit(target);  // a second hit during the shake starts no other
        float highest = y0;
        // The limit of 20 frames makes a shake that does not end fail the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 20 && hand->IsShaking(); ++frame) {
            StepFrames(1);
            highest = std::max(highest, hand->impactRoot->LocalPosition().y);
        }
        // The height is sampled once a frame, so the true peak can fall between two samples. The
        // tolerance of 0.1 allows for that.
        EXPECT_NEAR(highest, y0 + hand->impactForce, 0.1f);
        EXPECT_FALSE(hand->IsShaking());
        // The hand must come back exactly to its rest height, or repeated shakes would make it
        // drift.
        EXPECT_FLOAT_EQ(hand->impactRoot->LocalPosition().y, y0);
    }
}

TEST_F(PlayerHandContentTest, AQuickStanceChangerGivesThatLayerFullWeightAndBlocksChangesForOneSecond) {
    auto& changerObject = Engine::GameObject::Create("StanceChanger");
    auto& changer = changerObject.AddComponent<KovrenGame::StanceChanger>();
    changer.ChangeTargetStance(SwingTypes::Quick);
    auto& playerCollider = player->GetGameObject().AddComponent<Engine::BoxCollider>();
    std::vector<std::string> announced;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnSwingTypeChangedREvent>().Subscribe(
        [&](const KovrenCore::OnSwingTypeChangedREvent& e) { announced.push_back(e.SwingTypeName()); });

    // Taken before the contact, because the changer removes itself and the reference is how the
    // test sees it gone.
    const Engine::Ref<KovrenGame::StanceChanger> changerRef(&changer);
    changer.OnTriggerEnter(playerCollider);
    EXPECT_EQ(hand->CurrentSwingType(), SwingTypes::Quick);
    // The weights are checked without a step in between: the new layer takes over at once, with no
    // blending.
    EXPECT_EQ(Weight("Quick"), 1);
    EXPECT_EQ(Weight("Default"), 0);
    EXPECT_EQ(announced, std::vector<std::string>{"Quick"});
    StepFrames(1);
    EXPECT_FALSE(changerRef);  // it acts once

    // Refused while the protection from the stance changer still runs, so the stance stays Quick.
    hand->ChangeSwingType(SwingTypes::Boomerang, 0);
    EXPECT_EQ(hand->CurrentSwingType(), SwingTypes::Quick);
    StepSeconds(1.05f);
    EXPECT_FALSE(hand->IsChangingProtected());
    hand->ChangeSwingType(SwingTypes::Boomerang, 0);
    EXPECT_EQ(hand->CurrentSwingType(), SwingTypes::Boomerang);
    EXPECT_EQ(Weight("Boomerang"), 1);
    EXPECT_EQ(Weight("Quick"), 0);
}

TEST_F(PlayerHandContentTest, SwerveSliceModeIgnoresStancesAndAStunInsideAVerticalCutLeavesTheLayers) {
    hand->useSwerveSlice = true;
    int announced = 0;
    KovrenCore::ReactiveMessageHelper::OnEvent<KovrenCore::OnSwingTypeChangedREvent>().Subscribe(
        [&](const KovrenCore::OnSwingTypeChangedREvent&) { ++announced; });
    // In this mode the call does nothing at all: no event goes out and no protection begins that
    // would block a later change.
    hand->ChangeSwingType(SwingTypes::Penetrating, 1);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(hand->IsChangingProtected());
    hand->useSwerveSlice = false;

    hand->OpenPatternCut();
    // The cut blends its layers over time, so a quarter of a second is stepped before the weights
    // are read.
    StepSeconds(0.25f);
    EXPECT_TRUE(hand->PatternCutActive());
    EXPECT_NEAR(Weight("VerticalSlice"), 1, 1e-4f);
    EXPECT_NEAR(Weight("SwerveSlice"), 0, 1e-4f);
    // Published directly, without the player's own stun, so only the hand's answer to the event is
    // tested.
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::PlayerStunnedREvent(1, 1));
    EXPECT_EQ(Weight("Stun"), 0);

    hand->ClosePattenCut();
    StepSeconds(0.25f);
    EXPECT_FALSE(hand->PatternCutActive());
    EXPECT_NEAR(Weight("SwerveSlice"), 1, 1e-4f);
    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::PlayerStunnedREvent(0.5f, 1));
    EXPECT_EQ(Weight("Stun"), 1);
    EXPECT_EQ(Weight("Default"), 0);
    // The stun lasts 0.5 s. Just after that its layer drops to 0 and the stance's layer gets its
    // full weight back.
    StepSeconds(0.55f);
    EXPECT_EQ(Weight("Stun"), 0);
    EXPECT_EQ(Weight("Default"), 1);
}

}  // namespace
