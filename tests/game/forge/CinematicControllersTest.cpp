// The melt cinematic's two small controllers: the camera's z target by the sword's length
// level, and the material value blended only while the melt runs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/events/forge.h"
#include "game/forge/DirectorCameraController.h"
#include "game/forge/DirectorMaterialController.h"
#include "support/GameFixture.h"

namespace {

// Exercises the two controllers through their public fields and calls. The camera test needs no
// frames: it sets a length level or a curve and reads the resulting target straight back. The
// material test depends on order, because messages open and close the span in which the blend is
// applied, and a frame must run after each change before the renderer's value is read.
class CinematicControllersTest : public KovrenTesting::GameFixture {};

TEST_F(CinematicControllersTest, TheCameraTargetsMinPosZAtLengthZeroAndMaxPosZFromLevelNine) {
    auto& camera = Engine::GameObject::Create("DirectorCamera").AddComponent<KovrenGame::DirectorCameraController>();
    // The target runs linearly from 2.45 at level 0 to -1.29 at level 9 and is clamped outside
    // that range. Level 3 is a third of the way, so it gives 2.45 - 3.74 / 3, about 1.203.
    const struct {
        int level;
        float z;
    } cases[] = {{-2, 2.45f}, {0, 2.45f}, {3, 2.45f + (-1.29f - 2.45f) / 3}, {9, -1.29f}, {24, -1.29f}};
    for (const auto& c : cases) {
        camera.SetZPos(c.level);
        EXPECT_NEAR(camera.TargetZ(), c.z, 1e-5f) << "length level " << c.level;
    }
    camera.fovCurve = Engine::AnimationCurve::Linear(0, 40, 10, 30);
    // The curve falls from 40 at 0 to 30 at 10, so halfway along it reads 35.
    camera.SetTargetFov(5);
    EXPECT_FLOAT_EQ(camera.TargetFov(), 35);
}

TEST_F(CinematicControllersTest, TheMaterialFollowsTheBlendFromTheMeltToTheEndOfTheSequence) {
    Engine::Material material("Heat");
    material.SetFloat("_Filler", 0);
    auto& renderer = Engine::GameObject::Create("Blade").AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(&material);
    auto& controller = Engine::GameObject::Create("DirectorMaterial").AddComponent<KovrenGame::DirectorMaterialController>();
    controller.minValue = 0.2f;
    controller.maxValue = -1;
    controller.SetRenderer(&renderer);
    // The blend is already off zero before the melt, so a controller that wrote too early would
    // show -0.4 instead of 0.
    controller.blend = 0.5f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_Filler"), 0) << "nothing before the melt";

    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::OnMeltButtonClickedREvent{});
    StepFrames(1);
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_Filler"), 0.2f + (-1 - 0.2f) * 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Filler"), 0) << "the renderer's own copy changes, not the shared material";

    KovrenCore::ReactiveMessageHelper::Publish(KovrenCore::MeltSequenceFinishedREvent{});
    // A blend of 1 would write -1 if the controller were still running. The value has to stay at
    // -0.4, the result of the last frame inside the sequence.
    controller.blend = 1;
    StepFrames(1);
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_Filler"), 0.2f + (-1 - 0.2f) * 0.5f) << "stopped at the end of the sequence";
}

}  // namespace
