#pragma once
// DoorBase: a trigger the player passes through. It acts once: on the player's entry it
// calls OnDoorTriggered and then removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace KovrenGame {

class DoorBase : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> nameTextField;
    Engine::Text* NameTextField() const { return nameTextField.Get(); }

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    virtual void OnDoorTriggered(Engine::Collider& other) = 0;

private:
    bool _triggered = false;
};

}  // namespace KovrenGame
