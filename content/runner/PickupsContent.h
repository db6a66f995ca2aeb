#pragma once
// The run's small economies as content: the heat manager, the coin spawner on the game
// canvas with its coin styles, and one pick-up prefab per kind.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"
#include "game/runner/CollectableBase.h"

namespace KovrenContent {

inline constexpr const char* kCoinSpawnerDataAsset = "CoinSpawnerData";

// Registers the "CoinSpawnerData" (the coin profiles, with their sprites).
void RegisterPickupsContent();

Engine::Prefab<KovrenCore::ManagerBase> HeatManagerPrefab();
Engine::Prefab<KovrenGame::CollectableBase> CollectablePrefab(KovrenGame::CollectableTypes kind);
// The coin layer over the game canvas, its coins flying to the money counter at the top right.
void AddCoinSpawner(Engine::GameObject& gameCanvas);

}  // namespace KovrenContent
