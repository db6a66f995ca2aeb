/*
 * Turns the target file into plain records and stops at the first bad value, so the code that
 * builds targets can use the numbers without checking them again. Control runs from
 * TargetContentData into ReadTargetData, which walks the list of kinds and passes parts of an
 * entry to the small readers above it. A failure is raised on the reader of the block that holds
 * the field, so a fault in a nested block is reported there. The finished data is kept once as a
 * constant, and callers share references and pointers into it.
 */
#include "content/combat/TargetData.h"

#include "content/core/ColorData.h"

namespace KovrenContent {
namespace {

// Matches the exact spelling, case included, so "cube" is refused. There is no return after the
// last line: the function relies on Fail throwing.
Engine::PrimitiveType ReadMesh(const DataReader& reader) {
    const std::string mesh = reader.String("mesh");
    if (mesh == "Cube") return Engine::PrimitiveType::Cube;
    if (mesh == "Cylinder") return Engine::PrimitiveType::Cylinder;
    if (mesh == "Sphere") return Engine::PrimitiveType::Sphere;
    if (mesh == "Capsule") return Engine::PrimitiveType::Capsule;
    reader.Fail("mesh", "'" + mesh + "' is not a target body; use Cube, Cylinder, Sphere or Capsule");
}

// The sound cues a target may make, by the names the data uses.
KovrenGame::SfxTypes ReadSfx(const DataReader& reader, const char* field) {
    using KovrenGame::SfxTypes;
    // Adding a cue for the data to name takes a row here. A name without a row ends in Fail below
    // instead of falling back to silence.
    static const std::pair<const char*, SfxTypes> cues[] = {
        {"None", SfxTypes::None},
        {"BambooHit", SfxTypes::SfxBambooHit},
        {"BasicHit", SfxTypes::SfxBasicHit},
        {"HardHit", SfxTypes::SfxHardHit},
        {"KnightHit", SfxTypes::SfxKnightHit},
        {"MediumHit", SfxTypes::SfxMediumHit},
        {"Obstacle", SfxTypes::SfxObstacle},
        {"Obstacle2", SfxTypes::SfxObstacle2},
        {"PaintDeath", SfxTypes::SfxPaintDeath},
        {"Soda", SfxTypes::SfxSoda},
        {"SoftHit", SfxTypes::SfxSoftHit},
        {"OrbCrack", SfxTypes::SfxOrbCrack},
        {"Pop", SfxTypes::SfxPop},
    };
    // A field left out reads as "None", so it gives the same silent cue as writing "None" in the
    // data.
    const std::string name = reader.String(field, "None");
    for (const auto& [cue, type] : cues)
        if (name == cue) return type;
    reader.Fail(field, "'" + name + "' is not a target's sound cue");
}

// The name comes from a list that is already read; the reader is passed along only so that a bad
// name is reported against "items".
KovrenGame::CollectableTypes ReadItem(const DataReader& reader, const std::string& name) {
    using KovrenGame::CollectableTypes;
    if (name == "Money") return CollectableTypes::Money;
    if (name == "Durability") return CollectableTypes::Durability;
    if (name == "Ore") return CollectableTypes::Ore;
    reader.Fail("items", "'" + name + "' is not a pick-up; use Money, Durability or Ore");
}

// The fallback values for ahead and radius are the record's own initial values (3 and 0.8), so a
// default is changed in the header alone.
TargetBurstRecord ReadBurst(const DataReader& reader) {
    TargetBurstRecord burst;
    for (const std::string& item : reader.StringList("items", ListRule::NonEmpty)) burst.items.push_back(ReadItem(reader, item));
    burst.ahead = reader.Float("ahead", burst.ahead);
    burst.random = reader.Bool("random", false);
    burst.radius = reader.Float("radius", burst.radius);
    // Checked even when the burst uses fixed positions. A radius of 0 is accepted.
    if (burst.radius < 0) reader.Fail("radius", "must not be negative");
    // The items take the positions in turn, so a burst that does not land at random needs one.
    if (!burst.random || reader.Has("positions"))
        for (const DataReader& position : reader.List("positions", burst.random ? ListRule::MayBeEmpty : ListRule::NonEmpty))
            burst.positions.push_back(position.Vector3("at"));
    return burst;
}

// A block's presence is its switch: a missing one leaves its optional empty, and DressTarget then
// adds nothing for it. hitCount and dustTrail have no block and use 0 and false as off.
TargetDressingRecord ReadDressing(const DataReader& reader) {
    TargetDressingRecord dressing;
    // Leaving the palette out is fine and keeps the body's own colour, but a palette that is
    // present must hold at least one colour.
    if (reader.Has("palette"))
        for (const DataReader& entry : reader.List("palette", ListRule::NonEmpty)) dressing.palette.push_back(ReadColor(entry, "color"));
    if (reader.Has("swell")) {
        const DataReader swell = reader.Object("swell");
        // Both numbers are read without a fallback, so the initial values in TargetSwellRecord do
        // not stand in for a field missing from the block.
        dressing.swell = TargetSwellRecord{swell.Float("scale"), swell.Float("duration")};
        if (dressing.swell->scale <= 0) swell.Fail("scale", "must be above 0");
        if (dressing.swell->duration < 0) swell.Fail("duration", "must not be negative");
    }
    dressing.hitCount = reader.Int("hitCount", 0);
    if (dressing.hitCount < 0) reader.Fail("hitCount", "must not be negative");
    if (reader.Has("burst")) dressing.burst = ReadBurst(reader.Object("burst"));
    if (reader.Has("splinters")) {
        const DataReader splinters = reader.Object("splinters");
        dressing.splinters =
            TargetEffectRecord{ReadColor(splinters, "color"), splinters.Bool("onHit", false), splinters.Bool("onDeath", false)};
    }
    if (reader.Has("shards")) {
        const DataReader shards = reader.Object("shards");
        dressing.shards = TargetShardsRecord{shards.Float("speedAtFull"), shards.Float("speedAtEmpty"), shards.Int("everyHits", 1)};
        // This number becomes the shards' spawnPerHitCount, a count of hits between spawns, so 0
        // has no meaning there.
        if (dressing.shards->everyHits < 1) shards.Fail("everyHits", "must be at least 1");
    }
    if (reader.Has("glaze")) dressing.glaze = TargetGlazeRecord{ReadColor(reader.Object("glaze"), "color")};
    dressing.dustTrail = reader.Bool("dustTrail", false);
    return dressing;
}

}  // namespace

// Scans in file order and returns a pointer into the vector. Adding a target may move the records
// and leave such a pointer dangling, so keep one only from data that no longer changes, as
// TargetContentData gives.
const TargetRecord* TargetData::Find(char symbol) const {
    for (const TargetRecord& target : targets)
        if (target.symbol == symbol) return &target;
    return nullptr;
}

TargetData ReadTargetData(const DataFileSet& files) {
    const DataReader file = files.Open(kTargetsFile);
    TargetData data;
    data.laneSpacing = file.Float("laneSpacing");
    data.rowSpacing = file.Float("rowSpacing");
    // The lane spacing becomes the width of each target's trigger in BuildTarget, so 0 would leave
    // a trigger with no width.
    if (data.laneSpacing <= 0) file.Fail("laneSpacing", "must be above 0");
    if (data.rowSpacing <= 0) file.Fail("rowSpacing", "must be above 0");
    data.triggerHeight = file.Float("triggerHeight");
    if (data.triggerHeight <= 0) file.Fail("triggerHeight", "must be above 0");
    for (const DataReader& entry : file.List("targets", ListRule::NonEmpty)) {
        TargetRecord target;
        const std::string symbol = entry.String("symbol");
        // The size counts bytes, not letters: a character that takes two bytes in UTF-8 has size 2
        // and is refused, as is an empty string.
        if (symbol.size() != 1 || symbol == ".") entry.Fail("symbol", "is one character other than '.' (the empty lane)");
        target.symbol = symbol[0];
        // The entry joins the list only at the end of the loop, so this search sees earlier kinds
        // alone and the second user of a symbol is the one reported.
        if (data.Find(target.symbol)) entry.Fail("symbol", "'" + symbol + "' is used by two kinds of target");
        target.name = entry.String("name");
        target.mesh = ReadMesh(entry);
        target.size = entry.Vector3("size");
        if (target.size.x <= 0 || target.size.y <= 0 || target.size.z <= 0) entry.Fail("size", "every side must be above 0");
        target.color = ReadColor(entry, "color");
        target.shader = ReadShader(entry, "shader");
        target.health = entry.Float("health");
        if (target.health <= 0) entry.Fail("health", "must be above 0");
        target.strength = entry.Int("strength");
        target.damage = entry.Int("damage");
        target.endurance = entry.Int("endurance");
        target.reward = entry.Int("reward");
        if (target.strength < 0 || target.damage < 0 || target.endurance < 0 || target.reward < 0)
            entry.Fail("strength", "strength, damage, endurance and reward must not be negative");
        // The ratios are optional and keep the record's initial values when left out, for example
        // 0.12 for hardnessRatio, unlike the base stats above, which are read without a fallback.
        target.hardnessRatio = entry.Float("hardnessRatio", target.hardnessRatio);
        target.strRatio = entry.Float("strRatio", target.strRatio);
        target.damageRatio = entry.Float("damageRatio", target.damageRatio);
        target.endRatio = entry.Float("endRatio", target.endRatio);
        target.rewardRatio = entry.Float("rewardRatio", target.rewardRatio);
        target.solid = entry.Bool("solid", false);
        // Negative power is legal, and the initial value is itself -5; only the duration below has
        // a lower bound.
        target.stunPower = entry.Float("stunPower", target.stunPower);
        target.stunDuration = entry.Float("stunDuration", target.stunDuration);
        if (target.stunDuration < 0) entry.Fail("stunDuration", "must not be negative");
        target.impactEffect = entry.Bool("impactEffect", false);
        target.ignoreRandomOneShot = entry.Bool("ignoreRandomOneShot", false);
        target.hitSfx = ReadSfx(entry, "hitSfx");
        target.deathSfx = ReadSfx(entry, "deathSfx");
        if (entry.Has("dressing")) target.dressing = ReadDressing(entry.Object("dressing"));
        data.targets.push_back(target);
    }
    return data;
}

// The static is filled on the first call, and C++ makes other threads wait for it. If reading
// throws, nothing is stored and the next call reads again.
const TargetData& TargetContentData() {
    static const TargetData data = ReadTargetData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
