#pragma once
// The high-score finale as content: the tower of segments (two coloured halves each, the climb
// trigger in front, the best-height arrow beside) and the climb on the runner.
#include "engine/core/Prefab.h"
#include "game/runner/ChunkHighScore.h"

namespace KovrenContent {

// Reads the tower's data, so a broken file stops the start-up rather than the first finale.
void RegisterFinaleContent();
Engine::Prefab<KovrenGame::ChunkHighScore> HighScoreTowerPrefab();

}  // namespace KovrenContent
