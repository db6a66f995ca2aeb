#pragma once
// The design data of the slice targets ("combat/targets.json"): one record per kind of
// target (its symbol in the chunk-group layouts, its body and colour, its base stats and
// growth ratios), and the spacing of the lanes and rows targets stand in, read and checked
// once per process.
#include <optional>
#include <string>
#include <vector>

#include "content/core/DataFiles.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/feedback/SfxTypes.h"
#include "game/runner/CollectableBase.h"

namespace KovrenContent {

inline constexpr const char* kTargetsFile = "combat/targets.json";

// The dressings a kind of target may carry; each is off unless its block is in the data.
struct TargetBurstRecord {
    std::vector<KovrenGame::CollectableTypes> items;  // the pick-ups that fly out at death, in order
    float ahead = 3;                                  // how far up the road from the target they land
    bool random = false;                              // random points within `radius`, else `positions` in turn
    float radius = 0.8f;
    std::vector<Engine::Vector3> positions;  // offsets from the landing point
};

struct TargetSwellRecord {
    float scale = 1.2f;  // the body swells to this at its first hit
    float duration = 0.15f;
};

struct TargetEffectRecord {
    Engine::Color color;
    bool onHit = false;
    bool onDeath = false;
};

struct TargetShardsRecord {
    float speedAtFull = 0.5f;  // start speed multiplier of the shards at full health
    float speedAtEmpty = 2;    // and at none left
    int everyHits = 1;
};

struct TargetGlazeRecord {
    Engine::Color color;
};

struct TargetDressingRecord {
    std::vector<Engine::Color> palette;  // both halves take one colour drawn from it
    std::optional<TargetSwellRecord> swell;
    int hitCount = 0;  // above 0: a counter over the target, which breaks at its last hit
    std::optional<TargetBurstRecord> burst;
    std::optional<TargetEffectRecord> splinters;
    std::optional<TargetShardsRecord> shards;
    std::optional<TargetGlazeRecord> glaze;
    bool dustTrail = false;  // the top piece trails dust while it flies upright
};

struct TargetRecord {
    char symbol = '?';
    std::string name;
    Engine::PrimitiveType mesh = Engine::PrimitiveType::Cube;
    Engine::Vector3 size{1, 1, 1};
    Engine::Color color;
    Engine::ShaderKind shader = Engine::ShaderKind::Lit;
    float health = 10;
    int strength = 1;
    int damage = 1;
    int endurance = 1;
    int reward = 1;
    float hardnessRatio = 0.12f;
    float strRatio = 0.2f;
    float damageRatio = 0.1f;
    float endRatio = 0;
    float rewardRatio = 0.33f;
    bool solid = false;
    float stunPower = -5;
    float stunDuration = 1;
    bool impactEffect = false;
    bool ignoreRandomOneShot = false;
    KovrenGame::SfxTypes hitSfx = KovrenGame::SfxTypes::None;
    KovrenGame::SfxTypes deathSfx = KovrenGame::SfxTypes::None;
    TargetDressingRecord dressing;
};

struct TargetData {
    float laneSpacing = 0.7f;
    float rowSpacing = 2;
    // How tall a target's trigger stands from the road: the blade, held above the smaller
    // bodies, still meets every target in its lane.
    float triggerHeight = 1.8f;
    std::vector<TargetRecord> targets;

    // The kind with this layout symbol, or null.
    const TargetRecord* Find(char symbol) const;
};

// Reads and checks the file; throws DataError naming the file and the field.
TargetData ReadTargetData(const DataFileSet& files);

// The game's target data, read from the embedded files on first use.
const TargetData& TargetContentData();

}  // namespace KovrenContent
