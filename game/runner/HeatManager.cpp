/*
 * Turns run events into two heat counters: a base taken from the held sword and a count raised by
 * kills. Construct sets up the listeners that last until OnDestroy; the kill listener exists only
 * after Init has run for a bonus sector. The end of the finale clears the counters and both flags,
 * so the next run can take a fresh base.
 */
#include "game/runner/HeatManager.h"

#include <cstdlib>

#include "game/combat/CombatLinks.h"
#include "game/combat/Player.h"
#include "game/combat/SwordBase.h"
#include "game/combat/SwordPartData.h"
#include "game/core/ReactiveMessageHelper.h"
#include "game/core/Singleton.h"
#include "game/core/events/combat.h"
#include "game/core/events/runner.h"

namespace KovrenGame {

using KovrenCore::ReactiveMessageHelper;

void HeatManager::Construct() {
    MakeSingleton<HeatManager>();
    // The one-frame delay lets the other handlers of the start event run before the current sector
    // is read. This covers a run that starts inside a bonus sector, where the door event may not
    // announce it.
    _playerStarted = ReactiveMessageHelper::OnEvent<KovrenCore::PlayerStartedREvent>().DelayFrame(1).Subscribe(
        [this](const KovrenCore::PlayerStartedREvent&) {
            if (_isEnteredBonus) return;
            ISectorReader* sectors = KovrenCore::Singleton::Get<CombatLinks>().SectorReader();
            if (sectors && sectors->CurrentSectorType() == SectorTypes::Bonus) EnterBonus();
        });
    _doorTriggered = ReactiveMessageHelper::OnEvent<KovrenCore::OnSectorDoorTriggeredREvent>().Subscribe(
        [this](const KovrenCore::OnSectorDoorTriggeredREvent& e) {
            if (!_isEnteredBonus && e.SectorType() == SectorTypes::Bonus) EnterBonus();
        });
    _highScoreEnded = ReactiveMessageHelper::OnEvent<KovrenCore::OnHighScoreEndedREvent>().Subscribe([this](const auto&) {
        _isEnteredBonus = false;
        ResetInit();
    });
}

void HeatManager::EnterBonus() {
    _isEnteredBonus = true;
    Init();
}

int HeatManager::BaseHeatOfHeldSword() {
    auto player = KovrenCore::Singleton::Get<Player>();
    const SwordBase* sword = player ? player->MeltedSword() : nullptr;
    if (!sword) return 0;
    // Summed in 64 bits so that large levels cannot overflow before the clamp. Power level 3 with
    // two other parts at level 2 gives 60 + 8 + 8 = 76.
    long long heat = 0;
    for (const auto& [type, record] : sword->SwordPartsDict) {
        if (!record) continue;
        heat += static_cast<long long>(record->partLevel) * (type == SwordPartsType::Power ? 20 : 4);
    }
    // Part levels come from saved ores: a sum past the int range saturates.
    if (heat > INT32_MAX) return INT32_MAX;
    if (heat < INT32_MIN) return INT32_MIN;
    return static_cast<int>(heat);
}

void HeatManager::Init() {
    // A repeated call must not reset the base or add a second kill listener, which would count
    // each kill twice.
    if (_isInitialized) return;
    currentHeat = BaseHeatOfHeldSword();
    _sliceTargetDeath.Dispose();
    _sliceTargetDeath = ReactiveMessageHelper::OnEvent<KovrenCore::OnSliceTargetDeathREvent>().Subscribe(
        [this](const KovrenCore::OnSliceTargetDeathREvent&) { AddHeat(1); });
    _isInitialized = true;
}

void HeatManager::ResetInit() {
    currentHeat = 0;
    increasedHeat = 0;
    _sliceTargetDeath.Dispose();
    _isInitialized = false;
}

void HeatManager::RemoveHeat(int count) {
    // Kill heat is spent first and may go below zero; the debt moves to the base on the next call.
    // With 2 kills, removing 5 leaves -3, and then removing 1 takes 1 + 3 = 4 from the base and
    // sets the kills to 0.
    if (increasedHeat <= 0) {
        currentHeat -= count + std::abs(increasedHeat);
        increasedHeat = 0;
    } else {
        increasedHeat -= count;
    }
}

void HeatManager::OnDisable() { _sliceTargetDeath.Dispose(); }

void HeatManager::OnDestroy() {
    _playerStarted.Dispose();
    _doorTriggered.Dispose();
    _highScoreEnded.Dispose();
}

}  // namespace KovrenGame
