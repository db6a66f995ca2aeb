/*
 * Passes a level's end to the game manager's events in a fixed order: started, ended, then
 * complete, all within one call.
 */
#include "game/state/LevelMono.h"

#include "game/core/Singleton.h"
#include "game/state/GameManager.h"

namespace KovrenEssential {
namespace {

// Takes a pointer to the event member, so one look-up serves every event; without a game manager
// the call does nothing.
void Fire(Engine::Event<> GameManager::*event) {
    if (auto gameManager = KovrenCore::Singleton::Get<GameManager>()) ((*gameManager).*event).Invoke();
}

}  // namespace

void LevelMono::FireLevelWinStartedCase() {
    Fire(&GameManager::OnLevelWinStarted);
    FireLevelWinEndedCase();
}

void LevelMono::FireLevelWinEndedCase() {
    Fire(&GameManager::OnLevelWinEnded);
    SetLastLevelCompleteValues();
}

void LevelMono::FireLevelFailStartedCase() {
    Fire(&GameManager::OnLevelFailStarted);
    FireLevelFailEndedCase();
}

void LevelMono::FireLevelFailEndedCase() {
    Fire(&GameManager::OnLevelFailEnded);
    SetLastLevelCompleteValues();
}

void LevelMono::SetLastLevelCompleteValues() { Fire(&GameManager::OnLevelComplete); }

}  // namespace KovrenEssential
