#pragma once
// BossStats: one boss's name and fighting values; BossStatsData: the table of them by boss
// level. The boss level is saved and editable, so the look-ups here never leave the table or
// its bodies: a level past the table takes its last entry, and an empty table the fallback boss.
#include <optional>
#include <string>
#include <vector>

#include "game/core/SingletonDataAsset.h"

namespace KovrenGame {

class BossStats {
public:
    BossStats() = default;
    BossStats(std::string bossName, int hp, int str, int dmg, int rw, float takeDamagePercent = 5)
        : bossName(std::move(bossName)), health(hp), str(str), damage(dmg), reward(rw), takeDamagePercent(takeDamagePercent) {}

    std::string bossName;
    int health = 0;
    int str = 0;
    int damage = 0;
    int reward = 0;
    float takeDamagePercent = 5;

    const std::string& BossName() const { return bossName; }
    int Health() const { return health; }
    int Str() const { return str; }
    int Damage() const { return damage; }
    int Reward() const { return reward; }
    float TakeDamagePercent() const { return takeDamagePercent; }

    // The boss of an empty table.
    static BossStats Fallback() { return BossStats("MELKOR", 100, 10, 1, 100, 5); }
};

class BossStatsData : public KovrenCore::SingletonDataAsset<BossStatsData> {
public:
    BossStatsData() = default;
    explicit BossStatsData(const std::string& name) { SetName(name); }

    std::vector<BossStats> bossStatsList;
    const std::vector<BossStats>& BossStatsList() const { return bossStatsList; }

    // The entry of `bossLevel`: the last one past the end, the first one below zero, the
    // fallback boss for an empty table.
    BossStats StatsFor(int bossLevel) const;
};

// Which of `bodyCount` bodies a boss level shows: the level modulo the count, never negative
// (a saved level below zero still names a body); empty without bodies.
std::optional<size_t> BossBodyIndex(int bossLevel, size_t bodyCount);

// One attack trigger chosen uniformly from `keys`; empty for an empty list, which warns once.
std::optional<std::string> PickAttackKey(const std::vector<std::string>& keys);

}  // namespace KovrenGame
