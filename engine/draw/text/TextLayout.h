#pragma once
// TextLayout: turns a Text's string into glyph quads inside its rectangle, following the
// Text component's settings: alignment, line spacing, horizontal wrap or overflow,
// vertical truncate or overflow, best fit between a minimum and a maximum size, and rich
// text (<b>, <i>, <size=N>, <color=#rrggbb[aa]> or a colour name; <material=..> is
// accepted and ignored; an unknown tag shows as it is written).
//
// Lines break at spaces, and between any two CJK characters; a word wider than the line
// breaks between letters. With Truncate, lines that do not fit the height are dropped.
// Best fit takes the largest whole size in the range at which the text fits (the minimum
// when none does). Coordinates are the rectangle's (y up); sizes are canvas units.
//
// The layout keeps its scratch lists, so laying out again allocates nothing once they
// have grown.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/draw/text/GlyphAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace Engine {

struct TextSettings {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
    bool richText = true;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();

    // The settings of a Text component, in its colour (without transition tint or groups).
    static TextSettings From(const Text& text);
    bool operator==(const TextSettings&) const = default;
};

struct GlyphQuad {
    Vector2 min{0, 0};  // bottom-left
    Vector2 max{0, 0};  // top-right
    Vector2 uvTopLeft{0, 0};
    Vector2 uvBottomRight{0, 0};
    Color color = Color::White();
    bool tinted = false;  // a <color> tag chose the colour (otherwise it is the text's)
    float weight = 0;     // 0 regular, 1 bold
    float shear = 0;      // how far the top edge leans right (italic), in the same units
};

struct TextLayoutResult {
    float fontSize = 0;  // the size used (best fit's choice)
    int lineCount = 0;   // lines shown
    int totalLines = 0;  // lines before truncation
    int glyphCount = 0;  // quads
    Rect bounds;         // the lines shown: left of the leftmost to right of the widest, top to bottom
    bool truncated = false;
    uint64_t atlasGeneration = 0;
};

class TextLayout {
public:
    // Clears `out` and fills it. Glyphs new to the atlas are rasterised on the way.
    TextLayoutResult Layout(std::string_view text, const Rect& rect, const TextSettings& settings, GlyphAtlas& atlas,
                            std::vector<GlyphQuad>& out);

private:
    struct Char {
        uint32_t codepoint = 0;
        GlyphAtlas::Glyph glyph;  // a copy: the atlas may start over while a long text is read
        Color color = Color::White();
        bool tinted = false;
        float sizeFactor = 1;  // a <size> tag's size over the text's size
        bool bold = false;
        bool italic = false;
    };
    struct Line {
        int begin = 0, end = 0;  // chars [begin, end)
        float width = 0;
        float height = 0;
        float ascent = 0;
    };

    void Parse(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas);
    void BreakLines(float fontSize, float maxWidth, const TextSettings& settings, GlyphAtlas& atlas);
    float Advance(int index, bool kernWithPrevious, float fontSize, GlyphAtlas& atlas) const;
    float TotalHeight() const;
    float WidestLine() const;
    bool Fits(const Rect& rect, const TextSettings& settings) const;

    std::vector<Char> _chars;
    std::vector<Line> _lines;
};

}  // namespace Engine
