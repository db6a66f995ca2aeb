/*
 * Builds the rich text of diagnostic lines: a coloured title, then the message in one given colour
 * or in colours written inside it. For inline colours, a scanner tries to match a code at each
 * position, collects colours and text pieces separately, then pairs them in order. Nothing is kept
 * between calls.
 */
#include "game/core/DebugTool.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/util/Format.h"

namespace KovrenCore {
namespace {

int ToByte(float component) {
    const float clamped = component < 0 ? 0 : component > 1 ? 1 : component;
    // The title colour (1, 0.95, 0.28, 1) gives 255, 242, 71, 255, which ColorToHex writes as
    // FFF247FF.
    return static_cast<int>(std::lround(clamped * 255.0f));
}

std::string TitleTag() { return "<color=#" + DebugHelpers::ColorToHex(DebugKeys::TitleColor) + "> <<" + DebugKeys::Title + ">> </color>"; }

std::string Wrap(const std::string& piece, const std::string& hex) { return "<color=#" + hex + ">" + piece + "</color>"; }

// One component of a colour code: "0" or "1", optionally a point and digits.
bool ReadComponent(const std::string& text, size_t& i, float& value) {
    const size_t start = i;
    // Only the first digit is limited, so "1.5" is read as 1.5 and ToByte later clamps it to 255.
    if (i >= text.size() || (text[i] != '0' && text[i] != '1')) return false;
    ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    value = static_cast<float>(Engine::ParseInvariantDouble(text.substr(start, i - start)).value_or(0));
    return true;
}

// Matches "RGBA(r,g,b,a)" or "RGB(r,g,b,a)" (letters in any case) at `at`; returns its length.
size_t MatchColorCode(const std::string& text, size_t at, Engine::Color& color, bool& hasAlphaLetter) {
    // Reading past the end yields a null character, so the letter tests below need no length
    // checks.
    auto upper = [&](size_t k) { return k < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[k]))) : '\0'; };
    size_t i = at;
    if (upper(i) != 'R' || upper(i + 1) != 'G' || upper(i + 2) != 'B') return 0;
    i += 3;
    // The letter only tells the caller whether to cut; both spellings need four components.
    hasAlphaLetter = upper(i) == 'A';
    if (hasAlphaLetter) ++i;
    if (i >= text.size() || text[i] != '(') return 0;
    ++i;
    float c[4];
    for (int k = 0; k < 4; ++k) {
        if (!ReadComponent(text, i, c[k])) return 0;
        if (k < 3) {
            if (i >= text.size() || text[i] != ',') return 0;
            ++i;
        }
    }
    if (i >= text.size() || text[i] != ')') return 0;
    color = {c[0], c[1], c[2], c[3]};
    return i + 1 - at;
}

}  // namespace

std::string DebugHelpers::ColorToHex(const Engine::Color& color) {
    // Eight hex digits plus the terminating null.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    return buffer;
}

std::string DebugHelpers::GetMessage(const std::string& text, const Engine::Color& color) {
    return TitleTag() + Wrap(text, ColorToHex(color));
}

std::string DebugHelpers::GetMessage(const std::string& text) {
    // Every colour code gives a colour; the text is cut only at the codes spelled "RGBA",
    // and the pieces between take the colours in turn.
    std::vector<Engine::Color> colors;
    std::vector<std::string> pieces;
    std::string current;
    for (size_t i = 0; i < text.size();) {
        Engine::Color color;
        bool cuts = false;
        if (const size_t length = MatchColorCode(text, i, color, cuts)) {
            colors.push_back(color);
            if (cuts) {
                pieces.push_back(std::move(current));
                current.clear();
            } else {
                // An "RGB" code stays visible in the text, yet its colour still joins the list.
                current.append(text, i, length);
            }
            i += length;
        } else {
            current += text[i++];
        }
    }
    // The tail is always pushed, even when empty, so text after the last cut is not lost.
    pieces.push_back(std::move(current));
    if (colors.empty()) return TitleTag() + " " + text;

    std::string out;
    size_t next = 0;
    for (const std::string& piece : pieces) {
        // Empty pieces use up no colour: "RGBA(1,0,0,1)HitRGBA(0,1,0,1)Miss" splits into "", "Hit"
        // and "Miss", giving a red Hit and a green Miss.
        if (piece.empty()) continue;
        out += Wrap(piece, ColorToHex(colors[next]));
        // Stops at the last colour, so surplus pieces repeat it: in "ARGBA(1,0,0,1)B" both A and B
        // are red.
        if (next + 1 < colors.size()) ++next;
    }
    return TitleTag() + " " + out;
}

}  // namespace KovrenCore
