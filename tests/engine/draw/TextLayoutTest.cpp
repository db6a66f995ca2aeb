// Text on screen: the build-time font covers the game's characters, and the layout
// aligns, wraps, truncates, fits and styles as the Text component describes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/text/EmbeddedFont.h"
#include "engine/draw/text/Font.h"
#include "engine/draw/text/GlyphAtlas.h"
#include "engine/draw/text/TextLayout.h"
#include "engine/draw/text/Utf8.h"
#include "support/AllocationCounter.h"

using namespace Engine;

namespace {

// Lays out strings with the default font and checks the resulting glyph quads, bounds and line
// counts. Most tests go through Lay(), which passes the fixture's atlas and quads to the layout;
// the result describes the block as a whole and quads holds one entry for each drawn glyph. Each
// call replaces the quads of the one before, so they must be read before the next Lay(). Expected
// positions are worked out from the returned bounds, so the tests do not depend on exact font
// metrics.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutResult Lay(std::string_view text, const Rect& rect, const TextSettings& settings) {
        return layout.Layout(text, rect, settings, atlas, quads);
    }
    static TextSettings Sized(float size, TextAnchor alignment = TextAnchor::UpperLeft) {
        TextSettings s;
        s.fontSize = size;
        s.alignment = alignment;
        return s;
    }

    GlyphAtlas atlas;
    TextLayout layout;
    std::vector<GlyphQuad> quads;
};

TEST_F(TextLayoutTest, TheEmbeddedFontHasEveryCharacterOfTheGamesLabels) {
    ASSERT_FALSE(EmbeddedFontData().empty());
    const Font& font = Font::Default();
    const std::string labels = "关卡等级.奖励关卡打开关闭 Loading... You Have 3 try left 0123456789 +-%×";
    size_t at = 0;
    while (at < labels.size()) {
        // Next() moves the index past the character it decodes, which is what ends the loop.
        const uint32_t cp = Utf8::Next(labels, at);
        // Glyph index 0 stands for a character the font does not have.
        EXPECT_NE(font.GlyphIndex(cp), 0) << "U+" << std::hex << cp;
    }
    EXPECT_EQ(font.GlyphIndex(0x1F600), 0) << "a character no text uses is not in the subset";
    Lay("关卡12", {0, 0, 400, 100}, Sized(40));
    // The text is 8 bytes but four characters, so the quads follow decoded characters and not
    // bytes.
    EXPECT_EQ(quads.size(), 4u);
    EXPECT_EQ(atlas.MissingCount(), 0);
}

