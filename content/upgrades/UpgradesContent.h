#pragma once
// The start upgrades' content: the row of buttons on a canvas of its own (each with its
// panel, its generated upgrade and collected icons and its label) carried by the manager's
// object, and the manager's bindings asset.
#include "engine/core/Prefab.h"
#include "game/core/ManagerBase.h"

namespace KovrenContent {

// Registers the icons and "StartUpgradeManagerEventBindings".
void RegisterUpgradesContent();

Engine::Prefab<KovrenCore::ManagerBase> StartUpgradeManagerPrefab();

}  // namespace KovrenContent
