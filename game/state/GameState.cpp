/*
 * Gives the game states their names and routes changes through one handler, which stores both the
 * new and the previous state before it tells listeners.
 */
#include "game/state/GameState.h"

#include "engine/core/Runtime.h"

namespace KovrenEssential {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Init:
            return "Init";
        case GameState::InGame:
            return "InGame";
        case GameState::Paused:
            return "Paused";
        case GameState::Bonus:
            return "Bonus";
        case GameState::Finished:
            return "Finished";
        case GameState::Store:
            return "Store";
    }
    return "?";
}

GameStateHandler* GameStateHandler::Instance() {
    // The scene is searched only while the cached handle is empty; Awake fills it without a
    // search.
    if (!_instance) _instance = Engine::Ref<GameStateHandler>(Engine::FindObjectOfType<GameStateHandler>());
    return _instance.Get();
}

void GameStateHandler::Awake() { _instance = Engine::Ref<GameStateHandler>(this); }

void GameStateHandler::ChangeGameState(GameState toState) {
    if (toState == _currentState) return;
    _previousState = _currentState;
    _currentState = toState;
    // Both fields are set by now, so a listener can read them or change the state again.
    OnGameStateChanged.Invoke(toState);
}

}  // namespace KovrenEssential