TEST_F(TextLayoutTest, AlignsTheBlockInItsRectangleForEveryAnchor) {
    const Rect rect{-200, -100, 400, 200};
    struct Case {
        TextAnchor anchor;
        float x;  // 0 left, 0.5 centre, 1 right
        float y;  // 0 bottom, 0.5 middle, 1 top
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 1},     {TextAnchor::UpperCenter, 0.5f, 1},     {TextAnchor::UpperRight, 1, 1},
                          {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                          {TextAnchor::LowerLeft, 0, 0},     {TextAnchor::LowerCenter, 0.5f, 0},     {TextAnchor::LowerRight, 1, 0}};
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay("Level 7", rect, Sized(40, c.anchor));
        ASSERT_EQ(r.lineCount, 1);
        // The space left over is shared out by the anchor's factors. For a block 100 wide, spareX
        // is 300 and a centred anchor puts its left edge at -200 + 150 = -50. With y growing
        // upwards, factor 1 is the top.
        const float spareX = rect.width - r.bounds.width, spareY = rect.height - r.bounds.height;
        EXPECT_NEAR(r.bounds.XMin(), rect.XMin() + spareX * c.x, 0.01f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(r.bounds.YMin(), rect.YMin() + spareY * c.y, 0.01f) << static_cast<int>(c.anchor);
        for (const GlyphQuad& q : quads) {
            EXPECT_GE(q.min.x, rect.XMin() - 6);  // a field's padding may reach past the pen
            EXPECT_LE(q.max.x, rect.XMax() + 6);
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesBetweenCjkCharactersAndInsideWordsTooLongForALine) {
    TextSettings s = Sized(40);
    // The rectangles here are tall so that lines are not cut off at the bottom, which would spoil
    // the counts.
    const Rect narrow{0, -1000, 260, 1000};
    const TextLayoutResult words = Lay("This is your last chance", narrow, s);
    EXPECT_GT(words.lineCount, 1);
    EXPECT_LE(words.bounds.width, narrow.width + 0.01f);
    const size_t glyphs = quads.size();
    EXPECT_EQ(glyphs, std::string("Thisisyourlastchance").size()) << "spaces draw nothing";

    // At size 40 about three full-width characters fit into 130, as a fourth would need 160.
    // Twelve characters without a single space thus take at least four lines.
    const TextLayoutResult cjk = Lay("奖励关卡奖励关卡奖励关卡", {0, -1000, 130, 1000}, s);
    EXPECT_GE(cjk.lineCount, 4);
    EXPECT_EQ(quads.size(), 12u);

    // With no space to break at, the word has to be split between letters to stay within 120.
    const TextLayoutResult longWord = Lay("Durabilityyyyyyyyy", {0, -1000, 120, 1000}, s);
    EXPECT_GT(longWord.lineCount, 1);
    EXPECT_LE(longWord.bounds.width, 120.01f);

    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayoutResult overflow = Lay("This is your last chance", narrow, s);
    EXPECT_EQ(overflow.lineCount, 1);
    EXPECT_GT(overflow.bounds.width, narrow.width);

    // The settings still say Overflow here: line breaks in the text count even when wrapping is
    // off, and the empty third line counts as a line.
    const TextLayoutResult explicitBreaks = Lay("one\ntwo\n\nfour", {0, -1000, 1000, 1000}, s);
    EXPECT_EQ(explicitBreaks.lineCount, 4);
}

TEST_F(TextLayoutTest, TruncateDropsTheLinesThatDoNotFitAndOverflowKeepsThem) {
    TextSettings s = Sized(40);
    // At size 40 a height of 100 has room for two lines but not three. totalLines still reports
    // all four, while lineCount and the quads cover just the lines kept.
    const Rect twoLines{0, 0, 1000, 100};
    const TextLayoutResult truncated = Lay("one\ntwo\nthree\nfour", twoLines, s);
    EXPECT_EQ(truncated.totalLines, 4);
    EXPECT_EQ(truncated.lineCount, 2);
    EXPECT_TRUE(truncated.truncated);
    EXPECT_EQ(quads.size(), std::string("onetwo").size());
    EXPECT_GE(truncated.bounds.YMin(), twoLines.YMin() - 0.01f);

    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayoutResult all = Lay("one\ntwo\nthree\nfour", twoLines, s);
    EXPECT_EQ(all.lineCount, 4);
    EXPECT_FALSE(all.truncated);
    // The text hangs from the top by default, so the lines kept by Overflow run out below the
    // rectangle.
    EXPECT_LT(all.bounds.YMin(), twoLines.YMin());
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsInTheRange) {
    TextSettings s = Sized(14);
    s.bestFit = true;
    s.bestFitMin = 10;
    s.bestFitMax = 120;
    const Rect rect{0, 0, 300, 80};
    const TextLayoutResult fitted = Lay("You Have 2 try left", rect, s);
    // The size must lie strictly inside the range; at either end the check of one size larger
    // would say nothing about the search.
    ASSERT_GT(fitted.fontSize, 10);
    ASSERT_LT(fitted.fontSize, 120);
    EXPECT_FALSE(fitted.truncated);
    EXPECT_LE(fitted.bounds.width, rect.width + 0.01f);
    EXPECT_LE(fitted.bounds.height, rect.height + 0.01f);
    // One size larger does not fit.
    TextSettings larger = s;
    larger.bestFit = false;
    larger.fontSize = fitted.fontSize + 1;
    const TextLayoutResult tooBig = Lay("You Have 2 try left", rect, larger);
    // Wrapping and truncation are still on, so a size that is too large may show up as dropped
    // lines while the bounds stay inside the rectangle. Any of the three signs counts.
    EXPECT_TRUE(tooBig.truncated || tooBig.bounds.width > rect.width || tooBig.bounds.height > rect.height);

    // A short text grows to the maximum; one that never fits takes the minimum.
    EXPECT_EQ(Lay("7", {0, 0, 1000, 1000}, s).fontSize, 120);
    // Even size 10 does not fit here. The minimum is a floor, so the text is laid out at it
    // anyway.
    EXPECT_EQ(Lay(std::string(400, 'W'), {0, 0, 50, 20}, s).fontSize, 10);
}

TEST_F(TextLayoutTest, RichTextStylesWithoutShowingTagsAndShowsUnknownTagsAsWritten) {
    TextSettings s = Sized(40);
    s.color = Color(1, 1, 1, 0.5f);
    Lay("<b>A</b><color=#ff0000>B</color><size=80>C</size><i>D</i><color=orange>E</color><material=1>F</material>", {0, -500, 1000, 500},
        s);
    // One quad per letter from A to F, in text order, so the index below picks the tag. The
    // material tag is hidden as well but changes no colour.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_EQ(quads[0].weight, 1);
    EXPECT_EQ(quads[1].color, Color(1, 0, 0, 0.5f)) << "the tag's colour, the text's alpha";
    // C is set at 80 and D at 40. They are different letters, so the check asks for 1.5 times the
    // height and not exactly twice.
    EXPECT_GT(quads[2].max.y - quads[2].min.y, (quads[3].max.y - quads[3].min.y) * 1.5f);
    EXPECT_GT(quads[3].shear, 0);
    EXPECT_EQ(quads[4].color, Color(1, 0.65f, 0, 0.5f));
    EXPECT_EQ(quads[5].color, s.color);

    Lay("<wave>x</wave> <color=#zz>y", {0, -500, 1000, 500}, s);
    // The unknown tag and the colour that cannot be read are drawn character by character, 26
    // quads in all. The space is missing from the expected string because it draws nothing.
    EXPECT_EQ(quads.size(), std::string("<wave>x</wave><color=#zz>y").size());
    s.richText = false;
    Lay("<b>A</b>", {0, -500, 1000, 500}, s);
    EXPECT_EQ(quads.size(), 8u);
}

TEST_F(TextLayoutTest, MalformedUtf8ShowsReplacementsAndNeverStops) {
    const std::string broken = std::string("ok") + "\xE5\x85" + "\xFF" + "!" + "\xC0\xAF";
    size_t at = 0;
    std::vector<uint32_t> decoded;
    while (at < broken.size()) decoded.push_back(Utf8::Next(broken, at));
    // Each bad byte gives one replacement and moves on by one byte: the cut-off pair gives two,
    // 0xFF one and the last pair two. That makes 8 characters from 8 bytes, and '!' survives after
    // the damage.
    EXPECT_EQ(decoded, (std::vector<uint32_t>{'o', 'k', Utf8::kReplacement, Utf8::kReplacement, Utf8::kReplacement, '!', Utf8::kReplacement,
                                              Utf8::kReplacement}));
    const TextLayoutResult r = Lay(broken, {0, -100, 1000, 100}, Sized(30));
    EXPECT_EQ(r.lineCount, 1);
    // At least 'o', 'k' and '!' are drawn; whether a replacement has a visible glyph is left open.
    EXPECT_GE(quads.size(), 3u);
}

TEST_F(TextLayoutTest, AFullAtlasStartsOverAndLayoutsStayUsable) {
    GlyphAtlas small(Font::Default(), 128);
    const GlyphAtlas::Glyph& first = small.Get('A');
    // Compares addresses, so the second request must return the stored glyph. The reference is
    // used just here, before the layout below makes the atlas start over.
    EXPECT_EQ(&small.Get('A'), &first) << "a glyph is rasterised once";
    EXPECT_TRUE(small.Dirty());
    // Cleared so that the later Dirty() check can only be satisfied by the layout's own glyphs.
    small.ClearDirty();
    const uint64_t generation = small.Generation();
    std::vector<GlyphQuad> out;
    TextLayout local;
    const TextLayoutResult r = local.Layout("关卡等级奖励打开关闭ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, -100, 4000, 100}, Sized(30), small, out);
    EXPECT_GT(small.Generation(), generation);
    // The result names the atlas generation its texture coordinates belong to. It must be the one
    // after the restart, otherwise the quads would point at glyphs that have been replaced.
    EXPECT_EQ(r.atlasGeneration, small.Generation());
    EXPECT_TRUE(small.Dirty());
    for (const GlyphQuad& q : out) {
        EXPECT_GE(q.uvTopLeft.x, 0);
        EXPECT_LE(q.uvBottomRight.x, 1);
        EXPECT_LE(q.uvBottomRight.y, 1);
    }
    EXPECT_THROW(Font(std::vector<unsigned char>(64, 7)), std::invalid_argument);
}

TEST_F(TextLayoutTest, LayingOutAgainAllocatesNothing) {
    if (!Testing::AllocationCounter::Available()) GTEST_SKIP() << Testing::AllocationCounter::kUnavailable;
    TextSettings s = Sized(40, TextAnchor::MiddleCenter);
    s.bestFit = true;
    // The first call fills the atlas and grows the buffers. Best fit is on so that the search for
    // a size is counted in the repeats too.
    Lay("等级.12 <b>You Have</b> 3 try left", {0, 0, 500, 200}, s);
    Testing::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) Lay("等级.12 <b>You Have</b> 3 try left", {0, 0, 500, 200}, s);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
