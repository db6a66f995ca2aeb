/*
 * Applies the boosts of the four kinds. Claim in the base calls ActivateBoost, and the manager
 * calls it again for taken buttons when the runner opens, so the ActivateBoost overrides hold the
 * repeated part, while the Claim overrides of Fire and Boost add a delayed follow-up once per
 * claim. Player and sword are looked up at each use, and a missing one skips that part of the
 * boost.
 */
#include "game/upgrades/StartUpgradeButtons.h"

#include "engine/core/Log.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartBase.h"
#include "game/core/DebugTool.h"
#include "game/core/Singleton.h"
#include "game/state/ScoreManager.h"

namespace KovrenGame {

void StartUpgradeButtonIncome::ActivateBoost() {
    StartUpgradeButtonControllerBase::ActivateBoost();
    if (auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>()) scoreManager->SetDoubleIncome(true);
}

void StartUpgradeButtonArmor::ActivateBoost() {
    Player* player = FindPlayer();
    SwordBase* sword = player ? player->MeltedSword() : nullptr;
    if (!sword) return;
    sword->IncreaseSwordPartValue(SwordPartsType::Durability, increasePercent);
    sword->RefreshSword();
}

void StartUpgradeButtonFire::ActivateBoost() {
    StartUpgradeButtonControllerBase::ActivateBoost();
    Player* player = FindPlayer();
    SwordBase* sword = player ? player->MeltedSword() : nullptr;
    if (!sword) {
        KovrenCore::DebugTool::Debug("NO Weapon", Engine::Color::Red());
        return;
    }
    sword->IncreaseSwordPartValue(SwordPartsType::Power, increasePercent);
    sword->RefreshSword();
}

void StartUpgradeButtonFire::Claim() {
    StartUpgradeButtonControllerBase::Claim();
    StartCoroutine(LightFire());
}

// Tries after 0.25 s and, if no sword was held then, once more at 0.5 s before giving up.
Engine::Routine StartUpgradeButtonFire::LightFire() {
    co_await Engine::WaitForSecondsRealtime(kFireDelay);
    if (TryEnableFire()) co_return;
    co_await Engine::WaitForSecondsRealtime(kFireDelay);
    (void)TryEnableFire();
}

bool StartUpgradeButtonFire::TryEnableFire() {
    Player* player = FindPlayer();
    SwordBase* sword = player ? player->MeltedSword() : nullptr;
    if (!sword) return false;
    for (const auto& part : sword->SpawnedParts())
        if (part && part->SwordPartType() == SwordPartsType::Power) part->EnableOnFire();
    // Reports that a sword was held, even if none of its parts is a power part, so LightFire does
    // not retry for such a sword.
    return true;
}

void StartUpgradeButtonBoost::ActivateBoost() {
    if (Player* player = FindPlayer()) player->BoostMushroom();
}

void StartUpgradeButtonBoost::Claim() {
    StartUpgradeButtonControllerBase::Claim();
    StartCoroutine(BoostAgain());
}

Engine::Routine StartUpgradeButtonBoost::BoostAgain() {
    co_await Engine::WaitForSecondsRealtime(kRepeatDelay);
    // Looked up again because the player found before the wait may be gone by now.
    if (Player* player = FindPlayer()) player->BoostMushroom();
}

}  // namespace KovrenGame
