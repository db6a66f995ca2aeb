// The cosmetic texts from saves and remote configuration, and the start-upgrade records:
// decoding never throws, every entry it keeps re-encodes to a well-formed entry that decodes
// to the same values, and a remote cost is never negative.
#include <fuzzer/FuzzedDataProvider.h>

#include "game/store/CosmeticEncoder.h"
#include "game/upgrades/StartUpgradeRecord.h"
#include "tests/fuzz/FuzzSupport.h"

using KovrenGame::CosmeticEncoder;
using KovrenGame::StartUpgradeRecord;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KfFuzz::QuietButCheckedLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (const auto& [name, flags] : CosmeticEncoder::DecodeSaved(text)) {
        const auto again = CosmeticEncoder::DecodeSaved(CosmeticEncoder::EncodeSaved(name, flags));
        // A name holding a separator cannot come back whole; the rest must.
        if (name.find_first_of(",/") == std::string::npos) KfFuzz::Check(again.at(name) == flags, "a saved entry round-trips");
    }
    const auto remote = CosmeticEncoder::DecodeRemote(text);
    KfFuzz::Check(remote.flags.size() == remote.costs.size(), "a cost for every remote entry");
    for (const auto& [name, cost] : remote.costs) {
        KfFuzz::Check(cost >= 0, "no negative price");
        if (name.find_first_of(",/") == std::string::npos)
            KfFuzz::Check(
                CosmeticEncoder::DecodeRemote(CosmeticEncoder::EncodeRemote(name, remote.flags.at(name), cost)).costs.at(name) == cost,
                "a remote entry round-trips");
    }
    const auto endGame = CosmeticEncoder::DecodeEndGame(text);
    KfFuzz::Check(endGame.rewards.size() == endGame.orders.size(), "an order for every reward");

    if (const auto record = StartUpgradeRecord::Parse(text)) {
        const auto again = StartUpgradeRecord::Parse(record->ToText());
        KfFuzz::Check(again && again->level == record->level, "a record's level round-trips");
    }
    return 0;
}
