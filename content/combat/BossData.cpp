/*
 * Reads the boss design file into one BossData and hands out a single shared copy of it.
 * ReadBossData opens the file, walks the stats table and then the bodies, and ends with the values
 * common to every boss. BossContentData runs that read on its first call, so a bad value in the
 * file surfaces there.
 */
#include "content/combat/BossData.h"

#include "content/core/ColorData.h"

namespace KovrenContent {
BossData ReadBossData(const DataFileSet& files) {
    const DataReader file = files.Open(kBossesFile);
    BossData data;
    for (const DataReader& entry : file.List("bossStats", ListRule::NonEmpty)) {
        KovrenGame::BossStats stats(entry.String("bossName"), entry.Int("health"), entry.Int("str"), entry.Int("damage"),
                                    entry.Int("reward"), entry.Float("takeDamagePercent"));
        // The record is built first and checked through its own getters, so the checks see what
        // BossStats holds.
        if (stats.Health() < 1) entry.Fail("health", "must be at least 1");
        if (stats.Str() < 0) entry.Fail("str", "must not be negative");
        if (stats.Reward() < 0) entry.Fail("reward", "must not be negative");
        // Negating the whole range makes a NaN fail too: 100 passes, 0 and 100.5 do not.
        if (!(stats.TakeDamagePercent() > 0 && stats.TakeDamagePercent() <= 100))
            entry.Fail("takeDamagePercent", "lies above 0 and up to 100");
        data.stats.push_back(stats);
    }
    for (const DataReader& entry : file.List("bodies", ListRule::NonEmpty)) {
        BossBodyRecord body;
        body.name = entry.String("name");
        body.bodyColor = ReadColorWithAlpha(entry, "bodyColor");
        body.accentColor = ReadColorWithAlpha(entry, "accentColor");
        body.armourColor = ReadColorWithAlpha(entry, "armourColor");
        body.height = PositiveFloat(entry, "height");
        body.width = PositiveFloat(entry, "width");
        // NonEmpty gives every body at least one attack key to pick from.
        for (const DataReader& key : entry.List("attackKeys", ListRule::NonEmpty)) body.attackKeys.push_back(key.String("key"));
        body.zoneLength = PositiveFloat(entry, "zoneLength");
        body.zoneWidth = PositiveFloat(entry, "zoneWidth");
        data.bodies.push_back(body);
    }
    data.nearbyDistance = PositiveFloat(file, "nearbyDistance");
    data.hitWidth = PositiveFloat(file, "hitWidth");
    data.hitDepth = PositiveFloat(file, "hitDepth");
    data.warningColor = ReadColorWithAlpha(file, "warningColor");
    data.warningFloorColor = ReadColorWithAlpha(file, "warningFloorColor");
    data.confettiColor = ReadColorWithAlpha(file, "confettiColor");
    return data;
}

// If the read throws, the static stays unset and the next call reads again.
const BossData& BossContentData() {
    static const BossData data = ReadBossData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
