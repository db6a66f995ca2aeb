#include "content/GameStatus.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/util/Format.h"
#include "game/combat/Player.h"
#include "game/core/Singleton.h"
#include "game/runner/SectorManager.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"

namespace KovrenContent {

GameStatus ReadGameStatus() {
    GameStatus status;
    if (!Engine::Runtime::TryCurrent()) return status;
    if (Engine::SceneManager::HasActiveScene()) status.scene = Engine::SceneManager::GetActiveScene().Name();
    if (auto* handler = KovrenEssential::GameStateHandler::Instance()) status.state = KovrenEssential::ToString(handler->CurrentState());
    if (auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>(); gameManager && gameManager->HasCoreSaveData()) {
        status.level = gameManager->CoreSaveData().LevelNumber + 1;
        status.money = gameManager->gameScore ? gameManager->gameScore->Value() : gameManager->CoreSaveData().Score;
        status.tutorialComplete = gameManager->CoreSaveData().IsTutorialComplete;
    }
    if (auto sectors = KovrenCore::Singleton::Get<KovrenGame::SectorManager>()) {
        status.sectorLevel = sectors->CurrentSectorLevel();
        status.totalSectors = sectors->TotalSectorLevel();
    }
    if (auto player = KovrenCore::Singleton::Get<KovrenGame::Player>()) {
        if (player->IsBroken()) {
            status.swordBroken = true;
            status.durability = 0;
        } else if (player->MeltedSword()) {
            status.durability = player->MeltedSword()->CurrentDurability();
            status.maxDurability = player->MeltedSword()->Durability();
        }
    }
    return status;
}

std::string GameStatusText(const GameStatus& status) {
    std::string text = "scene: " + status.scene + "\n";
    text += "state: " + (status.state.empty() ? std::string("none") : status.state) + "\n";
    text += "level: " + (status.level ? std::to_string(*status.level) : std::string("none")) + "\n";
    text += "money: " + (status.money ? Engine::FormatInvariant(*status.money) : std::string("none")) + "\n";
    text += "sector: " +
            (status.sectorLevel ? std::to_string(*status.sectorLevel) + " (" + std::to_string(status.totalSectors.value_or(0)) + " passed)"
                                : std::string("none")) +
            "\n";
    std::string durability = "none";
    if (status.swordBroken)
        durability = "0 (broken)";
    else if (status.durability)
        durability = Engine::FormatInvariant(*status.durability) + "/" + Engine::FormatInvariant(status.maxDurability.value_or(0));
    text += "durability: " + durability + "\n";
    return text;
}

}  // namespace KovrenContent
