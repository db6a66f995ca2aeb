#pragma once
// The design data of the track: its palette ("runner/palette.json"), the door colours
// ("runner/doors.json"), the road ("runner/road.json"), the runner ("runner/runner.json"),
// the chunk groups ("runner/groups.json") and the three sector lists ("runner/sectors.json"),
// read and checked once per process. Group layouts name targets by their symbols in the
// target data; sectors name groups; doors and the road name palette materials.
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "game/core/types/SectorTypes.h"

namespace KovrenContent {

struct TargetData;

inline constexpr const char* kPaletteFile = "runner/palette.json";
inline constexpr const char* kDoorsFile = "runner/doors.json";
inline constexpr const char* kRoadFile = "runner/road.json";
inline constexpr const char* kRunnerFile = "runner/runner.json";
inline constexpr const char* kGroupsFile = "runner/groups.json";
inline constexpr const char* kSectorsFile = "runner/sectors.json";

struct PaletteMaterialRecord {
    std::string name;
    Engine::Color color;
    Engine::ShaderKind shader = Engine::ShaderKind::Lit;
};

struct DoorDesignRecord {
    std::vector<std::string> roadMaterialList;
    std::vector<std::string> levelDoorColors;
    std::string bonusRoadMaterial, bonusDoorMaterial;
    std::string bossRoadMaterial, bossDoorMaterial;
    std::string frameMaterial, panelMaterial, meltMaterial;
    float width = 5, height = 3, labelHeight = 4;
};

struct RoadDesignRecord {
    int pieceCount = 12;
    float roadSize = 10;
    float respawnDistance = 30;
    float startZ = 0;
    float width = 4;
    std::string surfaceMaterial, railMaterial, firstSideMaterial;
};

struct RunnerDesignRecord {
    float speed = 8;
    float stunSpeed = -5;
    bool autoMove = true;
    float distanceToPlayer = 10;
    float groupGap = 3;
    float doorGap = 4;
};

// A Boss group holds the boss at its far end (its layout may hold nothing else).
enum class ChunkGroupKind { Default, PatternCut, Door, Boss };

struct ChunkGroupRecord {
    std::string name;
    ChunkGroupKind kind = ChunkGroupKind::Default;
    std::vector<std::string> layout;  // rows along the track, one character per lane
};

// Finale: the high-score tower ends the (bonus) sector in place of a door.
enum class DoorKind { Sector, Melt, Finale };

struct SectorRecord {
    std::string name;
    KovrenGame::SectorTypes type = KovrenGame::SectorTypes::Level;
    DoorKind door = DoorKind::Sector;
    bool levelUpOnBreak = false;
    bool verticalSlice = false;
    std::vector<std::string> groups;
};

struct RunnerData {
    std::vector<PaletteMaterialRecord> palette;
    DoorDesignRecord doors;
    RoadDesignRecord road;
    RunnerDesignRecord runner;
    std::vector<ChunkGroupRecord> groups;
    std::vector<SectorRecord> tutorialSectorList;
    std::vector<SectorRecord> sectorTemplateList;
    std::vector<SectorRecord> randomSectorTemplateList;

    const ChunkGroupRecord* FindGroup(const std::string& name) const;
};

// Reads and checks the files against the target kinds; throws DataError naming the file and
// the field.
RunnerData ReadRunnerData(const DataFileSet& files, const TargetData& targets);

// The game's track data, read from the embedded files on first use.
const RunnerData& RunnerContentData();

}  // namespace KovrenContent
