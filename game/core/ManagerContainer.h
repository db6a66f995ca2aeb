#pragma once
// ManagerContainer: the design-time lists of manager templates and bindings assets that
// the ManagerConstructor builds from.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/core/BaseEventBindings.h"
#include "game/core/ManagerBase.h"

namespace KovrenCore {

class ManagerContainer : public Engine::Object {
public:
    std::vector<Engine::Prefab<ManagerBase>> initializeInitialManagers;
    std::vector<Engine::Prefab<ManagerBase>> initializeSecondaryManagers;
    std::vector<BaseEventBindings*> managerEventBindings;  // assets live for the process

    const std::vector<Engine::Prefab<ManagerBase>>& InitializeInitialManagers() const { return initializeInitialManagers; }
    const std::vector<Engine::Prefab<ManagerBase>>& InitializeSecondaryManagers() const { return initializeSecondaryManagers; }
    const std::vector<BaseEventBindings*>& ManagerEventBindings() const { return managerEventBindings; }
};

// A design-time asset type with no fields.
class ResourceContainer : public Engine::Object {};

}  // namespace KovrenCore
