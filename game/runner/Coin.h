#pragma once
// Coin: one coin flying on the screen canvas. It falls for a short random delay when thrown
// with gravity, then flies to the counter, shrinks on the last stretch and hands its amount
// to the callback when it arrives.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace KovrenGame {

class Coin : public Engine::Behaviour {
public:
    Engine::Event<int> OnCoinScored;

    void Awake() override;
    void Update() override;

    void Build(const Engine::Vector3& start, const Engine::Vector3& target, int addAmount, bool spread, bool useGravity,
               std::function<void(int)> onScoreAction, Engine::Sprite* coinSprite);
    int AddAmount() const { return _addAmount; }

private:
    int _addAmount = 0;
    Engine::Vector3 _targetPos{0, 0, 0};
    Engine::Vector3 _startPos{0, 0, 0};
    Engine::Vector2 _vel{0, 0};
    float _animTimer = 0;
    float _delay = 0;
    Engine::ListenerId _onScoreAction = 0;
    Engine::Ref<Engine::Image> _image;
    Engine::Vector3 _localScale{1, 1, 1};
    bool _startPosSet = false;
    bool _built = false;
};

}  // namespace KovrenGame
