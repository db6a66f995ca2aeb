#pragma once
// GameEvent: a design-time event asset with registered listeners; GameEventListener: a
// scene component that registers itself while enabled and answers with its response.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KovrenCore {

class GameEventListener;

class GameEvent : public Engine::Object {
public:
    std::vector<Engine::Ref<GameEventListener>> listeners;
    Engine::Event<> OnEvent;

    void AddListener(GameEventListener& listener);
    void RemoveListener(GameEventListener& listener);
    // OnEvent first, then every registered listener's response in list order.
    void Fire();
};

class GameEventListener : public Engine::Behaviour {
public:
    GameEvent* eventToListen = nullptr;  // design time
    Engine::Event<> response;            // design time

    GameEvent* EventToListen() const { return eventToListen; }
    void OnEnable() override {
        if (eventToListen) eventToListen->AddListener(*this);
    }
    void OnDisable() override {
        if (eventToListen) eventToListen->RemoveListener(*this);
    }
};

inline void GameEvent::AddListener(GameEventListener& listener) { listeners.emplace_back(listener); }

inline void GameEvent::RemoveListener(GameEventListener& listener) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
        if (it->Raw() == &listener) {
            listeners.erase(it);
            return;
        }
}

inline void GameEvent::Fire() {
    OnEvent.Invoke();
    const auto snapshot = listeners;  // a response may unregister listeners
    for (auto& listener : snapshot)
        if (listener) listener->response.Invoke();
}

}  // namespace KovrenCore
