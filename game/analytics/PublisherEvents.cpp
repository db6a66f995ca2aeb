/*
 * Forwards level progress, custom events and currency transactions to the publisher SDK. Level
 * calls use the number their caller passes and store it in the player prefs first, while custom
 * events and transactions look the level up through LevelNumber(). Debug events and transactions
 * must first pass a remote switch that defaults to off. The decimal transaction form then checks
 * and rounds its amounts and hands them to the integer form.
 */
#include "game/analytics/PublisherEvents.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/MathUtil.h"
#include "game/analytics/PublisherExtension.h"
#include "game/core/Singleton.h"
#include "game/state/GameManager.h"
#include "sdk/publisher/PublisherSdk.h"

namespace KovrenGame {

int32_t PublisherEvents::LevelNumber() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    // A manager without core save data also gives -1. Otherwise the saved number is shifted by
    // one: a LevelNumber of 4 is reported as 5.
    if (!gameManager || !gameManager->HasCoreSaveData()) return -1;
    return gameManager->CoreSaveData().LevelNumber + 1;
}

// The studio server's level reports join these calls when its reporter is built.
void PublisherEvents::LevelStarted(int32_t levelIndex) {
    Engine::PlayerPrefs::SetInt(CurrentLevelKey, levelIndex);
    Sdk::Publisher::Instance().LevelStarted(levelIndex);
}

void PublisherEvents::LevelCompleted(int32_t levelIndex) {
    Engine::PlayerPrefs::SetInt(CurrentLevelKey, levelIndex);
    Sdk::Publisher::Instance().LevelCompleted(levelIndex);
}

void PublisherEvents::LevelFailed(int32_t levelIndex) {
    Engine::PlayerPrefs::SetInt(CurrentLevelKey, levelIndex);
    Sdk::Publisher::Instance().LevelFailed(levelIndex);
}

void PublisherEvents::KovrenEvent(const std::string& key, const KovrenParams* param, bool decreaseLevel) {
    int32_t level = LevelNumber();
    // -1 means that no level is known, so it is passed on as it is and not lowered to -2; level 5
    // becomes 4.
    if (decreaseLevel && level != -1) level -= 1;
    if (param) {
        // The set is local to this block, so the pointer given to the SDK is valid only during the
        // call.
        const Sdk::ParameterSet set = param->ConvertToParams();
        Sdk::Publisher::Instance().CustomEvent(key, level, &set);
    } else {
        Sdk::Publisher::Instance().CustomEvent(key, level, nullptr);
    }
}

void PublisherEvents::KovrenEventDebug(const std::string& key, const KovrenParams* param, bool decreaseLevel) {
    if (!PublisherExtension::GetRemoteBool(EnableAdsDebugKey, false)) return;
    KovrenEvent("DEBUG_" + key, param, decreaseLevel);
}

void PublisherEvents::KovrenTransactionEvent(const std::string& currencyType, int64_t amount, int64_t finalAmount,
                                             const std::string& sourceName) {
    if (!PublisherExtension::GetRemoteBool(EnableTransactionEventKey, false)) return;
    Sdk::Publisher::Instance().Transaction(currencyType, LevelNumber(), amount, finalAmount, sourceName);
}

void PublisherEvents::KovrenTransactionEvent(const std::string& currencyType, double amount, double finalAmount,
                                             const std::string& sourceName, bool hasLog) {
    // Tested before the amounts, so an unsuitable amount is not logged while the switch is off.
    if (!PublisherExtension::GetRemoteBool(EnableTransactionEventKey, false)) return;
    // 2^63 is the first double at or past the largest 64-bit value. Anything that cannot be
    // converted (NaN, or below the smallest 64-bit value) is refused as well.
    constexpr double limit = 9223372036854775808.0;
    // The lower bound is inclusive because -2^63 itself fits, the upper one exclusive because 2^63
    // does not. This has to come before the cast below, which is undefined for a value out of
    // range.
    const auto convertible = [](double v) { return std::isfinite(v) && v < limit && v >= -limit; };
    if (!convertible(amount) || !convertible(finalAmount)) {
        if (hasLog) Engine::LogWarning("Transaction '" + sourceName + "' skipped: an amount does not fit a 64-bit integer");
        return;
    }
    const auto toLong = [](double v) {
        // A half goes to the even neighbour: 2.5 is sent as 2 and 3.5 as 4.
        const double rounded = Engine::Mathf::RoundToEven(v);
        return rounded >= limit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(rounded);
    };
    const int64_t a = toLong(amount);
    const int64_t f = toLong(finalAmount);
    if (a == std::numeric_limits<int64_t>::max() || f == std::numeric_limits<int64_t>::max()) return;
    // Four arguments select the integer overload, which reads the switch again from the cache and
    // adds the level number.
    KovrenTransactionEvent(currencyType, a, f, sourceName);
}

}  // namespace KovrenGame
