#include "game/feedback/OnceWarnings.h"

#include "engine/core/Log.h"

namespace KovrenGame {

bool OnceWarnings::Warn(const std::string& key, std::string_view message) {
    if (!_keys.insert(key).second) return false;
    Engine::LogWarning(message);
    return true;
}

std::string OnceWarnings::Quote(std::string_view text) {
    constexpr size_t kMaxQuoted = 80;
    if (text.size() <= kMaxQuoted) return std::string(text);
    // Cut at a character boundary so a long UTF-8 name does not end in half a character.
    size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace KovrenGame
