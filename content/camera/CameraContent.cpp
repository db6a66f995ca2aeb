/*
 * Builds the camera rig whose animator state picks the live virtual camera. RegisterCameraContent
 * stores an animator controller with one state per camera state; the manager prefab later fetches
 * it by name and puts one camera per view record under the rig, so registration must come first.
 * The constructor prefab carries the manager prefab as its blueprint. The speed lines are separate
 * and hang on the main camera.
 */
#include "content/camera/CameraContent.h"

#include <string>
#include <vector>

#include "content/camera/CameraData.h"
#include "content/core/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraConstructor.h"
#include "game/camera/MainCameraUtility.h"
#include "game/camera/StateDrivenCameraManager.h"

namespace KovrenContent {

void RegisterCameraContent() {
    auto& controller = Engine::Resources::Emplace<Engine::AnimatorController>(kCameraStateControllerAsset);
    auto& layer = controller.AddLayer("CameraStates");
    for (std::string_view name : KovrenGame::kCameraStateNames) layer.AddState(name);  // "Preparing" first: the default
    Engine::Resources::Emplace<KovrenGame::CameraManagerEventBindings>("CameraManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> CameraConstructorPrefab() {
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("CameraConstructor", []() -> KovrenCore::ManagerBase& {
        auto& constructor = Engine::GameObject::Create("CameraConstructor").AddComponent<KovrenGame::CameraConstructor>();
        // Stores the prefab, not an instance: no camera manager is made here.
        constructor.cameraManagerBlueprint = StateDrivenCameraManagerPrefab();
        return constructor;
    });
    return prefab;
}

void AddMainCameraUtility(Engine::GameObject& mainCamera) {
    // Streaks that fly past the camera from a disc ahead of it.
    auto& lines = Engine::GameObject::Create("SpeedLines", &mainCamera.GetTransform());
    lines.GetTransform().SetLocalPosition({0, 0, 9});
    // Turned round so the cone sends the streaks back towards the camera.
    lines.GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto& particles = lines.AddComponent<Engine::ParticleSystem>();
    Engine::ParticleMainModule& main = particles.Main();
    main.playOnAwake = false;
    main.loop = true;
    main.startLifetime = 0.45f;
    // 22 units a second for 0.45 seconds carries a streak 9.9 units, just past the camera 9 units
    // away.
    main.startSpeed = 22;
    main.startSize = 0.06f;
    main.startColor = Engine::Color(1, 1, 1, 0.7f);
    main.maxParticles = 120;
    // About 27 particles live at once (60 x 0.45), well under the cap of 120.
    particles.Emission().rateOverTime = 60;
    particles.Shape().shape = Engine::ParticleShapeType::Cone;
    particles.Shape().radius = 4;
    particles.Shape().angle = 4;
    lines.SetActive(false);
    auto& utility = mainCamera.AddComponent<KovrenGame::MainCameraUtility>();
    utility.speedParticle = Engine::Ref<Engine::ParticleSystem>(particles);
}

Engine::Prefab<KovrenGame::CameraManagerBase> StateDrivenCameraManagerPrefab() {
    // One prefab object serves every caller; the lambda is the recipe for an instance and reads
    // the view data and the controller only when it runs.
    static const Engine::Prefab<KovrenGame::CameraManagerBase> prefab("StateDrivenCameraManager", []() -> KovrenGame::CameraManagerBase& {
        const CameraData& data = CameraContentData();
        auto& object = Engine::GameObject::Create("StateDrivenCameraManager");
        auto& rig = object.AddComponent<Engine::StateDrivenCamera>();
        rig.SetDefaultBlendTime(data.defaultBlendTime);
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(&RequireAsset<Engine::AnimatorController>(kCameraStateControllerAsset));
        // Layer 0 is the controller's single layer, the one that holds the camera states.
        rig.SetAnimatedTarget(animator, 0);

        std::vector<std::string> stateNames;
        for (const CameraViewRecord& view : data.views) {
            const std::string name(KovrenGame::CameraStateName(view.state));
            // Cameras become children in the same order as their names are collected, which keeps
            // the n-th name with the n-th child for the mapping after the loop.
            auto& cameraObject = Engine::GameObject::Create("CM_" + name, &object.GetTransform());
            cameraObject.GetTransform().SetPosition(view.position);
            cameraObject.GetTransform().SetEulerAngles(view.eulerAngles);
            // A fixed view: it stays where it is placed until a state's camera gets a target to follow.
            auto& camera = cameraObject.AddComponent<Engine::VirtualCamera>();
            camera.body = Engine::BodyMode::Transposer;
            camera.transposer.followOffset = view.followOffset;
            camera.aim = Engine::AimMode::DoNothing;
            camera.lens.fieldOfView = view.fieldOfView;
            stateNames.push_back(name);
        }
        rig.MapStatesToChildren(stateNames);
        // Added last, once the rig, animator and cameras are in place.
        return object.AddComponent<KovrenGame::StateDrivenCameraManager>();
    });
    return prefab;
}

}  // namespace KovrenContent
