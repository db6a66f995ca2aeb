#pragma once
// Decoding UTF-8 one code point at a time, without allocating. A malformed or cut-off
// sequence yields U+FFFD and moves on by one byte, so bad text never stops a layout.
#include <cstdint>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the code point at `text[at]` and moves `at` past it. `at` must be inside the text.
inline uint32_t Next(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    uint32_t cp = 0, minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, minimum = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<size_t>(length);
    return cp;
}

}  // namespace Engine::Utf8
