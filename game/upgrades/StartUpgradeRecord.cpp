/*
 * Converts a saved record between its text and a level with a list of flags, ToText writing the
 * form that Parse reads.
 */
#include "game/upgrades/StartUpgradeRecord.h"

#include "engine/util/Format.h"

namespace KovrenGame {

// "12#1$0$1" gives level 12 and the flags "1", "0" and "1". Neither the number nor the content of
// the flags is checked, so users must test an index first.
std::optional<StartUpgradeRecord> StartUpgradeRecord::Parse(std::string_view text) {
    const size_t hash = text.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    const auto level = Engine::ParseInvariantInt(text.substr(0, hash));
    if (!level) return std::nullopt;
    return StartUpgradeRecord{*level, SplitFlags(text.substr(hash + 1))};
}

std::string StartUpgradeRecord::NewRecordText(int level) { return std::to_string(level) + "#" + NewFlags; }

// Gives at least one flag: empty text yields a single empty one, and "1$" yields "1" and an empty
// one.
std::vector<std::string> StartUpgradeRecord::SplitFlags(std::string_view text) {
    std::vector<std::string> flags;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('$', start);
        flags.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return flags;
        start = end + 1;
    }
}

std::string StartUpgradeRecord::ToText() const {
    std::string text = std::to_string(level) + "#";
    for (size_t i = 0; i < flags.size(); ++i) text += (i ? "$" : "") + flags[i];
    return text;
}

}  // namespace KovrenGame
