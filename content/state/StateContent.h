#pragma once
// The game state's content: its data assets (the score variables, the cost curves), its
// bindings assets, and the prefabs of its managers and of the level.
#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"
#include "game/state/LevelMono.h"

namespace KovrenContent {

// Registers the score variables and cost lists (by name, and "CostList_<id>") and the
// "GameManagerEventBindings", "LevelManagerEventBindings" and "ScoreManagerEventBindings".
void RegisterStateContent();

Engine::Prefab<KovrenCore::ManagerBase> GameManagerPrefab();
Engine::Prefab<KovrenCore::ManagerBase> LevelManagerPrefab();
Engine::Prefab<KovrenCore::ManagerBase> ScoreManagerPrefab();
Engine::Prefab<KovrenEssential::LevelMono> LevelPrefab();

}  // namespace KovrenContent
