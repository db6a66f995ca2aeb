/*
 * Turns cosmetic flags, costs and reward orders into separator-delimited text and back. The three
 * decoders share ForEachEntry, which splits the text, checks the field count and calls the
 * decoder's own reader twice: a dry run that only validates, then a run that stores. Field
 * positions are fixed, so an encoder and its decoder must be changed together.
 */
#include "game/store/CosmeticEncoder.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/util/Format.h"

namespace KovrenGame {
namespace {

// The parts are views into `text`, which must outlive them. There is one part more than there are
// separators: "a,1/b,0/" split at "/" gives "a,1", "b,0" and an empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

const char* Flag(bool value) { return value ? "1" : "0"; }
bool ReadFlag(std::string_view value) { return value == "1"; }

// Walks the entries of `text`, handing each one with at least `fieldCount` fields to
// `read`, which answers false when a value of the entry is malformed. Short and malformed
// entries are counted and reported once; repeated names keep their first entry.
template <class Read>
void ForEachEntry(std::string_view text, size_t fieldCount, const char* kind, Read&& read) {
    int skipped = 0;
    std::string_view firstSkipped;
    std::map<std::string, bool, std::less<>> seen;
    for (std::string_view part : Split(text, CosmeticEncoder::EntrySeparator)) {
        const std::vector<std::string_view> fields = Split(part, CosmeticEncoder::ValueSeparator);
        if (fields.size() < 2) continue;
        // The field count is tested first, so a reader can index its fields without checking them.
        // Extra fields are ignored.
        if (fields.size() < fieldCount || !read(fields, /*dryRun=*/true)) {
            if (skipped++ == 0) firstSkipped = part;
            continue;
        }
        // Checked after validation, so a malformed entry does not claim its name: of the level
        // rewards "Red,1,x/Red,1,5/" the first is counted as skipped and the second is kept with
        // order 5.
        if (seen.count(fields[0])) {
            // A name of ordinary length is logged as it is; a very long one only in part.
            const std::string_view name = fields[0];
            Engine::Log("We have this key " + (name.size() <= Engine::kQuotedInputLimit ? std::string(name) : Engine::QuoteInput(name)));
            continue;
        }
        seen.emplace(std::string(fields[0]), true);
        read(fields, /*dryRun=*/false);
    }
    if (skipped > 0)
        Engine::LogWarning("Left out " + std::to_string(skipped) + " malformed " + kind + " entr" + (skipped == 1 ? "y" : "ies") +
                           ", the first: " + Engine::QuoteInput(firstSkipped));
}

std::optional<int> ReadCost(std::string_view value) {
    const auto cost = Engine::ParseInvariantInt(value);
    // Zero is a valid cost; a negative one counts as malformed and drops the whole entry.
    if (!cost || *cost < 0) return std::nullopt;
    return cost;
}

}  // namespace

// The name is written unescaped, so it must contain neither separator. A purchased and unlocked
// item "Red" that was not showed gives "Red,1,0,1/".
std::string CosmeticEncoder::EncodeSaved(const std::string& name, const CosmeticFlags& flags) {
    return name + ValueSeparator + Flag(flags.purchased) + ValueSeparator + Flag(flags.showed) + ValueSeparator + Flag(flags.unlocked) +
           EntrySeparator;
}

std::string CosmeticEncoder::EncodeRemote(const std::string& name, const CosmeticFlags& flags, int cost) {
    std::string text = name;
    // This order must match the indexes f[1] to f[6] in DecodeRemote, with the cost following as
    // f[7].
    for (bool flag : {flags.allowed, flags.eventBased, flags.available, flags.free, flags.rewarded, flags.priced}) {
        text += ValueSeparator;
        text += Flag(flag);
    }
    return text + ValueSeparator + std::to_string(cost) + EntrySeparator;
}

std::string CosmeticEncoder::EncodeEndGame(const std::string& name, bool endGameReward, int endGameRewardOrder) {
    return name + ValueSeparator + Flag(endGameReward) + ValueSeparator + std::to_string(endGameRewardOrder) + EntrySeparator;
}

std::map<std::string, CosmeticFlags> CosmeticEncoder::DecodeSaved(std::string_view text) {
    std::map<std::string, CosmeticFlags> out;
    ForEachEntry(text, 4, "saved cosmetic", [&](const std::vector<std::string_view>& f, bool dryRun) {
        // Flags cannot be malformed, since text other than "1" reads as false; the field count is
        // the only check here.
        if (dryRun) return true;
        CosmeticFlags flags;
        flags.purchased = ReadFlag(f[1]);
        flags.showed = ReadFlag(f[2]);
        flags.unlocked = ReadFlag(f[3]);
        out.emplace(std::string(f[0]), flags);
        return true;
    });
    return out;
}

CosmeticEncoder::RemoteEntries CosmeticEncoder::DecodeRemote(std::string_view text) {
    RemoteEntries out;
    ForEachEntry(text, 8, "remote cosmetic", [&](const std::vector<std::string_view>& f, bool dryRun) {
        const auto cost = ReadCost(f[7]);
        // Stands before the dry-run test so that a bad cost is found before the name is marked as
        // seen.
        if (!cost) return false;
        if (dryRun) return true;
        CosmeticFlags flags;
        flags.allowed = ReadFlag(f[1]);
        flags.eventBased = ReadFlag(f[2]);
        flags.available = ReadFlag(f[3]);
        flags.free = ReadFlag(f[4]);
        flags.rewarded = ReadFlag(f[5]);
        flags.priced = ReadFlag(f[6]);
        const std::string name(f[0]);
        // Both maps get the same names, so a caller may look up the cost of a name it found in
        // `flags`.
        out.flags.emplace(name, flags);
        out.costs.emplace(name, *cost);
        return true;
    });
    return out;
}

CosmeticEncoder::EndGameEntries CosmeticEncoder::DecodeEndGame(std::string_view text) {
    EndGameEntries out;
    ForEachEntry(text, 3, "level-reward", [&](const std::vector<std::string_view>& f, bool dryRun) {
        const auto order = Engine::ParseInvariantInt(f[2]);
        // Unlike a cost, an order may be negative.
        if (!order) return false;
        if (dryRun) return true;
        const std::string name(f[0]);
        out.rewards.emplace(name, ReadFlag(f[1]));
        out.orders.emplace(name, *order);
        return true;
    });
    return out;
}

// Works without a separator because encoded entries already end in one.
std::string CosmeticEncoder::Join(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += entry;
    return text;
}

}  // namespace KovrenGame
