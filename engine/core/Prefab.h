#pragma once
// Prefab<T>: a named factory that builds a fresh object tree and returns its root T
// (a component of the root object, or the GameObject itself).
//
// Factories run in a dormant context: every field is set before any Awake runs;
// Instantiate then activates the finished tree. Template() is a read-only instance built
// once per runtime in a dormant asset scene where no callback ever runs.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Engine {

template <class T>
class Prefab {
public:
    using Factory = std::function<T&()>;

    Prefab() = default;
    Prefab(std::string name, Factory factory) : _state(std::make_shared<State>(State{std::move(name), std::move(factory), {}})) {}

    bool IsSet() const { return _state && _state->factory; }
    explicit operator bool() const { return IsSet(); }
    const std::string& Name() const {
        static const std::string none;
        return _state ? _state->name : none;
    }

    // The template instance, built on first use in the dormant asset scene.
    const T& Template() const {
        Require();
        if (!_state->templ) {
            auto& runtime = Runtime::Current();
            T* built = nullptr;
            runtime.BuildDormant(runtime.AssetScene(), [&] { built = &_state->factory(); });
            _state->templ = Ref<T>(built);
        }
        return *_state->templ;
    }

    // Builds a tree in the active scene without activating it (Instantiate's first half).
    T& BuildDormant() const {
        Require();
        auto& runtime = Runtime::Current();
        T* built = nullptr;
        runtime.BuildDormant(runtime.ActiveSceneForCreation(), [&] { built = &_state->factory(); });
        return *built;
    }

private:
    void Require() const {
        if (!IsSet()) throw NullReferenceError("The prefab is not set.");
    }
    struct State {
        std::string name;
        Factory factory;
        Ref<T> templ;
    };
    std::shared_ptr<State> _state;
};

template <class T>
GameObject& RootObjectOf(T& built) {
    if constexpr (std::is_base_of_v<GameObject, T>)
        return built;
    else
        return built.GetGameObject();
}

// Builds the prefab under `parent` (local pose kept) and activates it: Awake and
// OnEnable of the new tree run before this returns.
template <class T>
T& Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
    T& built = prefab.BuildDormant();
    GameObject& root = RootObjectOf(built);
    if (parent) root.GetTransform().SetParent(parent, false);
    Runtime::Current().Awaken(root);
    return built;
}

// Same, placed at a world position and rotation.
template <class T>
T& Instantiate(const Prefab<T>& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    T& built = prefab.BuildDormant();
    GameObject& root = RootObjectOf(built);
    if (parent) root.GetTransform().SetParent(parent, false);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    Runtime::Current().Awaken(root);
    return built;
}

}  // namespace Engine
