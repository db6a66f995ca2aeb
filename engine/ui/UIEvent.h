#pragma once
// UIEvent<Args...>: the listener list of a UI control (a button's onClick, a toggle's
// onValueChanged): an Engine::Event whose listeners are added, removed one by one, by owner
// or all at once, and counted.
#include "engine/core/Event.h"

namespace Engine {

template <class... Args>
class UIEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Callback;

    ListenerId AddListener(Callback callback, const void* owner = nullptr) { return this->Add(std::move(callback), owner); }
    void RemoveListener(ListenerId id) { this->Remove(id); }
    void RemoveListenersOf(const void* owner) { this->RemoveOwner(owner); }
    void RemoveAllListeners() { this->RemoveAll(); }
    size_t ListenerCount() const { return this->Count(); }
};

}  // namespace Engine
