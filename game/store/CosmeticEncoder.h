#pragma once
// CosmeticEncoder: the short texts that carry cosmetic state. Values are separated by ",",
// entries end in "/"; a flag is written "1" or "0" and read as set only when it is "1".
//
//   saved entry        name,purchased,showed,unlocked/
//   remote entry       name,allowed,eventBased,available,free,rewarded,priced,cost/
//   level-reward entry name,endGameReward,endGameRewardOrder/
//
// The texts come from saves and from remote configuration, so decoding never throws: a
// part with fewer than two fields (the empty part after the last "/") is skipped quietly;
// an entry that is short of fields or whose number does not parse, overflows or (for a
// cost) is negative is left out, and one warning per text names how many were and quotes
// the first; a repeated name keeps its first entry and logs "We have this key <name>".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/store/CosmeticFlags.h"

namespace KovrenGame {

class CosmeticEncoder {
public:
    static constexpr char ValueSeparator = ',';
    static constexpr char EntrySeparator = '/';

    struct RemoteEntries {
        std::map<std::string, CosmeticFlags> flags;  // only the remote flags can be set
        std::map<std::string, int> costs;
    };
    struct EndGameEntries {
        std::map<std::string, bool> rewards;
        std::map<std::string, int> orders;
    };

    static std::string EncodeSaved(const std::string& name, const CosmeticFlags& flags);
    static std::string EncodeRemote(const std::string& name, const CosmeticFlags& flags, int cost);
    static std::string EncodeEndGame(const std::string& name, bool endGameReward, int endGameRewardOrder);

    // Only `purchased`, `showed` and `unlocked` can be set in the result.
    static std::map<std::string, CosmeticFlags> DecodeSaved(std::string_view text);
    static RemoteEntries DecodeRemote(std::string_view text);
    static EndGameEntries DecodeEndGame(std::string_view text);

    // A save list read as one text: its entries joined with nothing between them.
    static std::string Join(const std::vector<std::string>& entries);
};

}  // namespace KovrenGame
