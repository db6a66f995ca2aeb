#pragma once
// The coarse game state and its holder.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace KovrenEssential {

enum class GameState { Init = 0, InGame = 1, Paused = 2, Bonus = 3, Finished = 4, Store = 5 };

const char* ToString(GameState state);

class GameStateHandler : public Engine::Behaviour {
public:
    // The live handler: the last one created, else the first found in the scene (may be null).
    static GameStateHandler* Instance();

    Engine::Event<GameState> OnGameStateChanged;
    GameState CurrentState() const { return _currentState; }
    GameState PreviousState() const { return _previousState; }

    // Nothing happens when `toState` is the current state.
    void ChangeGameState(GameState toState);

    void Awake() override;

private:
    static inline Engine::Ref<GameStateHandler> _instance;
    GameState _currentState = GameState::Init;
    GameState _previousState = GameState::Init;
};

}  // namespace KovrenEssential
