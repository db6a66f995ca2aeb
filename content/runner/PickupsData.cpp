/*
 * Parses the pick-up and coin records and rejects a file whose values the builders could not use.
 * Reading runs from top to bottom, and the first bad field ends it through Fail; the code after
 * each Fail relies on not being reached, for instance where it dereferences the optional just
 * tested. The finished data is kept once per process.
 */
#include "content/runner/PickupsData.h"

#include <optional>

#include "content/core/ColorData.h"

namespace KovrenContent {
namespace {

// The match is exact, so "money" gives nullopt; the caller then reports the text together with its
// field.
std::optional<KovrenGame::CollectableTypes> ParseKind(const std::string& text) {
    if (text == "Money") return KovrenGame::CollectableTypes::Money;
    if (text == "Durability") return KovrenGame::CollectableTypes::Durability;
    if (text == "Ore") return KovrenGame::CollectableTypes::Ore;
    return std::nullopt;
}

std::optional<KovrenGame::CoinType> ParseCoinType(const std::string& text) {
    if (text == "StarCoin") return KovrenGame::CoinType::StarCoin;
    if (text == "BlueDiamond") return KovrenGame::CoinType::BlueDiamond;
    if (text == "Dollar") return KovrenGame::CoinType::Dollar;
    if (text == "Custom") return KovrenGame::CoinType::Custom;
    return std::nullopt;
}

}  // namespace

// A linear search that gives null for a kind not found. The pointer leads into the vector, so it
// holds only until collectables grows or is moved.
const CollectableRecord* PickupsData::Of(KovrenGame::CollectableTypes kind) const {
    for (const CollectableRecord& record : collectables)
        if (record.kind == kind) return &record;
    return nullptr;
}

PickupsData ReadPickupsData(const DataFileSet& files) {
    const DataReader file = files.Open(kPickupsFile);
    PickupsData data;
    for (const DataReader& entry : file.List("collectables", ListRule::NonEmpty)) {
        CollectableRecord record;
        const std::string kind = entry.String("kind");
        const auto parsed = ParseKind(kind);
        if (!parsed) entry.Fail("kind", "'" + kind + "' is not Money, Durability or Ore");
        // The record is pushed at the end of the loop body, so Of() sees just the earlier entries
        // here and a hit means a repeat.
        if (data.Of(*parsed)) entry.Fail("kind", "'" + kind + "' is listed twice");
        record.kind = *parsed;
        record.name = entry.String("name");
        record.value = entry.Int("value");
        if (record.value < 0) entry.Fail("value", "must not be negative");
        record.increaseRatePerLevel = entry.Float("increaseRatePerLevel");
        if (!(record.increaseRatePerLevel >= 0)) entry.Fail("increaseRatePerLevel", "must not be negative");
        record.hitCountToDeath = entry.Int("hitCountToDeath");
        if (record.hitCountToDeath < 1) entry.Fail("hitCountToDeath", "needs at least one contact");
        record.stunOnHit = entry.Bool("stunOnHit");
        const int audio = entry.Int("collectAudio");
        // The range is tested before the cast, so no number outside the cues becomes a SfxTypes.
        // SwordDrop is the upper limit: a cue numbered above it is refused until this bound moves.
        if (audio < 0 || audio > static_cast<int>(KovrenGame::SfxTypes::SwordDrop)) entry.Fail("collectAudio", "is not a sound cue");
        record.collectAudio = static_cast<KovrenGame::SfxTypes>(audio);
        record.changePitch = entry.Bool("changePitch");
        record.color = ReadColorWithAlpha(entry, "color");
        record.scale = entry.Vector3("scale");
        data.collectables.push_back(record);
    }
    // Together with the check for repeats this leaves exactly one record per kind, which
    // BuildCollectablePrefab counts on.
    for (auto kind : {KovrenGame::CollectableTypes::Money, KovrenGame::CollectableTypes::Durability, KovrenGame::CollectableTypes::Ore})
        if (!data.Of(kind)) file.Fail("collectables", "needs one pick-up of every kind (Money, Durability, Ore)");

    const DataReader coins = file.Object("coins");
    const std::string current = coins.String("currentCoinType");
    const auto currentType = ParseCoinType(current);
    if (!currentType) coins.Fail("currentCoinType", "'" + current + "' is not a coin type");
    data.currentCoinType = *currentType;
    for (const DataReader& profile : coins.List("profiles", ListRule::NonEmpty)) {
        const std::string type = profile.String("coinType");
        const auto parsed = ParseCoinType(type);
        if (!parsed) profile.Fail("coinType", "'" + type + "' is not a coin type");
        data.coinStyles.push_back({*parsed, ReadColorWithAlpha(profile, "color")});
    }
    data.coinSize = coins.Float("coinSize");
    if (!(data.coinSize > 0)) coins.Fail("coinSize", "must be above 0");
    return data;
}

const PickupsData& PickupsContentData() {
    static const PickupsData data = ReadPickupsData(GameDataFiles());
    return data;
}

}  // namespace KovrenContent
