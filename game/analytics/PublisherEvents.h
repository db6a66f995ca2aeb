#pragma once
// PublisherEvents: every analytics message of the game leaves through here: level progress,
// custom events with a small parameter set, and currency transactions.
//
// The level number n of an event is the core record's LevelNumber + 1, or -1 when no game
// manager is alive. Each level event also stores n under "CURRENT_LEVEL".
#include <cstdint>
#include <string>

#include "game/analytics/KovrenParams.h"

namespace KovrenGame {

class PublisherEvents {
public:
    static constexpr const char* CurrentLevelKey = "CURRENT_LEVEL";
    static constexpr const char* EnableTransactionEventKey = "v0_enable_kovren_transaction_event";
    static constexpr const char* EnableAdsDebugKey = "mt_enable_ads_debug";

    // The level number analytics reports: LevelNumber + 1, or -1 without a game manager.
    static int32_t LevelNumber();

    static void LevelStarted(int32_t levelIndex);
    static void LevelCompleted(int32_t levelIndex);
    static void LevelFailed(int32_t levelIndex);

    // A custom event at the current level (one less with decreaseLevel); param may be null.
    static void KovrenEvent(const std::string& key, const KovrenParams* param = nullptr, bool decreaseLevel = false);
    // KovrenEvent("DEBUG_" + key) when the ads-debug switch is on.
    static void KovrenEventDebug(const std::string& key, const KovrenParams* param = nullptr, bool decreaseLevel = false);

    // A currency transaction, sent only while the transaction switch is on.
    static void KovrenTransactionEvent(const std::string& currencyType, int64_t amount, int64_t finalAmount, const std::string& sourceName);
    // The decimal form: amounts at or past the largest 64-bit value are not sent.
    static void KovrenTransactionEvent(const std::string& currencyType, double amount, double finalAmount, const std::string& sourceName,
                                       bool hasLog);
};

}  // namespace KovrenGame
