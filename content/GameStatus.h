#pragma once
// Where the running game stands: the scene, the game state, the level and the money. The
// headless command prints it and the web build hands it to the browser tests.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KovrenContent {

struct GameStatus {
    std::string scene;           // empty while no scene is active
    std::string state;           // empty while there is no game state handler
    std::optional<int> level;    // counted from 1; absent without a game manager
    std::optional<float> money;  // the live money, or the saved one before it is bound
    std::optional<bool> tutorialComplete;
    std::optional<int> sectorLevel;   // the level sectors passed; absent without a sector manager
    std::optional<int> totalSectors;  // every sector passed, of any type
    std::optional<int> bonusSectors;  // the bonus sectors passed, as the core record counts them
    std::optional<int> bossSectors;   // the boss sectors passed, as the core record counts them
    std::optional<int> bossLevel;     // the level of the next boss to fight (one more per boss beaten)
    std::string currentSector;        // the sector on the track ("GoldRush"); empty before the first spawn
    std::string currentSectorType;    // "Level", "Bonus" or "Boss"; empty with no sector
    std::optional<float> bestHeight;  // the best height of the high-score finale (0 before a first one)
    bool bossFight = false;           // a boss battle is on (from its start until the merge area opens)
    bool bossWarning = false;         // a boss's warning zone is growing or striking
    bool climbing = false;            // the runner climbs the high-score tower
    std::optional<float> durability;  // the sword in the hand: what is left of its durability
    std::optional<float> maxDurability;
    bool swordBroken = false;  // the run ended with the sword broken
    // The forge's sword-part slots in its order, each with the level of its ore (0: empty);
    // empty without a forge.
    std::vector<std::pair<std::string, int>> slots;
};

// Everything empty when no runtime is running.
GameStatus ReadGameStatus();

// "scene: GameScene\nstate: Init\nlevel: 1\nmoney: 0\nsector: 0 (0 passed)\n"
// "track: GoldRush (Bonus), bonus 0, boss 0, boss level 0\nbest height: 0\ndurability: 38/38\n"
// "slots: durability 0, power 2, speed 0\n" ("durability: 0 (broken)" once the sword broke);
// "none" for what is absent.
std::string GameStatusText(const GameStatus& status);

}  // namespace KovrenContent
