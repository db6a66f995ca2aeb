#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine {
namespace {

// "b", "/b", "size=40", "color=#ff0000" ...: a tag the renderer interprets.
bool IsStyleTag(std::string_view tag) {
    static constexpr std::array<std::string_view, 6> kNames{"b", "i", "size", "color", "material", "quad"};
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const size_t equals = tag.find('=');
    const std::string_view name = tag.substr(0, equals);
    if (closing && equals != std::string_view::npos) return false;
    if (!closing && equals != std::string_view::npos && equals + 1 == tag.size()) return false;  // "size=" without a value
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

}  // namespace

Vector2 TextAnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    // Anchors run row by row through a 3 x 3 grid from the upper left: column i % 3, row i / 3.
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};  // NOLINT(bugprone-integer-division)
}

void Text::SetResizeTextRange(int minSize, int maxSize) {
    _bestFitMin = std::max(minSize, 0);
    _bestFitMax = std::max(maxSize, _bestFitMin);
}

std::string Text::VisibleText() const {
    if (!_richText) return _text;
    std::string out;
    out.reserve(_text.size());
    size_t i = 0;
    while (i < _text.size()) {
        if (_text[i] == '<') {
            const size_t close = _text.find('>', i + 1);
            if (close != std::string::npos && IsStyleTag(std::string_view(_text).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(_text[i++]);
    }
    return out;
}

size_t Text::VisibleCharacterCount() const {
    const std::string visible = VisibleText();
    // Every byte that is not a UTF-8 continuation byte starts a code point.
    return static_cast<size_t>(
        std::count_if(visible.begin(), visible.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace Engine
