#include "content/combat/BossData.h"

namespace KovrenContent {
namespace {

Engine::Color ReadColor(const DataReader& reader, const char* name) {
    const std::vector<float> c = reader.FloatList(name, ListRule::NonEmpty);
    if (c.size() != 4) reader.Fail(name, "needs four channels (r, g, b, a)");
    for (float channel : c)
        if (!(channel >= 0 && channel <= 1)) reader.Fail(name, "channels lie between 0 and 1");
    return Engine::Color(c[0], c[1], c[2], c[3]);
}

float Positive(const DataReader& reader, const char* name) {
    const float value = reader.Float(name);
    if (!(value > 0)) reader.Fail(name, "must be above 0");
    return value;
}

}  // namespace

BossData ReadBossData(const DataFileSet& files) {
    const DataReader file = files.Open(kBossesFile);
    BossData data;
    for (const DataReader& entry : file.List("bossStats", ListRule::NonEmpty)) {
        KovrenGame::BossStats stats(entry.String("bossName"), entry.Int("health"), entry.Int("str"), entry.Int("damage"),
                                    entry.Int("reward"), entry.Float("takeDamagePercent"));
        if (stats.Health() < 1) entry.Fail("health", "must be at least 1");
        if (stats.Str() < 0) entry.Fail("str", "must not be negative");
        if (stats.Reward() < 0) entry.Fail("reward", "must not be negative");
        if (!(stats.TakeDamagePercent() > 0 && stats.TakeDamagePercent() <= 100))
            entry.Fail("takeDamagePercent", "lies above 0 and up to 100");
        data.stats.push_back(stats);
    }
    for (const DataReader& entry : file.List("bodies", ListRule::NonEmpty)) {
        BossBodyRecord body;
        body.name = entry.String("name");
        body.bodyColor = ReadColor(entry, "bodyColor");
        body.accentColor = ReadColor(entry, "accentColor");
        body.armourColor = ReadColor(entry, "armourColor");
        body.height = Positive(entry, "height");
        body.width = Positive(entry, "width");
        for (const DataReader& key : entry.List("attackKeys", ListRule::NonEmpty)) body.attackKeys.push_back(key.String("key"));
        body.zoneLength = Positive(entry, "zoneLength");
        body.zoneWidth = Positive(entry, "zoneWidth");
        data.bodies.push_back(body);
    }
    data.nearbyDistance = Positive(file, "nearbyDistance");
    data.hitWidth = Positive(file, "hitWidth");
    data.hitDepth = Positive(file, "hitDepth");
    data.warningColor = ReadColor(file, "warningColor");
    data.confettiColor = ReadColor(file, "confettiColor");
    return data;
}

const BossData& BossContentData() {
    static const BossData data = ReadBossData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
