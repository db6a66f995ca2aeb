#pragma once
// The bosses as content: the stats table ("BossStatsData"), the bodies' animator with the
// attack, take-damage and idle motions, and the boss itself: a solid boss slice target with
// its BossTarget, holding every body with its warning zone, its weapon and its armour plates
// that break off as its health falls.
#include "engine/core/Prefab.h"
#include "game/combat/BossTarget.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace KovrenContent {

inline constexpr const char* kBossAnimatorAsset = "BossAnimator";

void RegisterBossContent();
// The boss's object under `parent` (none: a root), facing -z. Built inside a prefab factory
// (the boss wakes when the prefab is instantiated).
Engine::GameObject& BuildBoss(Engine::Transform* parent);
Engine::Prefab<KovrenGame::BossTarget> BossPrefab();

}  // namespace KovrenContent
