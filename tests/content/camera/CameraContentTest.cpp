// The cameras of the real game scene: the start-up makes the camera manager on its rig
// from the views data, and the main camera shows the state the manager picks.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/camera/CameraData.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/camera/StateDrivenCameraManager.h"
#include "game/core/Singleton.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"

using KovrenGame::KovrenCameraState;
using KovrenGame::StateDrivenCameraManager;

namespace {

// Checks that the real game scene sets up its cameras from the content's view records and that the
// main camera ends up where the current state's record says. Each test starts with the game scene
// loaded but no further frame stepped. The tests then step time, because the main camera's
// position, angles and field of view are compared only after frames have run.
class CameraContentTest : public KovrenTesting::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        KovrenContent::RegisterAll();
        Engine::SceneManager::LoadScene(KovrenContent::GameSceneName);
    }
    // The state's numeric value is the index into the view records, so records and states must
    // keep the same order. A state without a record throws here instead of reading past the end.
    static const KovrenContent::CameraViewRecord& View(KovrenCameraState state) {
        return KovrenContent::CameraContentData().views.at(static_cast<size_t>(state));
    }
};

TEST_F(CameraContentTest, TheGameSceneStartsOnThePreparingViewWithOneCameraPerState) {
    auto manager = KovrenCore::Singleton::Get<StateDrivenCameraManager>();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->VirtualCameraList.size(), static_cast<size_t>(KovrenGame::kCameraStateCount));
    // The list is indexed by state, so the order of the cameras matters as well as their number:
    // camera i must carry the name of state i.
    for (int i = 0; i < KovrenGame::kCameraStateCount; ++i)
        EXPECT_EQ(manager->VirtualCameraList[static_cast<size_t>(i)]->GetGameObject().Name(),
                  "CM_" + std::string(KovrenGame::kCameraStateNames[static_cast<size_t>(i)]));
    EXPECT_EQ(manager->StateDriven()->DefaultBlendTime(), KovrenContent::CameraContentData().defaultBlendTime);
    ASSERT_TRUE(manager->MainCamera());
    EXPECT_NE(manager->MainCamera()->GetGameObject().GetComponent<Engine::CameraBrain>(), nullptr);

    StepFrames(1);
    EXPECT_EQ(manager->CurrentState(), KovrenCameraState::Preparing);
    // One frame is enough to stand exactly on the preparing view, so the start-up may not blend in
    // from somewhere else.
    Engine::Testing::ExpectNear(manager->MainCamera()->GetTransform().Position(), View(KovrenCameraState::Preparing).position);
    EXPECT_NEAR(manager->MainCamera()->fieldOfView, View(KovrenCameraState::Preparing).fieldOfView, 1e-4f);
}

TEST_F(CameraContentTest, AStateChangeBlendsTheMainCameraToThatStatesView) {
    auto manager = KovrenCore::Singleton::Get<StateDrivenCameraManager>();
    // Without this wait the spawning sector could replace the state requested on the next line.
    StepSeconds(0.3);  // the first sector has spawned (and set its own view)
    manager->ChangeCameraState(KovrenCameraState::Special2);
    StepFrames(2);
    EXPECT_TRUE(manager->StateDriven()->IsBlending());
    // The two frames above already used part of the blend, so a full blend time more is sure to
    // pass its end.
    StepSeconds(KovrenContent::CameraContentData().defaultBlendTime);
    const auto& view = View(KovrenCameraState::Special2);
    Engine::Testing::ExpectNear(manager->MainCamera()->GetTransform().Position(), view.position, 1e-3f);
    Engine::Testing::ExpectNear(manager->MainCamera()->GetTransform().EulerAngles(), view.eulerAngles, 1e-2f);
}

}  // namespace
