#pragma once
// The names under which the forge's content registers its meshes, materials and the melt
// timeline, and the steps of the forge's build that other files of it call.
#include <string>

#include "game/core/types/SwordPartsType.h"

namespace KovrenContent {

inline constexpr const char* kTableMaterial = "ForgeTable";
inline constexpr const char* kRimMaterial = "ForgeTableRim";
inline constexpr const char* kBowlMaterial = "ForgeBowl";
inline constexpr const char* kLavaMaterial = "ForgeLava";
inline constexpr const char* kFireMaterial = "ForgeFire";
inline constexpr const char* kLavaMesh = "ForgeLavaMesh";
inline constexpr const char* kBowlMesh = "ForgeBowlMesh";
inline constexpr const char* kSwordLavaMaterial = "ForgeSwordLava";
inline constexpr const char* kSwordFakeMaterial = "ForgeSwordFake";
inline constexpr const char* kSwordHeatMaterial = "ForgeSwordHeat";

inline std::string OreMeshName(int level) { return "ForgeOreMesh_L" + std::to_string(level); }
inline std::string OreMaterialName(int level) { return "ForgeOre_L" + std::to_string(level); }
inline std::string SlotMaterialName(KovrenGame::SwordPartsType part) { return "ForgeSlot_" + std::to_string(static_cast<int>(part)); }

// Registers the melt cinematic's timeline from the cinematic data.
void RegisterMeltTimeline();
// The forge panel on a canvas of its own.
void BuildForgePanel();

}  // namespace KovrenContent
