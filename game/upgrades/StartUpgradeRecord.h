#pragma once
// StartUpgradeRecord: one entry of the start-upgrade save list, the sector level followed by
// "#" and one flag per upgrade kind separated by "$" ("12#1$0$0"); "1" means taken.
// Saved entries are outside input: Parse answers nullopt for an entry whose level is not a
// 32-bit decimal integer or that has no "#", and such an entry is skipped by every reader.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KovrenGame {

struct StartUpgradeRecord {
    static constexpr const char* NewFlags = "0$0$0";

    int level = 0;
    std::vector<std::string> flags;

    static std::optional<StartUpgradeRecord> Parse(std::string_view text);
    // A record of `level` with every flag at "0".
    static std::string NewRecordText(int level);
    // Splits a flags text at "$".
    static std::vector<std::string> SplitFlags(std::string_view text);

    std::string ToText() const;
};

}  // namespace KovrenGame
