#pragma once
// ChunkHighScore: the finale tower, a chunk group of stacked segments each worth
// valuePerSegment heat. The player entering it starts the finale; the saved best height is
// marked with an arrow and a camera target. PlayerMoveDirectionChanger: the trigger where the
// climb begins.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/runner/ChunkGroupBase.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace KovrenGame {

class HighScoreSegment;

class ChunkHighScore : public ChunkGroupBase {
public:
    // Design time.
    std::vector<Engine::Color> colorList;
    std::vector<std::string> scoreNames;
    std::vector<Engine::Ref<HighScoreSegment>> scoreSegments;
    Engine::Ref<Engine::Transform> highScoreArrow;
    int valuePerSegment = 7;

    Engine::Transform* HighScoreArrow() const { return highScoreArrow.Get(); }
    Engine::Transform* HighScoreTarget() const { return _highScoreTarget.Get(); }

    // How many segments `currentVal` heat opens: whole segments, at most the tower's height.
    int CutAll(int currentVal) const;
    // Opens segment `index` over `time` seconds and spends its heat (an index off the tower does nothing).
    void OpenSegment(int index, float time);

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static bool IsPlayer(const Engine::Collider& other);

private:
    Engine::Ref<Engine::Transform> _highScoreTarget;
};

class PlayerMoveDirectionChanger : public Engine::Behaviour {
public:
    Engine::Vector3 moveDirection{0, 1, 0};

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace KovrenGame
