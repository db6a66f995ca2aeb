#pragma once
// SingletonDataAsset<T>: a data asset that exists once, loaded on first use from the
// resources by T's simple name (for BossStatsData, the resource "BossStatsData").
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace KovrenCore {

template <class T>
class SingletonDataAsset : public Engine::Object {
public:
    static T* Instance() {
        if (!_instance) _instance = Engine::Ref<T>(Engine::Resources::Load<T>(SimpleName()));
        return _instance.Get();
    }

    // The type's name without its namespaces.
    static std::string SimpleName() {
        const std::string full = Engine::DemangledTypeName(typeid(T));
        const auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

private:
    static inline Engine::Ref<T> _instance;
};

}  // namespace KovrenCore
