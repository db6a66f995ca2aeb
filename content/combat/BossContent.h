#pragma once
// The bosses as content: the stats table ("BossStatsData"), the bodies' animator and the boss
// prefab holding every body with its warning zone and weapon.
#include "engine/core/Prefab.h"
#include "game/combat/BossTarget.h"

namespace KovrenContent {

inline constexpr const char* kBossAnimatorAsset = "BossAnimator";

void RegisterBossContent();
Engine::Prefab<KovrenGame::BossTarget> BossPrefab();

}  // namespace KovrenContent
