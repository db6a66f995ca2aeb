#pragma once
// The design data of the game state: the shared score variables ("state/scores.json"),
// the cost curves and level prices ("state/economy.json") and the level lists
// ("state/levels.json"), read and checked once per process.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"

namespace KovrenContent {

inline constexpr const char* kScoresFile = "state/scores.json";
inline constexpr const char* kEconomyFile = "state/economy.json";
inline constexpr const char* kLevelsFile = "state/levels.json";

// The score variables the managers are wired to; the scores file must define each.
inline constexpr const char* kGameScoreVariable = "GameScore";
inline constexpr const char* kPermanentScoreVariable = "PermanentScore";
inline constexpr const char* kLevelScoreVariable = "LevelScore";

struct FloatVariableRecord {
    std::string name;
    float value = 0;
};

struct CostSegmentRecord {
    int minLevel = 0;
    int maxLevel = 0;
    std::string exponentialGrowthValue;  // optional; en-US number
    int increaseValue = 0;
};

struct CostListRecord {
    std::string id;
    std::string baseValue;  // en-US whole number
    std::vector<int> baseCosts;
    std::vector<CostSegmentRecord> segments;
    int listLength = 0;
    std::vector<int> allCosts;  // the prices the segments give, worked out once at load
};

struct LevelListRecord {
    std::vector<std::string> levels;
    std::vector<std::string> randomLevels;
    int tutorialLevelCount = 0;
    int previousLevelCount = 0;
};

struct StateData {
    std::vector<FloatVariableRecord> floatVariables;
    std::vector<CostListRecord> costLists;
    std::vector<float> levelPriceList;
    LevelListRecord levelList;
};

// Reads and checks the three files; throws DataError naming the file and the field.
StateData ReadStateData(const DataFileSet& files);

// The game's state data, read from the embedded files on first use.
const StateData& StateContentData();

}  // namespace KovrenContent
