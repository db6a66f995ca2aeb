/*
 * Reads the forge's four JSON files into plain records and refuses bad values at load time. Each
 * reader opens one file, copies its fields and calls Fail on the object that holds the bad one, so
 * the error points at the right entry; the lines after a check rely on Fail throwing. Words for
 * parts and panel roles are matched against fixed lists and become enums by their index there.
 * ReadForgeData runs the readers with the ores first, because the forge layout is checked against
 * the number of ore levels, and ForgeContentData keeps one result for the process.
 */
#include "content/forge/ForgeData.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "content/core/ColorData.h"

namespace KovrenContent {
namespace {

// FloatList is asked only to rule out an empty list, so the exact length is checked before
// values[1] is touched: [3] and [1, 2, 3] both fail.
Engine::Vector2 ReadVector2(const DataReader& reader, const char* name) {
    const std::vector<float> values = reader.FloatList(name, ListRule::NonEmpty);
    if (values.size() != 2) reader.Fail(name, "must be a list of two numbers");
    return {values[0], values[1]};
}

int ReadAtLeastOne(const DataReader& reader, const char* name) {
    const int value = reader.Int(name);
    if (value < 1) reader.Fail(name, "must be at least 1");
    return value;
}

// --- ores ---

OreData ReadOres(const DataFileSet& files) {
    const DataReader file = files.Open(kForgeOresFile);
    OreData data;
    data.mass = PositiveFloat(file, "mass");
    data.drag = file.Float("drag");
    // Unlike the mass, the drag may be 0.
    if (data.drag < 0) file.Fail("drag", "must not be negative");
    data.throwSpeed = file.Float("throwSpeed");
    data.labelHeight = file.Float("labelHeight");
    data.labelFontSize = ReadAtLeastOne(file, "labelFontSize");
    data.labelColor = ReadOpaqueColor(file, "labelColor");
    data.mergeParticleColor = ReadOpaqueColor(file, "mergeParticleColor");
    const std::vector<DataReader> levels = file.List("levels", ListRule::NonEmpty);
    for (size_t i = 0; i < levels.size(); ++i) {
        const DataReader& entry = levels[i];
        OreLevelRecord record;
        // Tying the level to the index means levels[2] holds level 3 and the size of the list is
        // also the highest level, which the check of defaultOreLevel in ReadForge relies on.
        record.level = entry.Int("level");
        // The forge finds a template by its level: one per level, counting up from 1.
        if (record.level != static_cast<int>(i) + 1)
            entry.Fail("level", "is " + std::to_string(record.level) +
                                    ", but the templates list the levels 1, 2, 3... in order, so this one is " + std::to_string(i + 1));
        record.radius = PositiveFloat(entry, "radius");
        if (record.radius > 1) entry.Fail("radius", "must be at most 1: an ore fits in a slot");
        record.facets = entry.Int("facets");
        if (record.facets < 3 || record.facets > 32) entry.Fail("facets", "must be between 3 and 32");
        record.color = ReadOpaqueColor(entry, "color");
        data.levels.push_back(record);
    }
    return data;
}

// --- the forge ---

std::optional<KovrenGame::SwordPartsType> ParsePart(const std::string& name) {
    // The order must follow SwordPartsType, because the index is cast to it: "Speed" at index 2
    // becomes the value 2. Reordering the words would give slots another part without any error.
    // The match is exact, case included, and an unknown word gives nullopt so that the caller can
    // report it on its own entry.
    static constexpr std::array<const char*, 5> names = {"Durability", "Power", "Speed", "Width", "Length"};
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<KovrenGame::SwordPartsType>(i);
    return std::nullopt;
}

ForgeLayoutRecord ReadForge(const DataFileSet& files, int oreLevelCount) {
    const DataReader file = files.Open(kForgeFile);
    ForgeLayoutRecord forge;
    forge.origin = file.Vector3("origin");

    const DataReader economy = file.Object("economy");
    forge.economy.costList = economy.String("costList");
    if (forge.economy.costList.empty()) economy.Fail("costList", "must name a cost list");
    forge.economy.startPrice = ReadAtLeastOne(economy, "startPrice");
    forge.economy.sectorLevelToIncreaseOrbLevel = ReadAtLeastOne(economy, "sectorLevelToIncreaseOrbLevel");
    forge.economy.maxOrbLevel = ReadAtLeastOne(economy, "maxOrbLevel");
    forge.economy.startingOres = economy.IntList("startingOres", ListRule::MayBeEmpty);
    for (int level : forge.economy.startingOres)
        if (level < 1) economy.Fail("startingOres", "holds a level below 1");
    forge.economy.mergeParticleScale = PositiveFloat(economy, "mergeParticleScale");

    const DataReader camera = file.Object("camera");
    forge.camera = {camera.Vector3("position"), camera.Vector3("eulerAngles")};

    const DataReader table = file.Object("table");
    forge.table.center = table.Vector3("center");
    forge.table.size = table.Vector3("size");
    // Written as the negation of "all above 0", so one flat axis is enough to fail: (2, 0, 1) is
    // refused.
    if (!(forge.table.size.x > 0 && forge.table.size.y > 0 && forge.table.size.z > 0)) table.Fail("size", "must be above 0 on every axis");
    forge.table.rimHeight = table.Float("rimHeight");
    forge.table.rimThickness = table.Float("rimThickness");
    forge.table.color = ReadOpaqueColor(table, "color");
    forge.table.rimColor = ReadOpaqueColor(table, "rimColor");

    const DataReader spawner = file.Object("spawner");
    forge.spawnerPosition = spawner.Vector3("position");
    forge.spawnSize = spawner.Float("spawnSize");
    if (forge.spawnSize < 0) spawner.Fail("spawnSize", "must not be negative");

    // A dropped-off ore is put back at one of them, chosen at random.
    for (const DataReader& point : file.List("respawnPoints", ListRule::NonEmpty)) forge.respawnPoints.push_back(point.Vector3("position"));

    const std::vector<DataReader> slots = file.List("slots", ListRule::NonEmpty);
    for (const DataReader& entry : slots) {
        SlotRecord slot;
        const std::string part = entry.String("part");
        const auto parsed = ParsePart(part);
        if (!parsed) entry.Fail("part", "'" + part + "' is not a sword part");
        slot.part = *parsed;
        // The current slot is pushed at the end of the loop, so it is compared with the earlier
        // ones and not with itself. A part listed twice fails at its second entry.
        for (const SlotRecord& earlier : forge.slots)
            if (earlier.part == slot.part) entry.Fail("part", "'" + part + "' has a slot already: the save keeps one entry per part");
        slot.position = entry.Vector3("position");
        slot.color = ReadOpaqueColor(entry, "color");
        slot.label = entry.String("label", "");
        slot.landing = entry.Vector3("landing");
        forge.slots.push_back(slot);
    }
    const Engine::Vector2 slotSize = ReadVector2(file, "slotSize");
    if (!(slotSize.x > 0 && slotSize.y > 0)) file.Fail("slotSize", "must be above 0");
    // The second number of the file is the z size, so [1, 2] becomes (1, 0, 2).
    forge.slotSize = {slotSize.x, 0, slotSize.y};
    forge.snapHeight = PositiveFloat(file, "snapHeight");
    forge.defaultOreLevel = file.Int("defaultOreLevel");
    // With 4 templates, 1 to 4 pass while 0 and 5 fail. The count can stand for the highest level
    // because ReadOres insists on levels without gaps.
    if (forge.defaultOreLevel < 1 || forge.defaultOreLevel > oreLevelCount)
        file.Fail("defaultOreLevel", "must be the level of one of the ore templates (1.." + std::to_string(oreLevelCount) + ")");

    const DataReader bowl = file.Object("bowl");
    forge.bowl.center = bowl.Vector3("center");
    forge.bowl.radius = PositiveFloat(bowl, "radius");
    forge.bowl.height = PositiveFloat(bowl, "height");
    forge.bowl.color = ReadOpaqueColor(bowl, "color");
    forge.bowl.lavaHeight = bowl.Float("lavaHeight");
    forge.bowl.lavaRadius = PositiveFloat(bowl, "lavaRadius");
    // Equal radii fail too: with a radius of 1, a lavaRadius of 0.9 passes and 1 does not.
    if (forge.bowl.lavaRadius >= forge.bowl.radius) bowl.Fail("lavaRadius", "must be smaller than the bowl's radius");
    forge.bowl.lavaRise = bowl.Float("lavaRise");
    forge.bowl.lavaColor = ReadOpaqueColor(bowl, "lavaColor");
    forge.bowl.lavaDown = bowl.Vector3("lavaDown");
    forge.bowl.fireColor = ReadOpaqueColor(bowl, "fireColor");

    const DataReader swords = file.Object("swords");
    forge.swords.spawnRoot = swords.Vector3("spawnRoot");
    forge.swords.fakeRoot = swords.Vector3("fakeRoot");
    forge.swords.lavaRoot = swords.Vector3("lavaRoot");
    forge.swords.lavaColor = ReadOpaqueColor(swords, "lavaColor");
    forge.swords.fakeColor = ReadOpaqueColor(swords, "fakeColor");
    forge.swords.heatColor = ReadOpaqueColor(swords, "heatColor");

    const DataReader drag = file.Object("drag");
    // In this section rotationSpeed and planeYDistanceFromCamera may be zero or negative, and
    // holdingOffset is free on each axis; the other settings must be above 0.
    forge.drag.followSpeed = PositiveFloat(drag, "followSpeed");
    forge.drag.rotationSpeed = drag.Float("rotationSpeed");
    forge.drag.scaleBuffRatio = PositiveFloat(drag, "scaleBuffRatio");
    forge.drag.holdingOffset = drag.Vector3("holdingOffset");
    forge.drag.recordMousePosStep = PositiveFloat(drag, "recordMousePosStep");
    forge.drag.sphereRadius = PositiveFloat(drag, "sphereRadius");
    forge.drag.planeYDistanceFromCamera = drag.Float("planeYDistanceFromCamera");
    forge.drag.mouseTempZ = PositiveFloat(drag, "mouseTempZ");
    return forge;
}

// --- the panel ---

std::optional<PanelButtonRole> ParseButtonRole(const std::string& name) {
    // Kept in the order of PanelButtonRole, whose value is the index: "release" at index 2 becomes
    // Release. ReadPanel repeats the list to name a missing button, so a new role changes both
    // lists, the enum and the size of the buttons array.
    static constexpr std::array<const char*, 5> names = {"buy", "rewarded", "release", "melt", "play"};
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<PanelButtonRole>(i);
    return std::nullopt;
}

std::optional<PanelTextRole> ParseTextRole(const std::string& name) {
    static constexpr std::array<const char*, 3> names = {"price", "level", "rewardedLevel"};
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<PanelTextRole>(i);
    return std::nullopt;
}

PanelData ReadPanel(const DataFileSet& files) {
    const DataReader file = files.Open(kForgePanelFile);
    PanelData panel;
    panel.sortingOrder = file.Int("sortingOrder");
    panel.enableInstantPlayRunner = file.Bool("enableInstantPlayRunner");

    // One place per role, empty until its entry is read. The array serves to find duplicates, to
    // find missing roles and to put the result in role order whatever the order in the file: with
    // "play" listed first, "buy" still ends up at panel.buttons[0].
    std::array<std::optional<PanelButtonRecord>, 5> buttons;
    for (const DataReader& entry : file.List("buttons", ListRule::NonEmpty)) {
        const std::string roleName = entry.String("role");
        const auto role = ParseButtonRole(roleName);
        if (!role) entry.Fail("role", "'" + roleName + "' is not a panel button (buy, rewarded, release, melt, play)");
        // A reference, so that the assignment at the end of the loop fills the array. With a copy
        // the role would stay empty and be reported as missing.
        auto& slot = buttons[static_cast<size_t>(*role)];
        if (slot) entry.Fail("role", "'" + roleName + "' is listed twice");
        PanelButtonRecord record;
        record.role = *role;
        record.position = ReadVector2(entry, "position");
        record.size = ReadVector2(entry, "size");
        if (!(record.size.x > 0 && record.size.y > 0)) entry.Fail("size", "must be above 0");
        record.color = ReadOpaqueColor(entry, "color");
        record.caption = entry.String("caption", "");
        slot = record;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        static constexpr std::array<const char*, 5> names = {"buy", "rewarded", "release", "melt", "play"};
        // Passing this check is what allows the dereference on the next line.
        if (!buttons[i]) file.Fail("buttons", std::string("has no '") + names[i] + "' button; the panel needs all five");
        panel.buttons.push_back(*buttons[i]);
    }

    // The same scheme as for the buttons. A text's button need only be a known word here, because
    // the loop above has already made sure that all five buttons exist.
    std::array<std::optional<PanelTextRecord>, 3> texts;
    for (const DataReader& entry : file.List("texts", ListRule::NonEmpty)) {
        const std::string roleName = entry.String("role");
        const auto role = ParseTextRole(roleName);
        if (!role) entry.Fail("role", "'" + roleName + "' is not a panel text (price, level, rewardedLevel)");
        auto& slot = texts[static_cast<size_t>(*role)];
        if (slot) entry.Fail("role", "'" + roleName + "' is listed twice");
        const std::string buttonName = entry.String("button");
        const auto button = ParseButtonRole(buttonName);
        if (!button) entry.Fail("button", "'" + buttonName + "' is not a panel button");
        PanelTextRecord record;
        record.role = *role;
        record.button = *button;
        record.position = ReadVector2(entry, "position");
        record.size = ReadVector2(entry, "size");
        record.fontSize = ReadAtLeastOne(entry, "fontSize");
        slot = record;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        static constexpr std::array<const char*, 3> names = {"price", "level", "rewardedLevel"};
        if (!texts[i]) file.Fail("texts", std::string("has no '") + names[i] + "' text; the forge fills all three");
        panel.texts.push_back(*texts[i]);
    }
    panel.captionOffset = ReadVector2(file, "captionOffset");
    panel.captionFontSize = ReadAtLeastOne(file, "captionFontSize");
    panel.textColor = ReadOpaqueColor(file, "textColor");
    return panel;
}

// --- the cinematic ---

template <size_t N>
bool IsOneOf(const std::string& name, const char* const (&names)[N]) {
    // Compares characters, not pointers, since name is a std::string. N is deduced from the array,
    // so a list can grow without a count to keep up.
    return std::any_of(std::begin(names), std::end(names), [&](const char* known) { return name == known; });
}

template <size_t N>
std::string Listed(const char* const (&names)[N]) {
    std::string out;
    // The std::string on the right makes this a string concatenation; two plain character pointers
    // cannot be added. The first name gets no comma, so the float tracks read "CameraBlend,
    // CameraBlendZ, MaterialBlend".
    for (const char* name : names) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

std::vector<CinematicKey> ReadKeys(const DataReader& track, const char* name) {
    std::vector<CinematicKey> keys;
    for (const DataReader& key : track.List(name, ListRule::NonEmpty)) {
        keys.push_back({key.Float("time"), key.Float("value")});
        // The first key has nothing before it to compare with. Equal times pass: 0, 0.5, 0.5 is
        // accepted, while 0.5, 0.2 fails at the second key.
        if (keys.size() > 1 && keys.back().time < keys[keys.size() - 2].time) key.Fail("time", "comes before the key above it");
    }
    return keys;
}

std::string ReadTarget(const DataReader& track) {
    const std::string target = track.String("target");
    // Without a '/', find returns npos and substr takes the whole text, so "FakeSword" and
    // "FakeSword/child/path" both give "FakeSword". The target is returned whole, with its child
    // path as written.
    const std::string binding = target.substr(0, target.find('/'));
    if (!IsOneOf(binding, kCinematicBindings))
        track.Fail("target", "'" + target + "' does not start with a binding of the melt (" + Listed(kCinematicBindings) + ")");
    return target;
}

CinematicData ReadCinematic(const DataFileSet& files) {
    const DataReader file = files.Open(kForgeCinematicFile);
    CinematicData data;
    data.duration = PositiveFloat(file, "duration");
    bool finishes = false;
    for (const DataReader& entry : file.List("signals", ListRule::NonEmpty)) {
        CinematicSignal signal{entry.Float("time"), entry.String("name")};
        if (!IsOneOf(signal.name, kCinematicSignals))
            entry.Fail("name", "'" + signal.name + "' is not a signal of the melt (" + Listed(kCinematicSignals) + ")");
        // Both ends belong to the timeline, so with a duration of 4 the signals at 0 and 4 pass.
        // This is why the duration is read before the signals.
        if (signal.time < 0 || signal.time > data.duration) entry.Fail("time", "lies outside the timeline");
        // Once set, this stays true, so FinishSequence may stand anywhere in the list.
        finishes = finishes || signal.name == "FinishSequence";
        data.signals.push_back(signal);
    }
    // The forge waits for this signal to open the runner.
    if (!finishes) file.Fail("signals", "has no 'FinishSequence': the cinematic must end the melt");
    for (const DataReader& entry : file.List("floatTracks", ListRule::MayBeEmpty)) {
        // Braced initialisers are evaluated from left to right, so the name is read before the
        // keys and an entry with both missing reports the name.
        CinematicFloatTrack track{entry.String("name"), ReadKeys(entry, "keys")};
        if (!IsOneOf(track.name, kCinematicFloatTracks))
            entry.Fail("name", "'" + track.name + "' is not a value of the melt (" + Listed(kCinematicFloatTracks) + ")");
        data.floatTracks.push_back(std::move(track));
    }
    for (const DataReader& entry : file.List("transformTracks", ListRule::MayBeEmpty)) {
        CinematicTransformTrack track;
        track.target = ReadTarget(entry);
        track.property = entry.String("property");
        // RegisterMeltTimeline would treat any other word as Position, so this check is what stops
        // a misspelt property from moving the target.
        if (track.property != "Position" && track.property != "Rotation" && track.property != "Scale")
            entry.Fail("property", "must be Position, Rotation or Scale");
        for (const DataReader& key : entry.List("keys", ListRule::NonEmpty)) {
            track.keys.push_back({key.Float("time"), key.Vector3("value")});
            // The same rule as in ReadKeys, repeated because these keys hold a vector.
            if (track.keys.size() > 1 && track.keys.back().time < track.keys[track.keys.size() - 2].time)
                key.Fail("time", "comes before the key above it");
        }
        data.transformTracks.push_back(std::move(track));
    }
    for (const DataReader& entry : file.List("blendShapeTracks", ListRule::MayBeEmpty)) {
        CinematicBlendShapeTrack track{ReadTarget(entry), entry.Int("shape"), ReadKeys(entry, "keys")};
        if (track.shape < 0) entry.Fail("shape", "must not be negative");
        data.blendShapeTracks.push_back(std::move(track));
    }
    for (const DataReader& entry : file.List("activationTracks", ListRule::MayBeEmpty)) {
        CinematicActivationTrack track;
        track.target = ReadTarget(entry);
        for (const DataReader& key : entry.List("keys", ListRule::NonEmpty)) track.keys.push_back({key.Float("time"), key.Bool("active")});
        data.activationTracks.push_back(std::move(track));
    }
    const DataReader camera = file.Object("camera");
    // The curve borrows the key format: "time" holds the sword's length level and "value" the
    // field of view, so the levels must not go down from one key to the next.
    data.fovCurve = ReadKeys(camera, "fovByLengthLevel");
    // The two are not compared with each other. The record's own defaults are 2.45 for minPosZ and
    // -1.29 for maxPosZ, so do not assume that min is the smaller number.
    data.minPosZ = camera.Float("minPosZ");
    data.maxPosZ = camera.Float("maxPosZ");
    return data;
}

}  // namespace

// The first bad field ends the whole read with an exception, so a caller gets a complete record or
// none.
ForgeData ReadForgeData(const DataFileSet& files) {
    ForgeData data;
    data.ores = ReadOres(files);
    data.forge = ReadForge(files, static_cast<int>(data.ores.levels.size()));
    data.panel = ReadPanel(files);
    data.cinematic = ReadCinematic(files);
    return data;
}

// The local static is filled on the first call, and other threads that arrive meanwhile wait for
// it. If the read throws, the static stays unset and the next call reads the files again. Later
// calls return the same object, so callers may keep references into it while the program runs.
const ForgeData& ForgeContentData() {
    static const ForgeData data = ReadForgeData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
