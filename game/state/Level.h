#pragma once
// Level: the game's level object. It reports the level start on its first frame, waits
// in the state Init, and turns the first press outside the UI into the run's start.
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/state/LevelMono.h"

namespace KovrenEssential {

class Level : public LevelMono {
public:
    bool IsLevelStarted() const { return _isLevelStarted; }

    void Awake() override;
    void Start() override { StartLevel(); }
    void Update() override;

    void StartLevel();
    void OnFirstTouch();

private:
    bool IsPointerOverUi(const Engine::Vector2& screenPosition);

    bool _isLevelStarted = false;
};

}  // namespace KovrenEssential
