#include "game/core/ManagerConstructor.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/IGameInitializer.h"

namespace KovrenCore {

Engine::Ref<ManagerConstructor> ManagerConstructor::Instance;

void ManagerConstructor::Awake() {
    if (Instance && Instance.Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    Instance = Engine::Ref<ManagerConstructor>(this);
    Engine::Application::SetTargetFrameRate(60);

    static const std::vector<Engine::Prefab<ManagerBase>> kNone;
    CreateAndInitializeManager(managerContainer ? managerContainer->initializeInitialManagers : kNone, _initializeInitialManagerList,
                               atSceneInitializeInitialManagerList);
    CreateAndInitializeManager(managerContainer ? managerContainer->initializeSecondaryManagers : kNone, _initializeSecondaryManagerList,
                               atSceneInitializeSecondaryManagerList);
    if (managerContainer)
        for (BaseEventBindings* bindings : managerContainer->managerEventBindings) {
            // An empty slot in the list ends the start-up with an error, like any other.
            if (!bindings) throw Engine::NullReferenceError("Object reference not set to an instance of an object.");
            bindings->BindEvents();
        }

    // A missing initializer (the game manager) ends the start-up with an error.
    IGameInitializer* initializer = FindInitializer();
    if (!initializer) throw Engine::NullReferenceError("Object reference not set to an instance of an object.");
    initializer->FireInitializeGame();
}

IGameInitializer* ManagerConstructor::FindInitializer() const {
    for (const auto* list : {&_initializeInitialManagerList, &_initializeSecondaryManagerList})
        for (const auto& manager : *list)
            if (auto* initializer = manager ? dynamic_cast<IGameInitializer*>(manager.Get()) : nullptr) return initializer;
    return nullptr;
}

void ManagerConstructor::CreateAndInitializeManager(const std::vector<Engine::Prefab<ManagerBase>>& blueprintManagerList,
                                                    std::vector<Engine::Ref<ManagerBase>>& targetList,
                                                    const std::vector<Engine::Ref<ManagerBase>>& atSceneList) {
    for (const auto& blueprint : blueprintManagerList) {
        ManagerBase& copy = Engine::Instantiate(blueprint, &GetTransform());
        targetList.emplace_back(copy);
        copy.Construct();
    }
    for (const auto& manager : atSceneList) {
        targetList.push_back(manager);
        manager->Construct();
    }
    for (auto& manager : targetList) manager->StartInitialization();
    for (auto& manager : targetList) manager->EndInitialization();
}

}  // namespace KovrenCore
