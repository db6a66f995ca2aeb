#pragma once
// Font: a TrueType font read with stb_truetype. Metrics are in font units; multiply by
// Scale(size) for a size in pixels (the size of the em square, as UI font sizes are).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Font {
public:
    // Takes a copy of the font file. Throws std::invalid_argument when it is no font.
    explicit Font(std::span<const unsigned char> data);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font (the build-time subset), loaded once per process.
    static const Font& Default();

    float Scale(float pixelSize) const;
    int Ascent() const { return _ascent; }
    int Descent() const { return _descent; }  // negative: below the baseline
    int LineGap() const { return _lineGap; }
    int LineHeight() const { return _ascent - _descent + _lineGap; }

    // 0 (the missing glyph) for a code point the font does not have.
    int GlyphIndex(uint32_t codepoint) const;
    int AdvanceWidth(int glyph) const;
    int Kerning(int glyph, int nextGlyph) const;

    // A signed distance field of the glyph at `scale`: 8 bits per pixel, 128 on the outline,
    // falling by `128 / padding` per pixel outside. Empty for blank glyphs (spaces).
    struct DistanceField {
        int width = 0, height = 0;
        int xOffset = 0, yOffset = 0;  // from the pen position to the top-left pixel, y down
        std::vector<uint8_t> pixels;
    };
    DistanceField RenderDistanceField(int glyph, float scale, int padding) const;

private:
    struct Info;
    std::vector<unsigned char> _data;
    std::unique_ptr<Info> _info;
    int _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace Engine
