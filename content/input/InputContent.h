#pragma once
// Touch input's content: the swerve settings asset, the input manager's bindings asset and
// its prefab, and the steering controller put on the runner.
#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace KovrenGame {
class HorizontalSwerveInputController;
}

namespace KovrenContent {

// Registers "HorizontalSwerveSettings" and "InputManagerEventBindings".
void RegisterInputContent();

Engine::Prefab<KovrenCore::ManagerBase> InputManagerPrefab();

// The runner's steering on `host`, moving `target` sideways.
KovrenGame::HorizontalSwerveInputController& AddSwerveController(Engine::GameObject& host, Engine::Transform& target);

}  // namespace KovrenContent
