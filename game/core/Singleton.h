#pragma once
// Singleton: the process-wide registry that hands out one instance per type.
//
//   if (auto gm = Singleton::Get<GameManager>()) gm->SaveCore();
//
// Engine types (components, data assets) are searched in the loaded scene (assets among
// the loaded resources) and cached as Ref<T>: a cached object that was destroyed keeps
// failing the alive test until Remove<T>() forgets it. Plain classes are created once and
// live for the process. The locks are re-entrant, so a plain class may look up another in
// its constructor.
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace KovrenCore {

class Singleton {
public:
    // The live (or cached, possibly dead) engine object of type T, or an empty Ref.
    template <class T>
    requires std::is_base_of_v<Engine::Object, T> &&(!std::is_same_v<Engine::Object, T>)static Engine::Ref<T> Get() {
        std::lock_guard lock(State().syncLockEngineObjects);
        auto& cache = State().engineObjectInstances;
        if (auto it = cache.find(typeid(T)); it != cache.end()) return Engine::Ref<T>(static_cast<T*>(it->second.object), it->second.life);
        T* found = Find<T>();
        if (!found) return {};
        Engine::Ref<T> ref(found);
        cache[typeid(T)] = CachedObject{found, ref.Token()};
        return ref;
    }

    // The one plain instance of T, created on first use with its parameterless constructor.
    template <class T>
    requires(!std::is_base_of_v<Engine::Object, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) static T& Get() {
        std::lock_guard lock(State().syncLockPureFabric);
        auto& cache = State().pureFabricInstances;
        auto it = cache.find(typeid(T));
        if (it == cache.end()) it = cache.emplace(typeid(T), std::shared_ptr<void>(std::make_shared<T>())).first;
        return *static_cast<T*>(it->second.get());
    }

    // Interfaces (abstract classes outside the engine's types) and the engine's root type
    // cannot be created.
    template <class T>
    requires(std::is_abstract_v<T> && !std::is_base_of_v<Engine::Object, T>) || std::is_same_v<Engine::Object, T> static void Get() {
        throw Engine::NotSupportedError(CannotCreateMessage(Engine::DemangledTypeName(typeid(T))));
    }

    // Forgets the cached engine object of type T, so the next Get searches again.
    template <class T>
    static void Remove() {
        std::lock_guard lock(State().syncLockEngineObjects);
        State().engineObjectInstances.erase(typeid(T));
    }

    // One instance of every concrete class registered as an implementation of T.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetImplementationsOf() {
        std::lock_guard lock(State().syncLockImplementations);
        auto& cache = State().interfaceInstances;
        auto it = cache.find(typeid(T));
        if (it == cache.end()) {
            std::vector<std::shared_ptr<void>> made;
            for (auto& factory : Factories()[typeid(T)]) made.push_back(factory.make());
            it = cache.insert_or_assign(typeid(T), std::move(made)).first;
        }
        std::vector<std::shared_ptr<T>> out;
        for (auto& instance : it->second) out.push_back(std::static_pointer_cast<T>(instance));
        return out;
    }

    // C++ has no type scan, so implementations announce themselves.
    template <class Interface, class Implementation>
    static void RegisterImplementation() {
        static_assert(std::is_base_of_v<Interface, Implementation> && !std::is_abstract_v<Implementation>);
        std::lock_guard lock(State().syncLockImplementations);
        auto& factories = Factories()[typeid(Interface)];
        // A class is in the module once, however often it announces itself.
        for (const auto& known : factories)
            if (known.type == typeid(Implementation)) return;
        factories.push_back({typeid(Implementation), [] {
                                 return std::static_pointer_cast<void>(std::shared_ptr<Interface>(std::make_shared<Implementation>()));
                             }});
    }

    static std::string CannotCreateMessage(const std::string& typeName);

    // Forgets every cache (test fixture only; the game never resets the registry).
    static void ResetForTests();

private:
    // Components and objects in the running scene; other engine objects (data assets)
    // among the loaded resources.
    template <class T>
    static T* Find() {
        if constexpr (std::is_base_of_v<Engine::Component, T> || std::is_base_of_v<Engine::GameObject, T>) {
            return Engine::Runtime::TryCurrent() ? Engine::FindObjectOfType<T>() : nullptr;
        } else {
            const auto assets = Engine::Resources::LoadAll<T>();
            return assets.empty() ? nullptr : assets.front();
        }
    }

    // Stored as the T* it was found as, so a dead entry still rebuilds its Ref<T>.
    struct CachedObject {
        void* object;
        std::shared_ptr<Engine::LifeToken> life;
    };
    struct Registry {
        std::recursive_mutex syncLockPureFabric;
        std::recursive_mutex syncLockEngineObjects;
        std::recursive_mutex syncLockImplementations;
        std::map<std::type_index, std::shared_ptr<void>> pureFabricInstances;
        std::map<std::type_index, CachedObject> engineObjectInstances;
        std::map<std::type_index, std::vector<std::shared_ptr<void>>> interfaceInstances;
    };
    struct Factory {
        std::type_index type;
        std::shared_ptr<void> (*make)();
    };
    static Registry& State();
    static std::map<std::type_index, std::vector<Factory>>& Factories();
};

}  // namespace KovrenCore
