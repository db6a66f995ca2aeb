#pragma once
// The store's content: the cosmetic containers and resources built from the cosmetics data
// (each item with its low-poly model, store podium model and silhouette, and its generated
// icon, silhouette and outline images), the cosmetic manager's bindings asset, and the
// manager's prefab.
#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"

namespace KovrenContent {

inline constexpr const char* kCosmeticResourcesAsset = "CosmeticResources";

// Registers "CostumeContainer", "HandCostumeContainer", "AccessoryContainer",
// "CosmeticResources" and "CosmeticManagerEventBindings".
void RegisterStoreContent();

Engine::Prefab<KovrenCore::ManagerBase> CosmeticManagerPrefab();

}  // namespace KovrenContent
