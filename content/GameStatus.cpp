/*
 * Takes a snapshot of the running game and prints it as plain text. ReadGameStatus asks each
 * source in turn and fills in only what exists at that moment, so it also works between scenes or
 * before the managers are up. GameStatusText needs nothing but the snapshot and prints "none" for
 * most values left unset.
 */
#include "content/GameStatus.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/util/Format.h"
#include "game/combat/BossAttackIndicator.h"
#include "game/combat/Player.h"
#include "game/core/Singleton.h"
#include "game/forge/MergeController.h"
#include "game/forge/OreBase.h"
#include "game/forge/SwordPartOreSlot.h"
#include "game/runner/HighScoreClimb.h"
#include "game/runner/SectorBase.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"

namespace KovrenContent {
namespace {

// Anything other than a bonus or boss sector is reported as "Level", including a type added to the
// enum later.
const char* SectorTypeName(KovrenGame::SectorTypes type) {
    switch (type) {
        case KovrenGame::SectorTypes::Bonus:
            return "Bonus";
        case KovrenGame::SectorTypes::Boss:
            return "Boss";
        default:
            return "Level";
    }
}

}  // namespace

GameStatus ReadGameStatus() {
    GameStatus status;
    // Comes first because the lookups below need a running engine; without one the caller gets the
    // untouched defaults.
    if (!Engine::Runtime::TryCurrent()) return status;
    if (Engine::SceneManager::HasActiveScene()) status.scene = Engine::SceneManager::GetActiveScene().Name();
    if (auto* handler = KovrenEssential::GameStateHandler::Instance()) status.state = KovrenEssential::ToString(handler->CurrentState());
    // The save is read only once HasCoreSaveData confirms it, so a manager that has not loaded yet
    // leaves this whole group unset.
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>(); gameManager && gameManager->HasCoreSaveData()) {
        // The record counts levels from 0 and the status from 1: a stored 0 is shown as level 1.
        status.level = gameManager->CoreSaveData().LevelNumber + 1;
        // Prefers the live score variable and falls back to the saved score when the manager has
        // none assigned.
        status.money = gameManager->gameScore ? gameManager->gameScore->Value() : gameManager->CoreSaveData().Score;
        status.tutorialComplete = gameManager->CoreSaveData().IsTutorialComplete;
        status.bestHeight = gameManager->CoreSaveData().HighScoreHeight;
        // From the record: the finale's end counts its bonus sector there.
        status.bonusSectors = gameManager->CoreSaveData().BonusSectorLevel;
        status.bossSectors = gameManager->CoreSaveData().BossSectorLevel;
        status.bossLevel = gameManager->CoreSaveData().BossLevel;
    }
    if (auto sectors = KovrenCore::Singleton::Get<KovrenGame::SectorManager>()) {
        status.sectorLevel = sectors->CurrentSectorLevel();
        status.totalSectors = sectors->TotalSectorLevel();
        status.bossFight = sectors->IsBossFightActive();
        if (const KovrenGame::SectorBase* sector = sectors->CurrentSector()) {
            // Sector copies are named after their templates ("Sector_GoldRush").
            std::string name = sector->GetGameObject().Name();
            // rfind with position 0 tests only the start of the name, and 7 is the length of
            // "Sector_": "Sector_GoldRush" becomes "GoldRush", while a name without the prefix is
            // kept whole.
            if (name.rfind("Sector_", 0) == 0) name.erase(0, 7);
            status.currentSector = name;
            status.currentSectorType = SectorTypeName(sector->SectorType());
        }
    }
    // Boss zones come and go with their sectors: looked up live, never through a cached reference.
    for (const KovrenGame::BossAttackIndicator* zone : Engine::FindObjectsOfType<KovrenGame::BossAttackIndicator>())
        if (zone->AttackSequence().IsActive()) status.bossWarning = true;
    for (const KovrenGame::HighScoreClimb* climb : Engine::FindObjectsOfType<KovrenGame::HighScoreClimb>())
        if (climb->IsClimbing()) status.climbing = true;
    if (auto player = KovrenCore::Singleton::Get<KovrenGame::Player>()) {
        // Broken is tested before the sword is looked at, and the maximum stays unset in that
        // case. With neither a broken state nor a melted sword, durability stays unset too and
        // prints as "none".
        if (player->IsBroken()) {
            status.swordBroken = true;
            status.durability = 0;
        } else if (player->MeltedSword()) {
            status.durability = player->MeltedSword()->CurrentDurability();
            status.maxDurability = player->MeltedSword()->Durability();
        }
    }
    if (auto forge = KovrenCore::Singleton::Get<KovrenGame::MergeController>()) {
        // Indexed by the numeric value of SwordPartType without a range check, so the names must
        // keep the enum's order and a new part needs a name here.
        static constexpr const char* kPartNames[] = {"durability", "power", "speed", "width", "length"};
        // The cast drops slots of other kinds and also null references, since a dynamic_cast of
        // null gives null. An empty part slot is still listed, with level 0.
        for (const auto& ref : forge->OreSlotList())
            if (const auto* slot = dynamic_cast<const KovrenGame::SwordPartOreSlot*>(ref.Get())) {
                const KovrenGame::OreBase* ore = slot->CurrentOre();
                status.slots.emplace_back(kPartNames[static_cast<size_t>(slot->SwordPartType())], ore ? ore->OreLevel() : 0);
            }
    }
    return status;
}

