/*
 * Turns the two sword files into one checked CombatData and answers lookups on it by part type and
 * level. ReadCombatData fills the structure in two passes, the part ladder first and the sword's
 * shape and tuning second, and a failed check ends the read with an error. Later code therefore
 * relies on the checked rules without testing again: 25 rows in level order, palette stops that
 * rise, and positive sizes.
 */
#include "content/combat/CombatData.h"

#include <string>

#include "content/core/ColorData.h"

namespace KovrenContent {
namespace {

using KovrenGame::SwordPartsType;

// Drives both the reading of display names and the row checks, so a type missing here would go
// unchecked and have no name.
constexpr SwordPartsType kTypes[] = {SwordPartsType::Durability, SwordPartsType::Power, SwordPartsType::Speed, SwordPartsType::Width,
                                     SwordPartsType::Length};

// Both bounds are exclusive, and the negated test also turns away NaN.
Engine::Vector3 ReadSize(const DataReader& reader, const char* name) {
    const Engine::Vector3 size = reader.Vector3(name);
    for (float c : {size.x, size.y, size.z})
        if (!(c > 0 && c < 10)) reader.Fail(name, "each size lies between 0 and 10 units");
    return size;
}

// Loads the ladder, its names and its palette. Each row is checked against the one before it, so
// the order of the checks and the push matters.
void ReadParts(const DataFileSet& files, CombatData& data) {
    const DataReader file = files.Open(kSwordPartsFile);
    data.additionalPowerValue = file.Float("additionalPowerValue");
    if (!(data.additionalPowerValue >= 0 && data.additionalPowerValue <= 10))
        file.Fail("additionalPowerValue", "must lie between 0 and 10");
    data.defaultLevel = file.Int("defaultLevel");
    if (data.defaultLevel < 0 || data.defaultLevel >= kSwordPartLevels) file.Fail("defaultLevel", "must lie between 0 and 24");

    const DataReader names = file.Object("displayNames");
    // The file must hold a name under every type's key; registration later reads them with at(),
    // which throws on a missing one.
    for (SwordPartsType type : kTypes) data.displayNames[type] = names.String(SwordPartTypeName(type));

    const std::vector<DataReader> levels = file.List("levels", ListRule::NonEmpty);
    if (levels.size() != static_cast<size_t>(kSwordPartLevels))
        file.Fail("levels", "lists " + std::to_string(levels.size()) + " levels, but the ladder runs from 0 to 24");
    for (size_t i = 0; i < levels.size(); ++i) {
        const DataReader& row = levels[i];
        // The row's own number must match its position, because the rest of the code uses the
        // level as an index.
        if (row.Int("level") != static_cast<int>(i))
            row.Fail("level", "is listed at index " + std::to_string(i) + "; levels are listed in order");
        SwordPartLevelRecord record;
        record.durability = row.Float("durability");
        record.power = row.Float("power");
        record.speed = row.Float("speed");
        record.width = row.Float("width");
        record.length = row.Float("length");
        for (SwordPartsType type : kTypes) {
            const char* field = type == SwordPartsType::Durability ? "durability"
                                : type == SwordPartsType::Power    ? "power"
                                : type == SwordPartsType::Speed    ? "speed"
                                : type == SwordPartsType::Width    ? "width"
                                                                   : "length";
            // Going through ValueOf checks all five values with one loop; the field text only
            // serves the error message.
            const float value = record.ValueOf(type);
            if (!(value > 0 && value < 1e6f)) row.Fail(field, "must lie above 0 (and below a million)");
            // A higher part never makes the sword weaker.
            if (i > 0 && value < data.levels.back().ValueOf(type)) row.Fail(field, "is lower than the level before it");
        }
        // Added after its checks, so that back() above still means the previous level. Equal
        // neighbours are allowed.
        data.levels.push_back(record);
    }

    const std::vector<DataReader> palette = file.List("palette", ListRule::NonEmpty);
    for (size_t i = 0; i < palette.size(); ++i) {
        const int level = palette[i].Int("level");
        if (level < 0 || level >= kSwordPartLevels) palette[i].Fail("level", "must lie between 0 and 24");
        // Stops must rise strictly: two stops at one level would make ColorAt divide by zero.
        if (i > 0 && level <= data.palette.back().first) palette[i].Fail("level", "must be above the stop before it");
        data.palette.emplace_back(level, ReadOpaqueColor(palette[i], "color"));
    }
}

// Reads the heat curve, the tuning rates and the sword's measures.
void ReadSword(const DataFileSet& files, CombatData& data) {
    const DataReader file = files.Open(kSwordFile);
    const std::vector<DataReader> keys = file.List("heatDamageCurve", ListRule::NonEmpty);
    for (size_t i = 0; i < keys.size(); ++i) {
        const Engine::Keyframe key(keys[i].Float("input"), keys[i].Float("heat"));
        if (!(key.time >= 0 && key.time <= 10)) keys[i].Fail("input", "must lie between 0 and 10");
        if (!(key.value >= 0 && key.value <= 1)) keys[i].Fail("heat", "must lie between 0 and 1");
        // Keys at the same input are refused as well, so the curve has a single heat for each
        // input. The test on i keeps back() off an empty list.
        if (i > 0 && key.time <= data.heatDamageCurve.back().time) keys[i].Fail("input", "must be above the key before it");
        data.heatDamageCurve.push_back(key);
    }
    data.heatReduceRate = file.Float("heatReduceRate");
    if (!(data.heatReduceRate >= 0 && data.heatReduceRate <= 10)) file.Fail("heatReduceRate", "must lie between 0 and 10");
    data.bossHelperMultiplierMax = file.Float("bossHelperMultiplierMax");
    if (!(data.bossHelperMultiplierMax >= 0 && data.bossHelperMultiplierMax <= 100))
        file.Fail("bossHelperMultiplierMax", "must lie between 0 and 100");
    data.blade = ReadSize(file, "blade");
    data.guard = ReadSize(file, "guard");
    data.grip = ReadSize(file, "grip");
    data.gripLength = file.Float("gripLength");
    if (!(data.gripLength > 0 && data.gripLength < 10)) file.Fail("gripLength", "must lie between 0 and 10 units");
    data.hitParticle = ReadOpaqueColor(file, "hitParticle");
}

}  // namespace

// Lets callers loop over the types instead of naming each field. The closing 0 is reached only by
// a value outside the enum; it cannot be mistaken for a loaded value, as those lie above 0.
float SwordPartLevelRecord::ValueOf(SwordPartsType type) const {
    switch (type) {
        case SwordPartsType::Durability:
            return durability;
        case SwordPartsType::Power:
            return power;
        case SwordPartsType::Speed:
            return speed;
        case SwordPartsType::Width:
            return width;
        case SwordPartsType::Length:
            return length;
    }
    return 0;
}

// Finds the first stop at or above the level and blends from the stop before it. Levels outside
// the palette take the nearest end's colour, and a palette with a single stop gives that colour
// throughout.
Engine::Color CombatData::ColorAt(int level) const {
    if (palette.empty()) return Engine::Color::White();
    if (level <= palette.front().first) return palette.front().second;
    for (size_t i = 1; i < palette.size(); ++i) {
        const auto& [toLevel, to] = palette[i];
        if (level > toLevel) continue;
        const auto& [fromLevel, from] = palette[i - 1];
        // With stops at 0 and 8, level 6 gives 6 / 8 = 0.75, three quarters of the way to the
        // second colour. A level exactly on a stop gives 1, that stop's own colour. The casts keep
        // the division from truncating to 0.
        const float t = static_cast<float>(level - fromLevel) / static_cast<float>(toLevel - fromLevel);
        return {Engine::Mathf::Lerp(from.r, to.r, t), Engine::Mathf::Lerp(from.g, to.g, t), Engine::Mathf::Lerp(from.b, to.b, t), 1};
    }
    return palette.back().second;
}

// These strings are also the keys under "displayNames" in the parts file, so changing one means
// changing the file with it.
const char* SwordPartTypeName(SwordPartsType type) {
    switch (type) {
        case SwordPartsType::Durability:
            return "Durability";
        case SwordPartsType::Power:
            return "Power";
        case SwordPartsType::Speed:
            return "Speed";
        case SwordPartsType::Width:
            return "Width";
        case SwordPartsType::Length:
            return "Length";
    }
    return "Unknown";
}

CombatData ReadCombatData(const DataFileSet& files) {
    CombatData data;
    ReadParts(files, data);
    ReadSword(files, data);
    return data;
}

// The returned reference stays valid for the rest of the run. A read that throws leaves the static
// unset, and the next call tries again.
const CombatData& CombatContentData() {
    static const CombatData data = ReadCombatData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
