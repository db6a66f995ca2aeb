// BoneMotion: sways the bone while enabled, gives the pose back when disabled, and follows
// its drive at once at a large muscle speed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/BoneMotion.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Engine;
using Engine::Testing::EngineFixture;

namespace {

class BoneMotionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Transform& arm = GameObject::Create("Arm").GetTransform();
        bone = &GameObject::Create("Forearm", &arm).GetTransform();
        bone->SetLocalEulerAngles({0, 30, 0});
        pose = bone->LocalRotation();
        sway = &GameObject::Create("Sway").AddComponent<BoneMotion>();
        sway->SetTarget(bone);
        sway->SetLagPerSpeed(0);
    }
    float DegreesFromPose() const { return glm::degrees(glm::angle(glm::inverse(pose) * bone->LocalRotation())); }

    Transform* bone = nullptr;
    Quaternion pose;
    BoneMotion* sway = nullptr;
};

TEST_F(BoneMotionTest, SwaysWhileEnabledAndRestoresThePoseWhenDisabled) {
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        largest = std::max(largest, DegreesFromPose());
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_LT(largest, 2 * sway->Amplitude());
    sway->SetEnabled(false);
    EXPECT_LT(DegreesFromPose(), 1e-3f);
    StepFrames(10);
    EXPECT_LT(DegreesFromPose(), 1e-3f);
}

TEST_F(BoneMotionTest, ALargeMuscleSpeedFollowsTheDriveAtOnce) {
    sway->SetSpeed(999);
    sway->SetAmplitude(10);
    sway->SetFrequency(1);
    StepSeconds(0.25);  // a quarter cycle: the drive is at its peak
    EXPECT_NEAR(sway->CurrentAngle(), 10.0f, 0.1f);
    EXPECT_NEAR(DegreesFromPose(), 10.0f, 0.1f);
}

TEST_F(BoneMotionTest, AnyLargerSpeedFollowsTheDriveAtOnceToo) {
    // Past a certain speed the spring's step count no longer fits an int; it must still settle.
    for (float speed : {1e9f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
        auto& fast = GameObject::Create("Fast").AddComponent<BoneMotion>();
        fast.SetLagPerSpeed(0);
        fast.SetSpeed(speed);
        fast.SetAmplitude(10);
        fast.SetFrequency(1);
        StepSeconds(0.25);  // a quarter cycle: the drive is at its peak
        EXPECT_NEAR(fast.CurrentAngle(), 10.0f, 0.1f) << "speed " << speed;
        Destroy(fast.GetGameObject());
    }
}

TEST_F(BoneMotionTest, LeansAgainstSidewaysMotionOfTheCarrier) {
    sway->SetAmplitude(0);
    sway->SetLagPerSpeed(2);
    sway->SetSpeed(999);
    Transform& arm = *bone->Parent();
    for (int i = 1; i <= 10; ++i) {
        arm.SetPosition({0.05f * static_cast<float>(i), 0, 0});  // 3 units/s to the right
        StepFrames(1);
    }
    EXPECT_NEAR(sway->CurrentAngle(), -6.0f, 0.1f);
}

}  // namespace
