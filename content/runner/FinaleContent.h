#pragma once
// The high-score finale as content: the tower of segments (two coloured halves each with its
// score written on, the climb trigger in front, the best-height arrow beside), built into the
// bonus sectors that end on it, and the climb and the run's end after it on the runner.
#include "engine/core/Prefab.h"
#include "game/runner/ChunkHighScore.h"

namespace Engine {
class Transform;
}

namespace KovrenGame {
class InfiniteMainTarget;
}

namespace KovrenContent {

// Reads the tower's data, so a broken file stops the start-up rather than the first finale.
void RegisterFinaleContent();
Engine::Prefab<KovrenGame::ChunkHighScore> HighScoreTowerPrefab();
// The tower's objects under `parent` (a sector being built), standing at the parent's origin;
// its entry trigger lies 2 x climbTriggerDistance in front of it, the climb trigger half-way.
KovrenGame::ChunkHighScore& BuildHighScoreTower(Engine::Transform* parent);
// The climb and the run's end after the finale, on the runner's object.
void AddFinaleToRunner(KovrenGame::InfiniteMainTarget& runner);

}  // namespace KovrenContent
