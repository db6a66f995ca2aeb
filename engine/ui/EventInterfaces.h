#pragma once
// Pointer handler interfaces for components, and ExecuteEvents, which calls them.
// An event goes to the handlers on one object; ExecuteHierarchy looks for the first
// object from the target upwards that has a handler, as bubbling does. Only active,
// enabled components are called; each call is isolated (an exception is logged and the
// frame goes on).
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventData.h"

namespace Engine {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

namespace ExecuteEvents {

template <class Handler>
Handler* AsHandler(Component& component) {
    auto* handler = dynamic_cast<Handler*>(&component);
    return handler && component.IsAlive() && component.IsActiveAndEnabled() ? handler : nullptr;
}

template <class Handler>
bool CanHandle(const GameObject& object) {
    for (auto& component : object.Components())
        if (AsHandler<Handler>(*component)) return true;
    return false;
}

// Calls `call(handler)` on every handler of `object`; true when there was one.
template <class Handler, class F>
bool Execute(GameObject* object, F&& call) {
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
    bool handled = false;
    const auto& components = object->Components();
    const size_t count = components.size();  // components added by a handler wait for the next event
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component& component = *components[i];
        Handler* handler = AsHandler<Handler>(component);
        if (!handler) continue;
        handled = true;
        Runtime::Current().Isolate(&component, "pointer event", [&] { call(*handler); });
    }
    return handled;
}

// The first object from `object` upwards with a handler.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    if (!object || !object->IsAlive()) return nullptr;
    for (Transform* t = &object->GetTransform(); t; t = t->Parent())
        if (CanHandle<Handler>(t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

// Sends to the first object from `object` upwards with a handler; returns that object.
template <class Handler, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, std::forward<F>(call));
    return target;
}

}  // namespace ExecuteEvents
}  // namespace Engine
