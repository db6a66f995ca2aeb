/*
 * Builds four lines of text (scene, state, level, money) from the live game objects, writing
 * "none" for what does not exist yet.
 */
#include "app/GameStatus.h"

#include "engine/core/Scene.h"
#include "engine/util/Format.h"
#include "game/core/Singleton.h"
#include "game/state/GameManager.h"
#include "game/state/GameState.h"

namespace KovrenApp {

std::string GameStatusText() {
    std::string text = "scene: " + Engine::SceneManager::GetActiveScene().Name() + "\n";
    auto* handler = KovrenEssential::GameStateHandler::Instance();
    text += std::string("state: ") + (handler ? KovrenEssential::ToString(handler->CurrentState()) : "none") + "\n";
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    if (gameManager) {
        // Shown one higher than stored: LevelNumber 0 prints as "level: 1".
        text += "level: " + std::to_string(gameManager->CoreSaveData().LevelNumber + 1) + "\n";
        // The running score wins over the saved one, which stands in until gameScore exists.
        const float money = gameManager->gameScore ? gameManager->gameScore->Value() : gameManager->CoreSaveData().Score;
        text += "money: " + Engine::FormatInvariant(money) + "\n";
    } else {
        text += "level: none\nmoney: none\n";
    }
    return text;
}

}  // namespace KovrenApp
