/*
 * Replaces placeholders in popup texts with the saved level or a value from the caller; both kinds
 * go through ReplaceAll.
 */
#include "game/monetization/StringReplacer.h"

#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace KovrenGame {

// The search resumes behind the inserted text, so a replacement that contains the identifier
// cannot loop forever: replacing "a" with "aa" turns "aa" into "aaaa" and stops.
std::string StringReplacer::ReplaceAll(std::string text, std::string_view identifier, std::string_view replacement) {
    if (identifier.empty()) return text;
    for (size_t at = text.find(identifier); at != std::string::npos; at = text.find(identifier, at + replacement.size()))
        text.replace(at, identifier.size(), replacement);
    return text;
}

std::string StringReplacer::ReplaceLevel(const std::string& text) {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    // Without saved core data the placeholder stays in the text as it is. With a LevelNumber of 4
    // it becomes 5.
    if (!gameManager || !gameManager->HasCoreSaveData()) return text;
    // Widened first: a saved LevelNumber at the top of the int range still reads one more.
    const long long level = static_cast<long long>(gameManager->CoreSaveData().LevelNumber) + 1;
    return ReplaceAll(text, LevelIdentifier, std::to_string(level));
}

std::string StringReplacer::ReplaceValue(const std::string& text, const std::string& value) {
    return ReplaceAll(text, ValueIdentifier, value);
}

void StringReplaceTrigger::ReplaceLevel(Engine::Text& textField) {
    if (!KovrenCore::Singleton::Get<KovrenEssential::GameManager>()) return;
    textField.SetText(StringReplacer::ReplaceLevel(textField.GetText()));
}

}  // namespace KovrenGame
