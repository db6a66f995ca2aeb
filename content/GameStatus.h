#pragma once
// Where the running game stands: the scene, the game state, the level and the money. The
// headless command prints it and the web build hands it to the browser tests.
#include <optional>
#include <string>

namespace KovrenContent {

struct GameStatus {
    std::string scene;           // empty while no scene is active
    std::string state;           // empty while there is no game state handler
    std::optional<int> level;    // counted from 1; absent without a game manager
    std::optional<float> money;  // the live money, or the saved one before it is bound
    std::optional<bool> tutorialComplete;
};

// Everything empty when no runtime is running.
GameStatus ReadGameStatus();

// "scene: GameScene\nstate: Init\nlevel: 1\nmoney: 0\n"; "none" for what is absent.
std::string GameStatusText(const GameStatus& status);

}  // namespace KovrenContent
