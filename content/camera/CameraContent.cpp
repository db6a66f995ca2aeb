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
#include "game/camera/CameraConstructor.h"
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
        constructor.cameraManagerBlueprint = StateDrivenCameraManagerPrefab();
        return constructor;
    });
    return prefab;
}

Engine::Prefab<KovrenGame::CameraManagerBase> StateDrivenCameraManagerPrefab() {
    static const Engine::Prefab<KovrenGame::CameraManagerBase> prefab("StateDrivenCameraManager", []() -> KovrenGame::CameraManagerBase& {
        const CameraData& data = CameraContentData();
        auto& object = Engine::GameObject::Create("StateDrivenCameraManager");
        auto& rig = object.AddComponent<Engine::StateDrivenCamera>();
        rig.SetDefaultBlendTime(data.defaultBlendTime);
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(&RequireAsset<Engine::AnimatorController>(kCameraStateControllerAsset));
        rig.SetAnimatedTarget(animator, 0);

        std::vector<std::string> stateNames;
        for (const CameraViewRecord& view : data.views) {
            const std::string name(KovrenGame::CameraStateName(view.state));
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
        return object.AddComponent<KovrenGame::StateDrivenCameraManager>();
    });
    return prefab;
}

}  // namespace KovrenContent
