/*
 * Drives the object's position with tweens between two points. Start reads both points once, so
 * moving the end transforms later does not change the path; it then either places the object on
 * the first point and loops, or approaches that point and loops on completion. Positions are read
 * and written through UseLocal, so one override switches the whole motion to local space.
 */
#include "game/runner/Mover.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KovrenGame {

float Mover::ApproachDuration(float duration, const Engine::Vector3& current, const Engine::Vector3& first, const Engine::Vector3& second) {
    const float between = glm::distance(first, second);
    const float away = glm::distance(current, first);
    // With the ends 10 apart and the object 4 from the first, the approach takes 0.4 of the
    // duration. Testing for zero distance first also protects the division below.
    if (between <= 0 || away >= between) return duration;
    return duration * (away / between);
}

Engine::Vector3 Mover::PointOf(const Engine::Transform& point) const { return UseLocal() ? point.LocalPosition() : point.Position(); }
Engine::Vector3 Mover::Current() const { return UseLocal() ? GetTransform().LocalPosition() : GetTransform().Position(); }
void Mover::Place(const Engine::Vector3& position) {
    if (UseLocal())
        GetTransform().SetLocalPosition(position);
    else
        GetTransform().SetPosition(position);
}

void Mover::Start() {
    if (!startTransform || !endTransform) return;
    const Engine::Vector3 first = PointOf(goStartPosition ? *startTransform : *endTransform);
    const Engine::Vector3 second = PointOf(goStartPosition ? *endTransform : *startTransform);
    if (!startWithCurrentPosition) {
        Place(first);
        PingPong(first, second);
        return;
    }
    const float seconds = ApproachDuration(duration, Current(), first, second);
    _approachTween = MoveTo(Current(), first, seconds).OnComplete([this, first, second] { PingPong(first, second); });
}

Engine::Tween Mover::MoveTo(const Engine::Vector3& from, const Engine::Vector3& to, float seconds) {
    // The tween is bound to this component: it stops as soon as the object is gone.
    return Engine::Tweens::Float(0, 1, seconds, [this, from, to](float v) { Place(from + (to - from) * v); })
        .SetEase(reachEase)
        .SetUpdate(updateType)
        .SetTarget(*this);
}

void Mover::PingPong(Engine::Vector3 from, Engine::Vector3 to) {
    _loopTween.Kill();
    // Yoyo with -1 loops runs the same leg there and back without end.
    _loopTween = MoveTo(from, to, duration).SetLoops(-1, Engine::LoopType::Yoyo);
}

void Mover::OnDisable() {
    _approachTween.Kill();
    _loopTween.Kill();
}

}  // namespace KovrenGame
