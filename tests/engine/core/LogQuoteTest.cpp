// Quoting outside input in log lines: short, on one line, never cut inside a character.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

TEST(QuoteInput, ShortTextIsQuotedWholeAndControlBytesAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "''"},
        {"Stick", "'Stick'"},
        {"关卡", "'关卡'"},
        {"line\nbreak\r\ttab", "'line\\nbreak\\r\\ttab'"},
        {std::string("nul\0bell\x07", 9), "'nul\\x00bell\\x07'"},
        {"bad \xFF\xC0\x80 utf8", "'bad \\xff\\xc0\\x80 utf8'"},
        {"cut \xE5\x85", "'cut \\xe5\\x85'"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(QuoteInput(text), quoted);
}

TEST(QuoteInput, LongTextKeepsItsStartAndTellsItsLength) {
    EXPECT_EQ(QuoteInput(std::string(kQuotedInputLimit, 'a')), "'" + std::string(kQuotedInputLimit, 'a') + "'");
    EXPECT_EQ(QuoteInput(std::string(20 << 20, 'a')), "'" + std::string(kQuotedInputLimit, 'a') + "\xE2\x80\xA6' (20971520 bytes)");

    // Never cut inside a character: 79 ASCII bytes, then a three-byte character that would end past the limit.
    const std::string text = std::string(kQuotedInputLimit - 1, 'b') + "家" + "more";
    EXPECT_EQ(QuoteInput(text),
              "'" + std::string(kQuotedInputLimit - 1, 'b') + "\xE2\x80\xA6' (" + std::to_string(text.size()) + " bytes)");
}

}  // namespace
}  // namespace Engine
