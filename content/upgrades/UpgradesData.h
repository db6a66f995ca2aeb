#pragma once
// The design data of the start-upgrade row ("upgrades/start_upgrades.json"): where the row
// stands, the size of a button, and each button's kind, reward event name, label, colour,
// place and boost share. Read and checked once per process.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "game/upgrades/StartUpgradeType.h"

namespace KovrenContent {

inline constexpr const char* kStartUpgradesFile = "upgrades/start_upgrades.json";

struct StartUpgradeButtonRecord {
    KovrenGame::StartUpgradeType type = KovrenGame::StartUpgradeType::Income;
    std::string eventName;
    std::string label;
    Engine::Color color = Engine::Color::White();
    float x = 0;
    float increasePercent = 0.25f;
};

struct UpgradesData {
    float rowY = 0;
    Engine::Vector2 buttonSize{200, 200};
    std::vector<StartUpgradeButtonRecord> buttons;
};

// Reads and checks the file; throws DataError naming the file and the field.
UpgradesData ReadUpgradesData(const DataFileSet& files);

// The game's start-upgrade row, read from the embedded files on first use.
const UpgradesData& UpgradesContentData();

}  // namespace KovrenContent
