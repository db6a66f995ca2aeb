/*
 * Checks text for ASCII blanks, counting empty text as blank, and splits it into owned copies.
 */
#pragma once
// Small text helpers: Split keeps empty pieces ("a,,b" gives three).
#include <string>
#include <string_view>
#include <vector>

namespace KovrenCore {

inline bool IsNullOrWhiteSpace(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

inline std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character so the end closes the final piece: "a," gives "a" and
    // "", and empty text gives one empty piece.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace KovrenCore
