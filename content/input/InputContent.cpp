/*
 * Publishes the swerve settings under a fixed asset name, then builds steering controllers that
 * fetch them by that name. RegisterInputContent therefore has to run before AddSwerveController,
 * which asks for the asset with RequireAsset. Both take their numbers from the one record that
 * InputContentData keeps.
 */
#include "content/input/InputContent.h"

#include "content/core/Assets.h"
#include "content/input/InputData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/input/HorizontalSwerveInputController.h"
#include "game/input/HorizontalSwerveSettings.h"
#include "game/input/InputManager.h"

namespace KovrenContent {

void RegisterInputContent() {
    const SwerveRecord& data = InputContentData();
    auto& settings = Engine::Resources::Emplace<KovrenGame::HorizontalSwerveSettings>(kSwerveSettingsAsset);
    settings.minDistanceToMove = data.minDistanceToMove;
    settings.minSwerveDelta = data.minSwerveDelta;
    Engine::Resources::Emplace<KovrenGame::InputManagerEventBindings>("InputManagerEventBindings");
}

Engine::Prefab<KovrenCore::ManagerBase> InputManagerPrefab() {
    // The lambda captures nothing, so the static prefab can keep it for the life of the process
    // without depending on a caller's data.
    static const Engine::Prefab<KovrenCore::ManagerBase> prefab("InputManager", []() -> KovrenCore::ManagerBase& {
        return Engine::GameObject::Create("InputManager").AddComponent<KovrenGame::InputManager>();
    });
    return prefab;
}

KovrenGame::HorizontalSwerveInputController& AddSwerveController(Engine::GameObject& host, Engine::Transform& target) {
    const SwerveRecord& data = InputContentData();
    auto& controller = host.AddComponent<KovrenGame::HorizontalSwerveInputController>();
    // The controller gets a pointer to the shared asset, so the two thresholds stay there, while
    // the bound, rotation and timing below are copied into the controller.
    controller.swerveSettings = &RequireAsset<KovrenGame::HorizontalSwerveSettings>(kSwerveSettingsAsset);
    controller.xBound = data.xBound;
    controller.rotateObject = data.rotateObject;
    controller.rotateAngle = data.rotateAngle;
    controller.updateType = data.updateType;
    controller.initOn = data.initOn;
    controller.targetTransform = Engine::Ref<Engine::Transform>(target);
    return controller;
}

}  // namespace KovrenContent
