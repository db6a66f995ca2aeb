/*
 * Builds scene objects, hands them to their scene and keeps each one's cached active state in step
 * with its parents. Creation goes through CreateWithTransform, which stores the object in the
 * scene before Attach reports its Transform to the current Runtime. SetActive changes the object's
 * own flag, lets RefreshActiveInHierarchy carry the result down the tree, then tells the Runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() {
    // Components go first, in reverse order of creation, while the object still exists.
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::make_unique<Transform>(), std::move(name), parent);
}

GameObject& GameObject::CreateWithTransform(std::unique_ptr<Transform> transform, std::string name, Transform* parent) {
    Runtime& runtime = Runtime::Current();
    Scene& scene = parent ? parent->GetGameObject().GetScene() : runtime.ActiveSceneForCreation();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    scene._objects.push_back(std::move(owned));
    scene._objectIds.push_back(object.GetInstanceID());
    // Set before Attach calls into the Runtime, because GetTransform dereferences this pointer
    // without a null test.
    object._transform = transform.get();
    object.Attach(std::move(transform));
    if (parent) object._transform->SetParent(parent, false);
    return object;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    Runtime::Current().OnComponentAttached(c);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer must be between 0 and 31.");
    _layer = layer;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform ? _transform->Parent() : nullptr;
    // An object whose own flag is on under an inactive parent gets true && false = false; its flag
    // survives, so it returns with the parent.
    const bool active = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    // The tree below was consistent with the old value; an unchanged value leaves it so.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    if (_transform)
        for (Transform* child : _transform->Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    // Toggling an object below an inactive parent leaves the cached value false, so the Runtime
    // hears nothing.
    if (was != _activeInHierarchy) Runtime::Current().OnActiveChanged(*this, _activeInHierarchy);
}

}  // namespace Engine
