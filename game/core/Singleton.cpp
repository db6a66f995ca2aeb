/*
 * Keeps the registry's shared state in function-local statics, built on first call, so even a call
 * made during static initialization finds them ready, whatever the file order.
 */
#include "game/core/Singleton.h"

#include "engine/util/Format.h"

namespace KovrenCore {

Singleton::Registry& Singleton::State() {
    static Registry registry;
    return registry;
}

std::map<std::type_index, std::vector<Singleton::Factory>>& Singleton::Factories() {
    static std::map<std::type_index, std::vector<Factory>> factories;
    return factories;
}

std::string Singleton::CannotCreateMessage(const std::string& typeName) {
    return Engine::StringFormat("{0} cannot be created in {1} module.", {typeName, "Singleton"});
}

// The registered factories stay, so the next GetImplementationsOf makes new instances from them.
// Each lock covers only its own cache.
void Singleton::ResetForTests() {
    Registry& s = State();
    {
        std::lock_guard lock(s.syncLockPureFabric);
        s.pureFabricInstances.clear();
    }
    {
        std::lock_guard lock(s.syncLockEngineObjects);
        s.engineObjectInstances.clear();
    }
    std::lock_guard lock(s.syncLockImplementations);
    s.interfaceInstances.clear();
}

}  // namespace KovrenCore
