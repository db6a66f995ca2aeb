#pragma once
// StringReplacer: the placeholders that popup texts carry and their replacement.
// "<level>" becomes the level the player is on (LevelNumber + 1) while a game manager lives.
#include <string>
#include <string_view>

namespace Engine {
class Text;
}

namespace KovrenGame {

class StringReplacer {
public:
    static constexpr const char* LevelIdentifier = "<level>";
    static constexpr const char* MoneyIdentifier = "<money>";
    static constexpr const char* ValueIdentifier = "<value>";
    static constexpr const char* PowerIdentifier = "<power>";

    // Unchanged without a game manager.
    static std::string ReplaceLevel(const std::string& text);
    static std::string ReplaceValue(const std::string& text, const std::string& value);
    // Every occurrence of `identifier` (an empty identifier changes nothing).
    static std::string ReplaceAll(std::string text, std::string_view identifier, std::string_view replacement);
};

class StringReplaceTrigger {
public:
    static void ReplaceLevel(Engine::Text& textField);
};

}  // namespace KovrenGame
