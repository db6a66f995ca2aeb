#pragma once
// ManagerBase: every long-lived service of the game. The ManagerConstructor builds the
// managers at scene start and calls their three phases in order.
#include "engine/core/Component.h"
#include "game/core/Singleton.h"

namespace KovrenCore {

class ManagerBase : public Engine::Behaviour {
public:
    virtual void Construct() {}
    virtual void StartInitialization() {}
    virtual void EndInitialization() {}

protected:
    // Re-registers T to the live instance in the scene.
    template <class T>
    void MakeSingleton() {
        Singleton::Remove<T>();
        (void)Singleton::Get<T>();
    }
};

}  // namespace KovrenCore
