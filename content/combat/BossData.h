#pragma once
// The design data of the bosses ("combat/bosses.json"): the stats table by boss level and the
// bodies, each with its look, its attack triggers and its warning zone.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "game/combat/BossStats.h"

namespace KovrenContent {

inline constexpr const char* kBossesFile = "combat/bosses.json";

struct BossBodyRecord {
    std::string name;
    Engine::Color bodyColor{1, 1, 1, 1};
    Engine::Color accentColor{1, 1, 1, 1};
    float height = 3, width = 2;
    std::vector<std::string> attackKeys;
    float zoneLength = 3, zoneWidth = 2;
};

struct BossData {
    std::vector<KovrenGame::BossStats> stats;
    std::vector<BossBodyRecord> bodies;
    float nearbyDistance = 20;
    Engine::Color warningColor{1, 0, 0, 0.6f};
};

BossData ReadBossData(const DataFileSet& files);
const BossData& BossContentData();

}  // namespace KovrenContent
