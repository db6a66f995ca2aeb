#pragma once
// The design data of the sword: the part ladder, one row of stats per level 0 to 24
// ("combat/sword_parts.json"), and the sword's shape and tuning ("combat/sword.json"),
// read and checked once per process.
#include <map>
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "engine/util/MathUtil.h"
#include "game/core/types/SwordPartsType.h"

namespace KovrenContent {

inline constexpr const char* kSwordPartsFile = "combat/sword_parts.json";
inline constexpr const char* kSwordFile = "combat/sword.json";
inline constexpr int kSwordPartLevels = 25;

// The values of the five parts at one level.
struct SwordPartLevelRecord {
    float durability = 0;
    float power = 0;
    float speed = 0;
    float width = 0;
    float length = 0;
    float ValueOf(KovrenGame::SwordPartsType type) const;
};

struct CombatData {
    float additionalPowerValue = 0.1f;
    int defaultLevel = 0;
    std::map<KovrenGame::SwordPartsType, std::string> displayNames;
    std::vector<SwordPartLevelRecord> levels;            // index = level
    std::vector<std::pair<int, Engine::Color>> palette;  // by rising level
    std::vector<Engine::Keyframe> heatDamageCurve;
    float heatReduceRate = 0.3f;
    float bossHelperMultiplierMax = 2.5f;
    Engine::Vector3 blade{0.14f, 0.035f, 1.6f};
    Engine::Vector3 guard{0.6f, 0.09f, 0.12f};
    Engine::Vector3 grip{0.09f, 0.09f, 0.42f};
    float gripLength = 0.42f;
    Engine::Color hitParticle = Engine::Color::White();

    // The palette's colour at `level`, blended between its stops.
    Engine::Color ColorAt(int level) const;
};

// Reads and checks both files; throws DataError naming the file and the field.
CombatData ReadCombatData(const DataFileSet& files);

// The game's combat data, read from the embedded files on first use.
const CombatData& CombatContentData();

// The type's name as the data files and asset names write it ("Durability").
const char* SwordPartTypeName(KovrenGame::SwordPartsType type);

}  // namespace KovrenContent
