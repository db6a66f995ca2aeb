#pragma once
// ManagerConstructor: runs first in the game scene (execution order -1) and builds every
// manager: the initial group, then the secondary group, each through Construct, then
// StartInitialization, then EndInitialization; then it binds the events and fires the
// game's initialized event. A manager that fails is reported and skips its later phases;
// the others go on. A second constructor in the same scene destroys itself.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ManagerBase.h"
#include "game/core/ManagerContainer.h"

namespace KovrenCore {

class IGameInitializer;

class ManagerConstructor : public Engine::Behaviour {
public:
    static Engine::Ref<ManagerConstructor> Instance;

    ManagerContainer* managerContainer = nullptr;
    std::vector<Engine::Ref<ManagerBase>> atSceneInitializeInitialManagerList;
    std::vector<Engine::Ref<ManagerBase>> atSceneInitializeSecondaryManagerList;

    int ExecutionOrder() const override { return -1; }
    void Awake() override;

    const ManagerContainer* GetManagerContainer() const { return managerContainer; }
    const std::vector<Engine::Ref<ManagerBase>>& InitialManagers() const { return _initializeInitialManagerList; }
    const std::vector<Engine::Ref<ManagerBase>>& SecondaryManagers() const { return _initializeSecondaryManagerList; }

private:
    // The first built manager that started without failing and announces the game's
    // initialization, or null.
    IGameInitializer* FindInitializer() const;
    bool IsFailed(const Engine::Ref<ManagerBase>& manager) const;
    void CreateAndInitializeManager(const std::vector<Engine::Prefab<ManagerBase>>& blueprintManagerList,
                                    std::vector<Engine::Ref<ManagerBase>>& targetList,
                                    const std::vector<Engine::Ref<ManagerBase>>& atSceneList);

    std::vector<Engine::Ref<ManagerBase>> _initializeInitialManagerList;
    std::vector<Engine::Ref<ManagerBase>> _initializeSecondaryManagerList;
    // Managers whose start-up raised an error: reported, and left out of their later phases.
    std::vector<Engine::Ref<ManagerBase>> _failedManagers;
};

}  // namespace KovrenCore
