#pragma once
// The design data of the bosses ("combat/bosses.json"): the stats table by boss level, the
// bodies, each with its look, its attack triggers and its warning zone, and the size of the
// volume the blade cuts.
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
    Engine::Color armourColor{1, 1, 1, 1};
    float height = 3, width = 2;
    std::vector<std::string> attackKeys;
    float zoneLength = 3, zoneWidth = 2;
};

struct BossData {
    std::vector<KovrenGame::BossStats> stats;
    std::vector<BossBodyRecord> bodies;
    float nearbyDistance = 20;
    float hitWidth = 1.2f, hitDepth = 1;
    Engine::Color warningColor{1, 0, 0, 0.6f};
    Engine::Color confettiColor{1, 0.8f, 0.2f, 1};
};

BossData ReadBossData(const DataFileSet& files);
const BossData& BossContentData();

}  // namespace KovrenContent
