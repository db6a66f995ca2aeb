/*
 * Converts settings text to ordered typed entries and back. Parse reads the JSON within limits,
 * checks that the root is an object and then checks entry by entry; the first failure fills
 * `reason` and returns nullopt, so a caller gets the whole set or nothing. Float entries are
 * checked with ReadFloat itself, so one that Parse accepted can be read with it later.
 */
#include "engine/storage/SettingsText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/util/Format.h"
#include "engine/util/JsonLimits.h"

namespace Engine::SettingsText {
namespace {

// Settings are a handful of short values; a file near these limits is not ours.
constexpr JsonLimits kSettingsLimits{.maxBytes = std::size_t{1} << 20, .maxDepth = 64};

bool IsValidEntry(const Entries& entry) {
    // The size test with both lookups rules out extra keys, and it keeps the const operator[]
    // below from meeting a missing key, which nlohmann::json does not allow.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) return false;
    const Entries& type = entry["type"];
    const Entries& value = entry["value"];
    if (type == kInt) return JsonToInt32(value).has_value();
    if (type == kFloat) return ReadFloat(value).has_value();
    if (type == kString) return value.is_string();
    return false;
}

}  // namespace

std::optional<float> ReadFloat(const Entries& value) {
    if (value.is_number()) return JsonToFloat(value);
    if (value.is_string()) {
        const auto parsed = ParseInvariantDouble(value.get_ref<const std::string&>());
        // Text counts only for infinities and NaN, which JSON numbers cannot express; the string
        // "1.5" gives nullopt.
        if (parsed && !std::isfinite(*parsed)) return static_cast<float>(*parsed);
    }
    return std::nullopt;
}

std::optional<Entries> Parse(std::string_view text, std::string& reason) {
    Entries parsed;
    try {
        parsed = ParseOrderedJsonWithLimits(text, kSettingsLimits);
    } catch (const JsonInputError& e) {
        reason = std::string("is not a settings object: ") + e.what();
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        reason = "is not a settings object";
        return std::nullopt;
    }
    for (const auto& [key, entry] : parsed.items()) {
        if (!IsValidEntry(entry)) {
            reason = "has a malformed entry " + QuoteInput(key);
            return std::nullopt;
        }
    }
    return parsed;
}

// With dump's default handler, invalid UTF-8 would throw instead of being written.
std::string Write(const Entries& entries) { return entries.dump(2, ' ', false, Entries::error_handler_t::replace) + "\n"; }

}  // namespace Engine::SettingsText
