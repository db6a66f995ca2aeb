#pragma once
// Mover: moves an object back and forth between two points for ever (MoverNew: the same in
// local positions). With startWithCurrentPosition it first travels from where it stands to its
// first point, taking a share of the duration matching the share of the distance.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {

class Mover : public Engine::Behaviour {
public:
    float duration = 1.0f;
    Engine::Ease reachEase = Engine::Ease::Linear;
    Engine::UpdateType updateType = Engine::UpdateType::Fixed;
    Engine::Ref<Engine::Transform> startTransform;
    Engine::Ref<Engine::Transform> endTransform;
    bool startWithCurrentPosition = false;
    bool goStartPosition = false;
    float gizmosSize = 0.5f;

    // The seconds of the first approach from `current` to `first` when the other end is
    // `second`: the full duration when the two ends coincide or the object is farther away.
    static float ApproachDuration(float duration, const Engine::Vector3& current, const Engine::Vector3& first,
                                  const Engine::Vector3& second);

    void Start() override;
    void OnDisable() override;

protected:
    virtual bool UseLocal() const { return false; }

private:
    Engine::Vector3 PointOf(const Engine::Transform& point) const;
    Engine::Vector3 Current() const;
    void Place(const Engine::Vector3& position);
    void PingPong(Engine::Vector3 from, Engine::Vector3 to);
    Engine::Tween MoveTo(const Engine::Vector3& from, const Engine::Vector3& to, float seconds);

    Engine::Tween _approachTween;
    Engine::Tween _loopTween;
};

class MoverNew : public Mover {
protected:
    bool UseLocal() const override { return true; }
};

}  // namespace KovrenGame
