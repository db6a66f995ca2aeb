/*
 * Turns the track's JSON files into one RunnerData and rejects bad values while loading, so that
 * the prefab builders can use the records without checking them again. ReadRunnerData runs the
 * readers in order of dependence: doors and road are checked against the palette read before them,
 * group layouts against the target data, and sector lists against the groups. Each reader fills a
 * plain record and reports a bad value through Fail on the field at fault, which ends the load.
 * RunnerContentData keeps the one result that the rest of the game shares.
 */
#include "content/runner/RunnerData.h"

#include <algorithm>

#include "content/combat/TargetData.h"
#include "content/core/ColorData.h"

namespace KovrenContent {
namespace {

// Compares names exactly, case included. While ReadPalette is still filling the list, this sees
// just the entries read so far, which is what its duplicate check needs.
bool HasMaterial(const std::vector<PaletteMaterialRecord>& palette, const std::string& name) {
    return std::any_of(palette.begin(), palette.end(), [&](const PaletteMaterialRecord& m) { return m.name == name; });
}

// Reads a name that must already stand in the palette, so a misspelt material stops the load here
// rather than at the later lookup, when a door or the road is built. The palette therefore has to
// be complete before the first call.
std::string PaletteMaterial(const DataReader& reader, const char* field, const std::vector<PaletteMaterialRecord>& palette) {
    std::string name = reader.String(field);
    if (!HasMaterial(palette, name)) reader.Fail(field, "'" + name + "' is not a material of " + kPaletteFile);
    return name;
}

std::vector<std::string> PaletteMaterials(const DataReader& reader, const char* field, const std::vector<PaletteMaterialRecord>& palette) {
    // The doors pick entries from these lists by position: they must not be empty.
    std::vector<std::string> names = reader.StringList(field, ListRule::NonEmpty);
    // Keeps the file's order and allows repeats, since entries are picked by position and two
    // positions may share a colour.
    for (const std::string& name : names)
        if (!HasMaterial(palette, name)) reader.Fail(field, "'" + name + "' is not a material of " + kPaletteFile);
    return names;
}

std::vector<PaletteMaterialRecord> ReadPalette(const DataFileSet& files) {
    const DataReader file = files.Open(kPaletteFile);
    std::vector<PaletteMaterialRecord> palette;
    for (const DataReader& entry : file.List("materials", ListRule::NonEmpty)) {
        PaletteMaterialRecord material;
        material.name = entry.String("name");
        // Tested before the entry is added, or it would find itself. Materials are referred to by
        // name alone, so two with one name could not be told apart.
        if (HasMaterial(palette, material.name)) entry.Fail("name", "'" + material.name + "' is defined twice");
        material.color = ReadColor(entry, "color");
        material.shader = ReadShader(entry, "shader");
        palette.push_back(material);
    }
    return palette;
}

DoorDesignRecord ReadDoors(const DataFileSet& files, const std::vector<PaletteMaterialRecord>& palette) {
    const DataReader file = files.Open(kDoorsFile);
    DoorDesignRecord doors;
    doors.roadMaterialList = PaletteMaterials(file, "roadMaterialList", palette);
    doors.levelDoorColors = PaletteMaterials(file, "levelDoorColors", palette);
    doors.bonusRoadMaterial = PaletteMaterial(file, "bonusRoadMaterial", palette);
    doors.bonusDoorMaterial = PaletteMaterial(file, "bonusDoorMaterial", palette);
    doors.bossRoadMaterial = PaletteMaterial(file, "bossRoadMaterial", palette);
    doors.bossDoorMaterial = PaletteMaterial(file, "bossDoorMaterial", palette);
    doors.frameMaterial = PaletteMaterial(file, "frameMaterial", palette);
    doors.panelMaterial = PaletteMaterial(file, "panelMaterial", palette);
    doors.meltMaterial = PaletteMaterial(file, "meltMaterial", palette);
    doors.width = file.Float("width");
    doors.height = file.Float("height");
    doors.labelHeight = file.Float("labelHeight");
    // Both sizes feed the frame, the gate and the trigger volume of a door, so zero would leave
    // nothing to run into. labelHeight is just a position and is taken as it is.
    if (doors.width <= 0 || doors.height <= 0) file.Fail("width", "a door's width and height must be above 0");
    return doors;
}

RoadDesignRecord ReadRoad(const DataFileSet& files, const std::vector<PaletteMaterialRecord>& palette) {
    const DataReader file = files.Open(kRoadFile);
    RoadDesignRecord road;
    road.pieceCount = file.Int("pieceCount");
    // Checked straight after reading, as are the lengths below, so the message points at the first
    // wrong field. startZ is a position and may be zero or negative.
    if (road.pieceCount < 1) file.Fail("pieceCount", "the road needs at least one piece");
    road.roadSize = file.Float("roadSize");
    if (road.roadSize <= 0) file.Fail("roadSize", "must be above 0");
    road.respawnDistance = file.Float("respawnDistance");
    if (road.respawnDistance <= 0) file.Fail("respawnDistance", "must be above 0");
    road.startZ = file.Float("startZ");
    road.width = file.Float("width");
    if (road.width <= 0) file.Fail("width", "must be above 0");
    road.surfaceMaterial = PaletteMaterial(file, "surfaceMaterial", palette);
    road.railMaterial = PaletteMaterial(file, "railMaterial", palette);
    road.firstSideMaterial = PaletteMaterial(file, "firstSideMaterial", palette);
    return road;
}

RunnerDesignRecord ReadRunner(const DataFileSet& files) {
    const DataReader file = files.Open(kRunnerFile);
    RunnerDesignRecord runner;
    runner.speed = file.Float("speed");
    if (runner.speed <= 0) file.Fail("speed", "must be above 0");
    // No sign check here, unlike speed: a negative stun speed is valid, and the record's own
    // default is -5.
    runner.stunSpeed = file.Float("stunSpeed");
    runner.autoMove = file.Bool("autoMove");
    runner.distanceToPlayer = file.Float("distanceToPlayer");
    runner.groupGap = file.Float("groupGap");
    runner.doorGap = file.Float("doorGap");
    // Zero is allowed and puts groups end to end, or the door right at the end of the last group.
    // A negative gap would make neighbours overlap, because MakeSectorPrefab adds these gaps to
    // its running position.
    if (runner.groupGap < 0 || runner.doorGap < 0)
        file.Fail("groupGap", "the gaps between groups and before the door must not be negative");
    return runner;
}

std::vector<ChunkGroupRecord> ReadGroups(const DataFileSet& files, const TargetData& targets) {
    const DataReader file = files.Open(kGroupsFile);
    std::vector<ChunkGroupRecord> groups;
    for (const DataReader& entry : file.List("groups", ListRule::NonEmpty)) {
        ChunkGroupRecord group;
        group.name = entry.String("name");
        // Sectors refer to groups by name and FindGroup returns the first match, so a second group
        // of the same name could never be reached.
        for (const ChunkGroupRecord& other : groups)
            if (other.name == group.name) entry.Fail("name", "'" + group.name + "' is defined twice");
        const std::string kind = entry.String("kind");
        if (kind == "Default")
            group.kind = ChunkGroupKind::Default;
        else if (kind == "PatternCut")
            group.kind = ChunkGroupKind::PatternCut;
        else if (kind == "Door")
            group.kind = ChunkGroupKind::Door;
        else if (kind == "Boss")
            group.kind = ChunkGroupKind::Boss;
        else
            entry.Fail("kind", "'" + kind + "' is not a kind of group; use Default, PatternCut, Door or Boss");
        group.layout = entry.StringList("layout", ListRule::NonEmpty);
        bool anyTarget = false;
        for (const std::string& row : group.layout) {
            // Rows of one group may differ in length; BuildGroup centres each by itself. An empty
            // row is refused, so a gap along the track is written as a row of dots.
            if (row.empty() || row.size() > 9) entry.Fail("layout", "every row holds one to nine lanes");
            for (char lane : row) {
                // A dot is an empty lane and must be skipped before the symbol lookup. Any other
                // character, a space included, has to be a target's symbol.
                if (lane == '.') continue;
                if (!targets.Find(lane))
                    entry.Fail("layout", std::string("'") + lane + "' is not the symbol of a target in " + kTargetsFile);
                anyTarget = true;
            }
        }
        // A Boss group gets its boss from BuildGroup, so a layout of three rows of dots passes for
        // it and fails for the other kinds. Its rows still matter, as their number sets the
        // group's length.
        if (!anyTarget && group.kind != ChunkGroupKind::Boss) entry.Fail("layout", "the group holds no target");
        groups.push_back(group);
    }
    return groups;
}

KovrenGame::SectorTypes ReadSectorType(const DataReader& entry) {
    const std::string type = entry.String("type");
    if (type == "Level") return KovrenGame::SectorTypes::Level;
    if (type == "Bonus") return KovrenGame::SectorTypes::Bonus;
    if (type == "Boss") return KovrenGame::SectorTypes::Boss;
    // Fail throws, so the function needs no return value after it.
    entry.Fail("type", "'" + type + "' is not a sector type; use Level, Bonus or Boss");
}

std::vector<SectorRecord> ReadSectorList(const DataReader& file, const char* list, const std::vector<ChunkGroupRecord>& groups) {
    // The sector manager indexes each list by position on the track: none may be empty.
    std::vector<SectorRecord> sectors;
    for (const DataReader& entry : file.List(list, ListRule::NonEmpty)) {
        SectorRecord sector;
        sector.name = entry.String("name");
        sector.type = ReadSectorType(entry);
        // An absent door field means an ordinary sector door, and the two flags below are off when
        // left out, so a plain sector needs just a name, a type and its groups.
        const std::string door = entry.String("door", "Sector");
        if (door == "Sector")
            sector.door = DoorKind::Sector;
        else if (door == "Melt")
            sector.door = DoorKind::Melt;
        else if (door == "Finale")
            sector.door = DoorKind::Finale;
        else
            entry.Fail("door", "'" + door + "' is not a door; use Sector, Melt or Finale");
        sector.levelUpOnBreak = entry.Bool("levelUpOnBreak", false);
        if (sector.door == DoorKind::Finale && sector.type != KovrenGame::SectorTypes::Bonus)
            entry.Fail("door", "the high-score finale ends bonus sectors only");
        // The finale's end levels up past the sector; a level-up on the break that follows
        // it would skip the next sector as well.
        if (sector.door == DoorKind::Finale && sector.levelUpOnBreak)
            entry.Fail("levelUpOnBreak", "a sector that ends on the finale is left behind by the finale itself");
        sector.verticalSlice = entry.Bool("verticalSlice", false);
        sector.groups = entry.StringList("groups", ListRule::NonEmpty);
        // Tests that each name exists and nothing more: a sector may list the same group twice and
        // gets it built twice. MakeSectorPrefab relies on this check when it dereferences the
        // result of FindGroup.
        for (const std::string& name : sector.groups)
            if (std::none_of(groups.begin(), groups.end(), [&](const ChunkGroupRecord& g) { return g.name == name; }))
                entry.Fail("groups", "'" + name + "' is not a group of " + kGroupsFile);
        sectors.push_back(sector);
    }
    return sectors;
}

}  // namespace

// Returns null for an unknown name. The pointer leads into the groups vector, so it holds as long
// as this RunnerData lives and its groups are not changed.
const ChunkGroupRecord* RunnerData::FindGroup(const std::string& name) const {
    for (const ChunkGroupRecord& group : groups)
        if (group.name == name) return &group;
    return nullptr;
}

// The palette and the groups must be read before whatever names them. Moving ReadDoors above
// ReadPalette, for example, would check the door colours against an empty palette and refuse them
// all.
RunnerData ReadRunnerData(const DataFileSet& files, const TargetData& targets) {
    RunnerData data;
    data.palette = ReadPalette(files);
    data.doors = ReadDoors(files, data.palette);
    data.road = ReadRoad(files, data.palette);
    data.runner = ReadRunner(files);
    data.groups = ReadGroups(files, targets);
    const DataReader sectors = files.Open(kSectorsFile);
    data.tutorialSectorList = ReadSectorList(sectors, "tutorialSectorList", data.groups);
    data.sectorTemplateList = ReadSectorList(sectors, "sectorTemplateList", data.groups);
    data.randomSectorTemplateList = ReadSectorList(sectors, "randomSectorTemplateList", data.groups);
    return data;
}

const RunnerData& RunnerContentData() {
    // The static is built on the first call and lives until the process ends, so references to its
    // records may be kept. If reading throws, it stays unbuilt and the next call reads again.
    static const RunnerData data = ReadRunnerData(GameDataFiles(), TargetContentData());
    return data;
}

}  // namespace KovrenContent
