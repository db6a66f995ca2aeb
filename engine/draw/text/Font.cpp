/*
 * Reads glyph metrics and distance fields from an owned copy of the font bytes through
 * stb_truetype. The constructor must succeed first, because the later queries read the record it
 * fills, and that record points into the copied bytes.
 */
#include "engine/draw/text/Font.h"

#include <cstdlib>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/draw/text/EmbeddedFont.h"

namespace Engine {

struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font(std::span<const unsigned char> data) : _data(data.begin(), data.end()), _info(std::make_unique<Info>()) {
    // Empty data is caught before stb reads a header from it.
    const int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_info->font, _data.data(), offset))
        throw std::invalid_argument("The font data is not a TrueType font.");
    stbtt_GetFontVMetrics(&_info->font, &_ascent, &_descent, &_lineGap);
}

// Defined here because unique_ptr needs the complete Info to delete it.
Font::~Font() = default;

const Font& Font::Default() {
    static const Font font(EmbeddedFontData());
    return font;
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&_info->font, pixelSize); }

int Font::GlyphIndex(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint)); }

int Font::AdvanceWidth(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->font, glyph, &advance, &bearing);
    return advance;
}

int Font::Kerning(int glyph, int nextGlyph) const { return stbtt_GetGlyphKernAdvance(&_info->font, glyph, nextGlyph); }

Font::DistanceField Font::RenderDistanceField(int glyph, float scale, int padding) const {
    DistanceField field;
    // Padding must be above zero. With 6, values fall by 21.33 per pixel and reach 0 six pixels
    // outside the outline.
    const float perPixel = 128.0f / static_cast<float>(padding);
    unsigned char* pixels =
        stbtt_GetGlyphSDF(&_info->font, scale, glyph, padding, 128, perPixel, &field.width, &field.height, &field.xOffset, &field.yOffset);
    if (!pixels) return DistanceField{};
    field.pixels.assign(pixels, pixels + static_cast<size_t>(field.width) * static_cast<size_t>(field.height));
    // The bitmap belongs to stb, so it is released after the copy.
    stbtt_FreeSDF(pixels, nullptr);
    return field;
}

}  // namespace Engine
