/*
 * Moves a coin through two phases, a fall and a flight, and pays out on arrival. Build sets the
 * timers and throw speed and arms the coin; Update does nothing until then. When the fall's delay
 * runs out, the current position becomes the start of the flight. Arrival disarms the coin,
 * invokes the score event and destroys the object.
 */
#include "game/runner/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"

namespace KovrenGame {

void Coin::Awake() {
    _image = GetGameObject().GetComponent<Engine::Image>();
    // Kept as the full size that the shrink at the end of the flight is measured from.
    _localScale = GetTransform().LocalScale();
}

void Coin::Build(const Engine::Vector3& start, const Engine::Vector3& target, int addAmount, bool spread, bool useGravity,
                 std::function<void(int)> onScoreAction, Engine::Sprite* coinSprite) {
    _addAmount = addAmount;
    _targetPos = target;
    _startPos = start;
    if (onScoreAction) _onScoreAction = OnCoinScored.Add(std::move(onScoreAction));
    if (coinSprite && _image) _image->SetSprite(coinSprite);
    const float reach = spread ? 2.0f : 1.0f;
    _vel = Engine::Vector2(Engine::Random::Range(-reach, reach) * (spread ? 1.0f : 2.0f),
                           Engine::Random::Range(-reach, reach) * (spread ? 1.0f : 2.0f));
    GetTransform().SetLocalPosition(start);
    _delay = Engine::Random::Range(0.5f, 1.5f);
    // A zero delay skips the fall, so the first update already flies.
    if (!useGravity) {
        _delay = 0;
        _vel = Engine::Vector2(0, 0);
    }
    _animTimer = 0;
    _startPosSet = false;
    _built = true;
}

void Coin::Update() {
    if (!_built) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& transform = GetTransform();
    // The delay runs down at 5 per second, so 0.5 to 1.5 means a fall of 0.1 to 0.3 s.
    _delay -= 5 * dt;
    if (_delay > 0) {
        _vel.y -= 5.5f * dt;
        transform.SetLocalPosition(transform.LocalPosition() + Engine::Vector3(_vel.x, _vel.y, 0));
        return;
    }
    // Replaces the start given to Build, otherwise the coin would jump back after falling.
    if (!_startPosSet) {
        _startPos = transform.LocalPosition();
        _startPosSet = true;
    }
    // Running at 2 per second, the flight takes half a second.
    _animTimer += 2 * dt;
    transform.SetLocalPosition(_startPos + (_targetPos - _startPos) * Engine::Mathf::Clamp01(_animTimer));
    if (_animTimer > 0.85f) {
        // At 0.925 the coin is at half size, and it reaches zero at 1.
        const float shrink = Engine::Mathf::Clamp01(1 - (_animTimer - 0.85f) / 0.15f);
        transform.SetLocalScale(_localScale * shrink);
    }
    if (_animTimer > 1) {
        const int amount = _addAmount;
        _addAmount = 0;
        _animTimer = 0;
        // Cleared before the event, so a later update cannot pay the amount again.
        _built = false;
        // The listener must still be registered here, so its removal follows.
        OnCoinScored.Invoke(amount);
        OnCoinScored.Remove(_onScoreAction);
        Engine::Destroy(GetGameObject());
    }
}

}  // namespace KovrenGame
