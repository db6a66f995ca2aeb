/*
 * Awake drives the start-up: it claims the static Instance, runs the two manager groups one after
 * the other, binds the events and finally fires the initializer. CreateAndInitializeManager fills
 * each group's list and records failures in _failedManagers, which FindInitializer consults before
 * choosing. The secondary group is not created until the initial group has been through its
 * phases, so its managers can build on the initial ones.
 */
#include "game/core/ManagerConstructor.h"

#include <algorithm>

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

    // Stands in for a missing container, so managers placed in the scene still go through their
    // phases.
    static const std::vector<Engine::Prefab<ManagerBase>> kNone;
    CreateAndInitializeManager(managerContainer ? managerContainer->initializeInitialManagers : kNone, _initializeInitialManagerList,
                               atSceneInitializeInitialManagerList);
    CreateAndInitializeManager(managerContainer ? managerContainer->initializeSecondaryManagers : kNone, _initializeSecondaryManagerList,
                               atSceneInitializeSecondaryManagerList);
    if (managerContainer)
        for (BaseEventBindings* bindings : managerContainer->managerEventBindings) {
            // An empty slot in the bindings list ends the start-up with an error.
            if (!bindings) throw Engine::NullReferenceError("Object reference not set to an instance of an object.");
            bindings->BindEvents();
        }

    // A missing initializer (the game manager) ends the start-up with an error.
    IGameInitializer* initializer = FindInitializer();
    if (!initializer) throw Engine::NullReferenceError("Object reference not set to an instance of an object.");
    initializer->FireInitializeGame();
}

IGameInitializer* ManagerConstructor::FindInitializer() const {
    // The initial group is searched first, so its initializer wins over one in the secondary
    // group.
    for (const auto* list : {&_initializeInitialManagerList, &_initializeSecondaryManagerList})
        for (const auto& manager : *list)
            if (auto* initializer = manager && !IsFailed(manager) ? dynamic_cast<IGameInitializer*>(manager.Get()) : nullptr)
                return initializer;
    return nullptr;
}

// Every step of every manager runs on its own: a manager that fails is reported with its
// name and skips its later phases, and every other manager still goes through all three.
void ManagerConstructor::CreateAndInitializeManager(const std::vector<Engine::Prefab<ManagerBase>>& blueprintManagerList,
                                                    std::vector<Engine::Ref<ManagerBase>>& targetList,
                                                    const std::vector<Engine::Ref<ManagerBase>>& atSceneList) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // A false result from Isolate lists the manager as failed, which makes its later phase calls
    // return at once.
    auto phase = [&](Engine::Ref<ManagerBase>& manager, const char* what, void (ManagerBase::*step)()) {
        if (IsFailed(manager)) return;
        if (!runtime.Isolate(manager.Get(), what, [&] { ((*manager).*step)(); })) _failedManagers.push_back(manager);
    };
    for (const auto& blueprint : blueprintManagerList) {
        // Stays null when instantiation fails; that template then leaves no entry in targetList.
        ManagerBase* copy = nullptr;
        runtime.Isolate(this, "creating a manager", [&] { copy = &Engine::Instantiate(blueprint, &GetTransform()); });
        if (!copy) continue;
        targetList.emplace_back(*copy);
        // Construct runs before the next template is instantiated. With templates A and B and
        // scene manager C, the order is create A, Construct A, create B, Construct B, Construct C.
        phase(targetList.back(), "Construct", &ManagerBase::Construct);
    }
    for (const auto& manager : atSceneList) {
        targetList.push_back(manager);
        phase(targetList.back(), "Construct", &ManagerBase::Construct);
    }
    // Separate loops let EndInitialization count on StartInitialization having been attempted on
    // the whole group.
    for (auto& manager : targetList) phase(manager, "StartInitialization", &ManagerBase::StartInitialization);
    for (auto& manager : targetList) phase(manager, "EndInitialization", &ManagerBase::EndInitialization);
}

bool ManagerConstructor::IsFailed(const Engine::Ref<ManagerBase>& manager) const {
    return std::find(_failedManagers.begin(), _failedManagers.end(), manager) != _failedManagers.end();
}

}  // namespace KovrenCore
