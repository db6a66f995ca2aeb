/*
 * Lays out a string in three stages that share the scratch lists _chars and _lines. Parse strips
 * the tags and stores a glyph, colour and style per character, independent of the final size.
 * BreakLines then splits those characters into measured lines for one size, and best fit repeats
 * this step for several sizes without parsing again. Layout finally aligns the lines that are kept
 * and emits a quad per visible glyph. The stages must run in this order, and one object serves one
 * layout at a time.
 */
#include "engine/draw/text/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/draw/text/Utf8.h"

namespace Engine {
namespace {

// Tolerance in layout units, so rounding does not push out text that exactly fills its rectangle.
constexpr float kFitSlack = 0.01f;
// Nested colours or sizes remembered; deeper levels are counted but reuse the last stored one.
constexpr int kTagDepth = 8;
// Greatest distance from '<' to '>'; beyond it the '<' is plain text.
constexpr size_t kLongestTag = 64;

// 0x3000 is the ideographic space. A no-break space is not listed, so it gives no place to break.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Scripts written without spaces: a line may break between any two of their characters.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Returns -1 for a non-digit, which callers must test before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts 3, 4, 6 or 8 hex digits after '#', or a lower-case name from the table, optionally in
// matching quotes. On failure `out` is left untouched.
bool ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        value.remove_prefix(1);
        if (value.size() != 3 && value.size() != 4 && value.size() != 6 && value.size() != 8) return false;
        // Alpha starts at 1 for the forms with three or six digits.
        std::array<float, 4> channels{0, 0, 0, 1};
        const bool shortForm = value.size() <= 4;
        const size_t count = shortForm ? value.size() : value.size() / 2;
        for (size_t i = 0; i < count; ++i) {
            int v = 0;
            if (shortForm) {
                const int d = HexDigit(value[i]);
                if (d < 0) return false;
                // Multiplying by 17 repeats the digit: 8 becomes 0x88, or 136, so #f80 reads as
                // 255, 136, 0.
                v = d * 17;
            } else {
                const int hi = HexDigit(value[2 * i]), lo = HexDigit(value[2 * i + 1]);
                if (hi < 0 || lo < 0) return false;
                v = hi * 16 + lo;
            }
            channels[i] = static_cast<float>(v) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (const Named& named : kNames)
        if (named.name == value) {
            out = named.color;
            return true;
        }
    return false;
}

// A size: digits with an optional fraction, optionally followed by "px".
bool ParseNumber(std::string_view value, float& out) {
    if (value.size() >= 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    // The length cap also keeps the sum far within the range of a float.
    if (value.empty() || value.size() > 12) return false;
    float whole = 0, fraction = 0, scale = 1;
    bool point = false, digits = false;
    for (const char c : value) {
        // A second point or a sign ends in the rejecting branch. In "12.25" the scale shrinks
        // before each use, giving 2 * 0.1 + 5 * 0.01.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point)
                fraction += static_cast<float>(c - '0') * (scale *= 0.1f);
            else
                whole = whole * 10 + static_cast<float>(c - '0');
        } else {
            return false;
        }
    }
    // Rejects a lone point, while "5." and ".5" pass. Zero passes too, and BreakLines allows for
    // it.
    if (!digits) return false;
    out = whole + fraction;
    return true;
}

}  // namespace

TextSettings TextSettings::From(const Text& text) {
    TextSettings s;
    s.fontSize = static_cast<float>(text.FontSize());
    s.alignment = text.Alignment();
    s.lineSpacing = text.LineSpacing();
    s.horizontalOverflow = text.HorizontalOverflow();
    s.verticalOverflow = text.VerticalOverflow();
    s.bestFit = text.ResizeTextForBestFit();
    s.bestFitMin = text.ResizeTextMinSize();
    s.bestFitMax = text.ResizeTextMaxSize();
    s.richText = text.SupportRichText();
    s.fontStyle = text.GetFontStyle();
    s.color = text.GetColor();
    return s;
}

void TextLayout::Parse(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas) {
    _chars.clear();
    std::array<Color, kTagDepth> colors{};
    std::array<float, kTagDepth> sizes{};
    int colorDepth = 0, sizeDepth = 0, boldDepth = 0, italicDepth = 0;
    const bool styleBold = settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
    const bool styleItalic = settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
    // The floor of 1 keeps the size factor below from dividing by zero.
    const float baseSize = std::max(settings.fontSize, 1.0f);

    size_t at = 0;
    while (at < text.size()) {
        if (settings.richText && text[at] == '<') {
            const size_t close = text.find('>', at + 1);
            if (close != std::string_view::npos && close - at <= kLongestTag) {
                const std::string_view tag = text.substr(at + 1, close - at - 1);
                const size_t equals = tag.find('=');
                const std::string_view name = tag.substr(0, equals);
                // A bare <color> or <size> gets an empty value, which the parsers reject, so the
                // tag shows as text.
                const std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
                bool known = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    // Clamped so that a stray closing tag cannot cancel a later opening one.
                    boldDepth = std::max(boldDepth - 1, 0);
                } else if (tag == "i") {
                    ++italicDepth;
                } else if (tag == "/i") {
                    italicDepth = std::max(italicDepth - 1, 0);
                } else if (tag == "/color") {
                    colorDepth = std::max(colorDepth - 1, 0);
                } else if (tag == "/size") {
                    sizeDepth = std::max(sizeDepth - 1, 0);
                } else if (tag == "/material" || name == "material") {
                    // Materials of text runs are not drawn differently.
                } else if (name == "color") {
                    Color color;
                    known = ParseColor(value, color);
                    if (known) {
                        // The depth grows even when the array is full, so closing tags still pair
                        // up. At depth 9 the lookup uses entry 7, the eighth colour.
                        if (colorDepth < kTagDepth) colors[static_cast<size_t>(colorDepth)] = color;
                        ++colorDepth;
                    }
                } else if (name == "size") {
                    float size = 0;
                    known = ParseNumber(value, size);
                    if (known) {
                        if (sizeDepth < kTagDepth) sizes[static_cast<size_t>(sizeDepth)] = size;
                        ++sizeDepth;
                    }
                } else {
                    known = false;
                }
                // An unknown tag falls through: its '<' is read as an ordinary character and the
                // rest follows one by one.
                if (known) {
                    at = close + 1;
                    continue;
                }
            }
        }
        Char c;
        c.codepoint = Utf8::Next(text, at);
        // Dropped before a glyph is fetched, so "\r\n" acts as a single newline.
        if (c.codepoint == '\r') continue;
        c.glyph = atlas.Get(c.codepoint);
        c.color = settings.color;
        if (colorDepth > 0) {
            const Color& tag = colors[static_cast<size_t>(std::min(colorDepth, kTagDepth) - 1)];
            // The text's alpha multiplies the tag's, so tagged runs fade along: 0.5 and 0.5 give
            // 0.25.
            c.color = {tag.r, tag.g, tag.b, tag.a * settings.color.a};
            c.tinted = true;
        }
        // Kept as a ratio so that best fit scales tagged runs too: size 28 in a 14 text is factor
        // 2, which becomes 40 when the text is set at 20.
        if (sizeDepth > 0) c.sizeFactor = sizes[static_cast<size_t>(std::min(sizeDepth, kTagDepth) - 1)] / baseSize;
        c.bold = styleBold || boldDepth > 0;
        c.italic = styleItalic || italicDepth > 0;
        _chars.push_back(c);
    }
}

