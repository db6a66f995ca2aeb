#pragma once
// The forge's content: its layers, meshes, materials, the melt cinematic's timeline and the
// drag manager's bindings asset; the prefabs of the drag manager, of the ore of every level
// and of the merge effect; and the forge itself, built into the game scene.
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ManagerBase.h"
#include "game/forge/OreBase.h"

namespace KovrenContent {

// The physics layers of the forge.
inline constexpr int kOreLayer = 20;
inline constexpr int kOreSlotLayer = 21;
inline constexpr int kShowroomLayer = 22;
inline constexpr int kForgeDropZoneLayer = 23;
inline constexpr const char* kOreLayerName = "Ore";
inline constexpr const char* kOreSlotLayerName = "OreSlot";
inline constexpr const char* kShowroomLayerName = "Showroom";
inline constexpr const char* kForgeDropZoneLayerName = "ForgeDropZone";

inline constexpr const char* kMeltTimelineAsset = "MeltCinematic";

// Names the forge's layers and registers its meshes, materials, the "MeltCinematic" timeline
// and the "DragAndDropManagerEventBindings".
void RegisterForgeContent();

// The drag manager with its cursor and its sphere caster as children.
Engine::Prefab<KovrenCore::ManagerBase> DragAndDropManagerPrefab();
// One ore template per level of the ores data, level 1 first.
const std::vector<Engine::Prefab<KovrenGame::OreBase>>& OreTemplatePrefabs();
Engine::Prefab<Engine::ParticleSystem> OreMergeEffectPrefab();

// Builds the forge into the scene being built: the table with its ores, slots and spawner,
// the lava bowl and the melt, the panel, and the forge's controllers.
void BuildForge();

}  // namespace KovrenContent
