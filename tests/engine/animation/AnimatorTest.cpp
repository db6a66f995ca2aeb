// Animator: parameters, triggers, layers, cross-fades, play, rebind, motions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

// Drives an Animator through a small controller and checks what its public queries report after
// explicit frame steps. SetUp builds the controller's parameters, layers, states and transitions
// first and hands it to the component last, so each test starts from the same Idle pose on layer
// 0. Tests then change parameters or force states, step time, and read back names, weights and
// normalized times. The Swing state's motion callback appends to a list in the fixture, which lets
// a test see what a motion was given and whether it ran at all.
struct MotionCall {
    float normalizedTime;
    float weight;
};

// Layer 0 holds the Idle, Attack and Swing graph. Layers 1 and 2 start at weight 0 with one state
// each, so they serve the weight and layer lookup tests without touching that graph.
class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        controller = &Resources::Emplace<AnimatorController>("Hand");
        controller->AddTrigger("Attack");
        controller->AddBool("Swinging");
        controller->AddFloat("SliceSpeed", 1.0f);
        controller->AddInt("Stance");
        auto& base = controller->AddLayer("Hand");
        base.AddState("Idle", 1.0f);
        // Exit time 1.0 is normalized: Attack runs its full 0.5 s once, then cuts to Idle with a
        // zero-length fade and no parameter involved.
        base.AddState("Attack", 0.5f, false).AddTransition("Idle", 0).ExitTime(1.0f);
        auto& swing = base.AddState("Swing", 0.6f, true, [this](Animator&, float t, float w) { swingCalls.push_back({t, w}); });
        swing.SpeedParameter("SliceSpeed");
        swing.AddTransition("Idle", 0.1f).When("Swinging", AnimatorConditionMode::IfNot);
        // Idle was added first, so it is states[0]. Its transitions wait until here because their
        // targets, Attack and Swing, are added after it.
        base.states[0].AddTransition("Attack", 0).When("Attack", AnimatorConditionMode::If);
        base.states[0].AddTransition("Swing", 0.1f).When("Swinging", AnimatorConditionMode::If);
        controller->AddLayer("Stun", 0.0f).AddState("Stunned", 1.0f);
        controller->AddLayer("Quick", 0.0f).AddState("QuickSwing", 0.4f);
        animator = &GameObject::Create("Hand").AddComponent<Animator>();
        animator->SetController(controller);
    }

    AnimatorController* controller = nullptr;
    Animator* animator = nullptr;
    std::vector<MotionCall> swingCalls;
};

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Attack");
    StepFrames(2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    StepSeconds(0.5);  // Attack plays out and goes back to Idle, once
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    // Idle needs the trigger to enter Attack again, so with the trigger consumed the layer stays
    // in Idle for this further half second.
    StepSeconds(0.5);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, ATriggerWithNoTransitionWaitsUntilOneConsumesItOrItIsReset) {
    // Play enters Attack directly, without going through the Idle transition that would consume
    // the trigger.
    animator->Play("Attack");
    animator->SetTrigger("Attack");  // Attack has no transition on it
    // Three frames are about 0.05 s, well inside Attack's 0.5 s, so its exit cannot have happened
    // yet.
    StepFrames(3);
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));
    StepSeconds(0.5);  // back in Idle the waiting trigger fires
    EXPECT_EQ(animator->GetCurrentStateName(0), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));

    // Longer than Attack's 0.5 s, so the layer is back in Idle, where a trigger left set would
    // fire. Setting and resetting with no step between must leave nothing to fire.
    StepSeconds(0.6);
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    StepFrames(2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, ParametersReadBackByNameAndByHash) {
    const int speedId = Animator::StringToHash("SliceSpeed");
    // Proves the hash can be computed at compile time, so ids may be constants, and that both
    // spellings give the same value.
    static_assert(Animator::StringToHash("SliceSpeed") == AnimatorHash("SliceSpeed"));
    EXPECT_NE(speedId, Animator::StringToHash("Swinging"));
    EXPECT_EQ(animator->GetFloat(speedId), 1.0f);  // the controller's default
    animator->SetFloat(speedId, 2.5f);
    animator->SetBool("Swinging", true);
    animator->SetInteger("Stance", 3);
    EXPECT_EQ(animator->GetFloat("SliceSpeed"), 2.5f);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Swinging")));
    EXPECT_EQ(animator->GetInteger("Stance"), 3);

    animator->SetFloat("Missing", 1.0f);
    animator->SetFloat("Missing", 2.0f);
    animator->SetInteger("SliceSpeed", 4);  // wrong type
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(animator->GetFloat("SliceSpeed"), 2.5f);
    // Two writes to Missing give one warning and the mistyped write to SliceSpeed gives the other.
    // Reading Missing returns 0 and adds none.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 2u);  // once per name
}

TEST_F(AnimatorTest, LayerWeightsSetByNameReadBack) {
    EXPECT_EQ(animator->LayerCount(), 3);
    const int stun = animator->GetLayerIndex("Stun");
    ASSERT_EQ(stun, 1);
    EXPECT_EQ(animator->GetLayerIndex("Boomerang"), -1);
    EXPECT_EQ(animator->GetLayerWeight(stun), 0.0f);
    animator->SetLayerWeight(stun, 1.0f);
    animator->SetLayerWeight(animator->GetLayerIndex("Hand"), 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(stun), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 0.0f);
    EXPECT_EQ(animator->GetLayerName(2), "Quick");
}