// Converts base pixels to layout units: at size 20 and factor 1, k is 0.5, so an advance of 24
// becomes 12. Kerning uses the later character's factor, as the pen in Layout does; the two must
// agree or measured widths drift from drawn ones.
float TextLayout::Advance(int index, bool kernWithPrevious, float fontSize, GlyphAtlas& atlas) const {
    const Char& c = _chars[static_cast<size_t>(index)];
    const float k = fontSize * c.sizeFactor / GlyphAtlas::kBasePixels;
    float advance = c.glyph.advance * k;
    if (kernWithPrevious && index > 0) advance += atlas.Kerning(_chars[static_cast<size_t>(index - 1)].glyph, c.glyph) * k;
    return advance;
}

// Fills _lines in two passes: first greedy breaking, then measuring. A line is stored before the
// end is tested, so empty text yields one empty line and a final newline yields an empty last
// line.
void TextLayout::BreakLines(float fontSize, float maxWidth, const TextSettings& settings, GlyphAtlas& atlas) {
    _lines.clear();
    const int n = static_cast<int>(_chars.size());
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    int begin = 0;
    for (;;) {
        Line line;
        line.begin = begin;
        float x = 0;
        // Index where the next line would start if this one had to break; -1 while there is no
        // such place.
        int breakAt = -1;
        bool newline = false;
        int i = begin;
        for (; i < n; ++i) {
            const uint32_t cp = _chars[static_cast<size_t>(i)].codepoint;
            if (cp == '\n') {
                newline = true;
                break;
            }
            const float advance = Advance(i, i > begin, fontSize, atlas);
            // The first character is taken whatever its width, so each line makes progress even in
            // a zero-width rectangle. Spaces may hang past the edge.
            if (wrap && i > begin && !IsSpace(cp) && x + advance > maxWidth + kFitSlack) {
                // Goes back to the last break place, or splits the word here if there is none.
                // With "ab cd" at 10 per character and a width of 35, 'c' would reach 40, so the
                // line ends at index 3 and the next starts with 'c'.
                if (breakAt > begin) i = breakAt;
                break;
            }
            x += advance;
            if (IsSpace(cp) || IsCjk(cp)) breakAt = i + 1;
            // Also allows a break before a CJK character that follows a Latin one.
            if (i + 1 < n && IsCjk(_chars[static_cast<size_t>(i + 1)].codepoint)) breakAt = i + 1;
        }
        line.end = i;
        _lines.push_back(line);
        // Steps over the newline itself; spaces after it are kept as indentation.
        if (newline) {
            begin = i + 1;
            continue;
        }
        if (i >= n) break;
        begin = i;
        while (begin < n && IsSpace(_chars[static_cast<size_t>(begin)].codepoint)) ++begin;
        if (begin >= n) break;
    }

    const Font& font = atlas.GetFont();
    for (Line& line : _lines) {
        // Trailing spaces are left out of the width so they do not shift centred or right-aligned
        // lines.
        int last = line.end;
        while (last > line.begin && IsSpace(_chars[static_cast<size_t>(last - 1)].codepoint)) --last;
        float width = 0, factor = 0;
        for (int i = line.begin; i < last; ++i) width += Advance(i, i > line.begin, fontSize, atlas);
        for (int i = line.begin; i < line.end; ++i) factor = std::max(factor, _chars[static_cast<size_t>(i)].sizeFactor);
        // A line without characters, or with all sizes zero, takes the height of plain text.
        if (factor == 0) factor = 1;
        const float scale = font.Scale(fontSize * factor);
        line.width = width;
        // Line spacing changes the height but not the ascent, so extra space falls below the
        // baseline.
        line.height = static_cast<float>(font.LineHeight()) * scale * settings.lineSpacing;
        line.ascent = static_cast<float>(font.Ascent()) * scale;
    }
}

