#pragma once
// GameObject: a named node of a scene that owns its components; its Transform is
// always the first component.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object with a Transform in the active scene (or, while a
    // prefab or scene is being built, in that dormant context).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a Transform subtype as the first component (the UI's RectTransform).
    template <class TTransform>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the name is moved on, not copied.
    static GameObject& CreateWith(std::string name = "GameObject", Transform* parent = nullptr) {
        return CreateWithTransform(std::make_unique<TTransform>(), std::move(name), parent);
    }
    static GameObject& CreateWithTransform(std::unique_ptr<Transform> transform, std::string name, Transform* parent);

    ~GameObject() override;

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and under active parents; kept up to date by SetActive and re-parenting.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Adds a component; on a live, active object its Awake and OnEnable run before this
    // returns. One added to an object whose destruction callbacks are running never runs.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref)._callbacks = detail::CallbackMaskOf<T>();
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* cast = dynamic_cast<T*>(c.get()); cast && c->IsAlive()) return cast;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* cast = dynamic_cast<T*>(c.get()); cast && c->IsAlive()) out.push_back(cast);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    // Recomputes the cached ActiveInHierarchy here and below, after its own flag or its
    // parent changed.
    void RefreshActiveInHierarchy();

    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _dying = false;  // its destruction callbacks are running: no more waking, hierarchy fixed
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : _transform->Children())
        if (auto* c = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : _transform->Children())
        for (T* c : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

}  // namespace Engine