TEST_F(AnimatorTest, CrossFadeChangesTheCurrentStateAfterItsDuration) {
    animator->SetBool("Swinging", true);  // keeps Swing from leaving once it is reached
    // Swinging also satisfies Idle's own 0.1 s transition to Swing. The requested 0.25 s fade must
    // run on regardless: at 0.2 s the shorter one would already be over.
    animator->CrossFadeInFixedTime("Swing", 0.25f, 0);
    StepSeconds(0.2);
    // During a fade the state being left still counts as current and the target is reported as
    // next. They swap only when the fade ends, here between 0.2 and 0.3 s.
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Swing"));
    StepSeconds(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");
    EXPECT_FALSE(animator->IsInTransition(0));

    // Normalised duration: a quarter of Idle's one second; duration 0 switches at once.
    animator->SetBool("Swinging", false);
    animator->Play("Idle", 0, 0.0f);
    // The fraction is taken of the state being left. Measured against Attack's 0.5 s it would be
    // 0.125 s, and the check at 0.2 s would already see Attack.
    animator->CrossFade("Attack", 0.25f, 0);
    StepSeconds(0.2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    StepSeconds(0.1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Attack");
    animator->CrossFade("Stunned", 0.0f, 1);
    EXPECT_EQ(animator->GetCurrentStateName(1), "Stunned");
}

TEST_F(AnimatorTest, AFadeThatCouldNeverEndSwitchesAtOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    animator->SetBool("Swinging", true);
    // NaN fails every comparison, infinity is never reached, and a negative length has no meaning,
    // so each must act as a duration of 0. The checks right after the call run before any step.
    for (float duration : {nan, inf, -1.0f}) {
        animator->Play("Idle", 0, 0.0f);
        animator->CrossFadeInFixedTime("Swing", duration, 0, nan);
        EXPECT_FALSE(animator->IsInTransition(0)) << duration;
        EXPECT_EQ(animator->GetCurrentStateName(0), "Swing") << duration;
        // The NaN start offset is replaced by 0 rather than stored, since a stored NaN would
        // spread through every later time update.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << duration;
        animator->Play("Idle", 0, 0.0f);
        animator->CrossFade("Swing", duration, 0, inf);
        EXPECT_EQ(animator->GetCurrentStateName(0), "Swing") << duration;
        StepFrames(1);
        EXPECT_TRUE(std::isfinite(animator->GetCurrentAnimatorStateInfo(0).normalizedTime)) << duration;
    }
}

TEST_F(AnimatorTest, PlaySetsStateAndTimeAndRebindRestoresTheDefaults) {
    animator->Play("Swing", -1, 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    // IsName accepts the layer-qualified path as well as the bare state name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hand.Swing"));
    animator->Play("QuickSwing");  // layer -1 finds its layer
    EXPECT_EQ(animator->GetCurrentStateName(2), "QuickSwing");
    animator->Play("Nowhere");
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);

    animator->SetBool("Swinging", true);
    animator->SetLayerWeight(1, 1.0f);
    // Rebind undoes all of the above: state, time, parameters and layer weights return to the
    // controller's defaults.
    animator->Rebind();
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(animator->GetBool("Swinging"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
}

TEST_F(AnimatorTest, MotionsGetClipTimeAndWeightAtTheSpeedParameterRate) {
    animator->SetBool("Swinging", true);
    animator->SetFloat("SliceSpeed", 2.0f);
    StepFrames(2);  // the transition fires on the first animator step
    StepSeconds(0.2);
    ASSERT_FALSE(swingCalls.empty());
    // The 0.1 s fade spans about six frames of 1/60 s, so the first call arrives well below half
    // weight.
    EXPECT_LT(swingCalls.front().weight, 0.5f);  // fading in
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");
    swingCalls.clear();

    // At SliceSpeed 2 a 0.6 s loop takes 0.3 s: 0.15 s is half a loop.
    animator->Play("Swing", 0, 0.0f);
    animator->SetLayerWeight(0, 0.5f);
    StepSeconds(0.15);
    ASSERT_FALSE(swingCalls.empty());
    // Each frame advances the loop by 2/60/0.6, about 0.056, and nine frames make 0.5. The
    // tolerance is roughly half a frame, so one step too many or too few fails.
    EXPECT_NEAR(swingCalls.back().normalizedTime, 0.5f, 0.03f);
    // With no fade running the state's own weight is 1, so the motion receives just the layer
    // weight.
    EXPECT_FLOAT_EQ(swingCalls.back().weight, 0.5f);

    // Disabled: no steps and no motions; enabled again it starts over from Idle.
    swingCalls.clear();
    animator->SetEnabled(false);
    StepFrames(5);
    EXPECT_TRUE(swingCalls.empty());
    animator->SetEnabled(true);
    // Checked before any step, because Swinging is still true and would send Idle towards Swing
    // again. Unlike Rebind, re-enabling keeps parameters and layer weights.
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    EXPECT_EQ(animator->GetFloat("SliceSpeed"), 2.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 0.5f);
}

TEST_F(AnimatorTest, AStateLeavesWhenItsBoolConditionTurns) {
    animator->SetBool("Swinging", true);
    StepSeconds(0.5);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");
    animator->SetBool("Swinging", false);
    // Covers the 0.1 s fade back to Idle, which starts as soon as the IfNot condition holds
    // because that transition has no exit time.
    StepSeconds(0.2);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
}

}  // namespace