float TextLayout::TotalHeight() const {
    float height = 0;
    for (const Line& line : _lines) height += line.height;
    return height;
}

float TextLayout::WidestLine() const {
    float widest = 0;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    return widest;
}

// Judges the lines of the latest BreakLines call. A single character wider than the rectangle
// still fails here, even when wrapping.
bool TextLayout::Fits(const Rect& rect, const TextSettings& settings) const {
    (void)settings;
    return TotalHeight() <= rect.height + kFitSlack && WidestLine() <= rect.width + kFitSlack;
}

TextLayoutResult TextLayout::Layout(std::string_view text, const Rect& rect, const TextSettings& settings, GlyphAtlas& atlas,
                                    std::vector<GlyphQuad>& out) {
    out.clear();
    TextLayoutResult result;
    // An atlas that filled up and started over while this text was read leaves its first
    // glyphs stale: read it once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = atlas.Generation();
        Parse(text, settings, atlas);
        if (atlas.Generation() == generation) break;
    }
    // Taken after parsing, the last step that can add glyphs, so a caller can compare it with the
    // atlas to detect stale quads.
    result.atlasGeneration = atlas.Generation();

    const float wrapWidth = settings.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : std::numeric_limits<float>::infinity();
    float size = std::max(settings.fontSize, 0.0f);
    if (settings.bestFit) {
        // Swapped limits collapse to the smaller one: minimum 40 and maximum 10 search just size
        // 10.
        int lo = std::max(std::min(settings.bestFitMin, settings.bestFitMax), 1);
        int hi = std::max(settings.bestFitMax, lo);
        int best = lo;
        // Binary search, resting on the idea that a size above a failing one fails too. From 10 to
        // 40 it tries 25; if that fits, 33 is next. `best` stays at the minimum if nothing fits.
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            BreakLines(static_cast<float>(mid), wrapWidth, settings, atlas);
            if (Fits(rect, settings)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    result.fontSize = size;
    if (size <= 0) return result;
    // Needed after best fit as well, since _lines holds the last size tried, which may not be the
    // best.
    BreakLines(size, wrapWidth, settings, atlas);
    result.totalLines = static_cast<int>(_lines.size());

    size_t kept = _lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float height = 0;
        // Keeps whole lines from the top: a height of 50 holds two lines of 20, as a third needs
        // 60. If the first is too tall, nothing is shown.
        kept = 0;
        while (kept < _lines.size() && height + _lines[kept].height <= rect.height + kFitSlack) height += _lines[kept++].height;
    }
    result.truncated = kept < _lines.size();
    result.lineCount = static_cast<int>(kept);

    float blockHeight = 0;
    for (size_t i = 0; i < kept; ++i) blockHeight += _lines[i].height;
    const Vector2 anchor = TextAnchorFraction(settings.alignment);
    // Shares out the free height: anchor.y of 1 starts at the top, 0 ends at the bottom. A block
    // of 140 centred in 100 starts 20 above the rectangle and spills equally below.
    float lineTop = rect.YMax() - (rect.height - blockHeight) * (1.0f - anchor.y);

    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    const float blockTop = lineTop;
    for (size_t l = 0; l < kept; ++l) {
        const Line& line = _lines[l];
        const float x0 = rect.XMin() + (rect.width - line.width) * anchor.x;
        left = std::min(left, x0);
        right = std::max(right, x0 + line.width);
        // With y up, the baseline lies below the line's top by its ascent.
        const float baseline = lineTop - line.ascent;
        float pen = x0;
        for (int i = line.begin; i < line.end; ++i) {
            const Char& c = _chars[static_cast<size_t>(i)];
            const float k = size * c.sizeFactor / GlyphAtlas::kBasePixels;
            if (i > line.begin) pen += atlas.Kerning(_chars[static_cast<size_t>(i - 1)].glyph, c.glyph) * k;
            const GlyphAtlas::Glyph& g = c.glyph;
            if (!g.blank) {
                GlyphQuad quad;
                // With top 30, height 40 and k 0.5, the quad runs from 5 below the baseline to 15
                // above. The box includes the field's padding, so it is larger than the ink.
                quad.min = {pen + g.left * k, baseline + (g.top - g.height) * k};
                quad.max = {pen + (g.left + g.width) * k, baseline + g.top * k};
                quad.uvTopLeft = {g.u0, g.v0};
                quad.uvBottomRight = {g.u1, g.v1};
                quad.color = c.color;
                quad.tinted = c.tinted;
                quad.weight = c.bold ? 1.0f : 0.0f;
                // A quad 20 high leans by 4 at its top edge.
                quad.shear = c.italic ? (quad.max.y - quad.min.y) * 0.2f : 0.0f;
                out.push_back(quad);
            }
            // Blank glyphs emit no quad but still move the pen.
            pen += g.advance * k;
        }
        lineTop -= line.height;
    }
    result.glyphCount = static_cast<int>(out.size());
    // After the loop lineTop is the bottom of the last kept line. With no lines, left and right
    // still hold their starting extremes, so bounds stays at its default.
    if (kept > 0) result.bounds = Rect::MinMaxRect(left, lineTop, right, blockTop);
    return result;
}

}  // namespace Engine
