/*
 * Picks a boss's stats, body and attack trigger from designer lists. Levels past the end are
 * treated differently: stats stay at the last entry, while bodies start over from the first.
 */
#include "game/combat/BossStats.h"

#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "game/core/Singleton.h"
#include "game/feedback/OnceWarnings.h"

namespace KovrenGame {

// With three entries, level -1 gives the first, level 1 the second and level 7 the third.
BossStats BossStatsData::StatsFor(int bossLevel) const {
    if (bossStatsList.empty()) return BossStats::Fallback();
    if (bossLevel < 0) return bossStatsList.front();
    const size_t index = static_cast<size_t>(bossLevel);
    return index < bossStatsList.size() ? bossStatsList[index] : bossStatsList.back();
}

std::optional<size_t> BossBodyIndex(int bossLevel, size_t bodyCount) {
    // Tested first because an index cannot wrap around zero bodies. With three bodies, level 4
    // gives index 1.
    if (bodyCount == 0) return std::nullopt;
    return Engine::Mathf::WrapIndex(bossLevel, bodyCount);
}

std::optional<std::string> PickAttackKey(const std::vector<std::string>& keys) {
    if (keys.empty()) {
        KovrenCore::Singleton::Get<OnceWarnings>().Warn("boss:attack-keys",
                                                        "The boss has no attack triggers; it strikes without an animation.");
        return std::nullopt;
    }
    // Relies on the upper bound being exclusive: three keys give index 0, 1 or 2.
    return keys[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(keys.size())))];
}

}  // namespace KovrenGame
