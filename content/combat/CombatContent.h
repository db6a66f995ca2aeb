#pragma once
// The sword and the player's content: every sword part record of the ladder with its visible
// part, the part containers, the hand's animator controller, and the prefabs of the sword,
// its parts, the hit spark and the player with its hand.
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartBase.h"

namespace KovrenContent {

inline constexpr const char* kAllSwordPartsAsset = "AllSwordParts";
inline constexpr const char* kDefaultSwordPartsAsset = "DefaultSwordParts";
inline constexpr const char* kHandControllerAsset = "PlayerHandController";

// Registers "SwordPart_<Type>_<level>" for every type and level 0 to 24, the containers
// "AllSwordParts" (every record) and "DefaultSwordParts" (the default level of each type),
// the part materials "SwordPartMaterial_<Type>_<level>" and the "PlayerHandController".
void RegisterCombatContent();

// The visible part of a type and level: the blade (power), the guard (durability) or the
// grip (speed), coloured by the level.
Engine::Prefab<KovrenGame::SwordPartBase> SwordPartPrefab(KovrenGame::SwordPartsType type, int level);
Engine::Prefab<KovrenGame::SwordBase> SwordTemplatePrefab();
Engine::Prefab<Engine::ParticleSystem> HitSparkPrefab();
Engine::Prefab<KovrenGame::Player> PlayerPrefab();

// Builds the player into the scene being built (the game scene's builder calls it).
KovrenGame::Player& BuildPlayer();

}  // namespace KovrenContent
