#pragma once
// Looper: fires its actions one after another, one every betweenActionTime seconds, cycling
// until the loop is ended. RotateLooper: turns a target about an axis at a steady rate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

class Looper : public Engine::Behaviour {
public:
    bool loopOnEnable = false;
    float betweenActionTime = 1.0f;
    std::vector<Engine::Event<>> actionsForLoop;
    Engine::Event<> endLoopAction;

    void StartLoop();
    void EndLoop();
    int NextActionIndex() const { return _index; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void FireNext();

    int _index = 0;
    bool _looping = false;
};

class RotateLooper : public Engine::Behaviour {
public:
    Engine::Vector3 axis{0, 1, 0};
    Engine::Ref<Engine::Transform> targetTransform;
    float rotateAngle = 120;
    // 0: every frame, 1: every physics step.
    int updateType = 0;

    void ReverseAxis() { axis = -axis; }

    void Update() override;
    void FixedUpdate() override;

private:
    void Turn(float seconds);
};

}  // namespace KovrenGame
