#pragma once
// Prefab factories of the game scene: the managers, their container and bindings, and the
// level template.
#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"
#include "game/state/LevelMono.h"

namespace KovrenContent {

Engine::Prefab<KovrenCore::ManagerBase> GameManagerPrefab();
Engine::Prefab<KovrenCore::ManagerBase> LevelManagerPrefab();
Engine::Prefab<KovrenCore::ManagerBase> ScoreManagerPrefab();
Engine::Prefab<KovrenEssential::LevelMono> LevelPrefab();

// The bindings assets and the "ManagerContainer" asset that lists the manager groups.
void RegisterManagerAssets();

}  // namespace KovrenContent