// Writes nine lines in a fixed order whatever is set, so a reader can rely on each key being
// there. Only the scene has no "none": an empty name leaves its line blank after the colon.
std::string GameStatusText(const GameStatus& status) {
    std::string text = "scene: " + status.scene + "\n";
    text += "state: " + (status.state.empty() ? std::string("none") : status.state) + "\n";
    text += "level: " + (status.level ? std::to_string(*status.level) : std::string("none")) + "\n";
    text += "money: " + (status.money ? Engine::FormatInvariant(*status.money) : std::string("none")) + "\n";
    // Level 3 with 12 sectors behind it prints as "3 (12 passed)"; a missing total counts as 0.
    text += "sector: " +
            (status.sectorLevel ? std::to_string(*status.sectorLevel) + " (" + std::to_string(status.totalSectors.value_or(0)) + " passed)"
                                : std::string("none")) +
            "\n";
    std::string track = status.currentSector.empty() ? std::string("none") : status.currentSector + " (" + status.currentSectorType + ")";
    // These counts come from the save and not from the current sector, so they can follow "none",
    // as in "none, bonus 2, boss 1, boss level 4".
    if (status.bonusSectors)
        track += ", bonus " + std::to_string(*status.bonusSectors) + ", boss " + std::to_string(status.bossSectors.value_or(0)) +
                 ", boss level " + std::to_string(status.bossLevel.value_or(0));
    text += "track: " + track + "\n";
    text += "best height: " + (status.bestHeight ? Engine::FormatInvariant(*status.bestHeight) : std::string("none")) + "\n";
    // The broken flag wins over the numbers; otherwise the current value and the maximum are
    // joined by a slash, with 0 for a missing maximum.
    std::string durability = "none";
    if (status.swordBroken)
        durability = "0 (broken)";
    else if (status.durability)
        durability = Engine::FormatInvariant(*status.durability) + "/" + Engine::FormatInvariant(status.maxDurability.value_or(0));
    text += "durability: " + durability + "\n";
    std::string slots;
    // The separator goes in front of each entry but the first, giving for example "durability 2,
    // power 0".
    for (const auto& [part, level] : status.slots) slots += (slots.empty() ? "" : ", ") + part + " " + std::to_string(level);
    text += "slots: " + (slots.empty() ? std::string("none") : slots) + "\n";
    return text;
}

}  // namespace KovrenContent
