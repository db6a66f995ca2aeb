/*
 * Caches glyphs by code point and packs their distance fields into one square bitmap. A miss in
 * Get rasterises the glyph, asks Place for room, copies the rows and marks them dirty for upload.
 * When Place fails, StartOver empties everything and the glyph is placed again.
 */
#include "engine/draw/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {
constexpr int kGap = 1;  // empty pixels between fields, so linear filtering never mixes two
}

GlyphAtlas::GlyphAtlas(const Font& font, int size)
    : _font(font),
      _size(std::max(size, 64)),
      _baseScale(font.Scale(kBasePixels)),
      _pixels(static_cast<size_t>(_size) * static_cast<size_t>(_size), 0) {}

const GlyphAtlas::Glyph& GlyphAtlas::Get(uint32_t codepoint) {
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return it->second;

    Glyph glyph;
    glyph.glyphIndex = _font.GlyphIndex(codepoint);
    glyph.missing = glyph.glyphIndex == 0;
    glyph.advance = static_cast<float>(_font.AdvanceWidth(glyph.glyphIndex)) * _baseScale;
    Font::DistanceField field = _font.RenderDistanceField(glyph.glyphIndex, _baseScale, kPadding);
    if (!field.pixels.empty()) {
        int x = 0, y = 0;
        if (!Place(field.width, field.height, x, y)) {
            StartOver();
            // A field too large even for an empty atlas is stored as blank with its advance, so
            // later calls find it in the map.
            if (!Place(field.width, field.height, x, y)) return _glyphs.emplace(codepoint, glyph).first->second;  // larger than the atlas
        }
        for (int row = 0; row < field.height; ++row)
            std::memcpy(&_pixels[static_cast<size_t>(y + row) * static_cast<size_t>(_size) + static_cast<size_t>(x)],
                        &field.pixels[static_cast<size_t>(row) * static_cast<size_t>(field.width)], static_cast<size_t>(field.width));
        MarkDirty(y, y + field.height);
        const auto size = static_cast<float>(_size);
        glyph.blank = false;
        glyph.left = static_cast<float>(field.xOffset);
        // The font's offset runs y down: -30 becomes a top of 30 above the baseline.
        glyph.top = static_cast<float>(-field.yOffset);
        glyph.width = static_cast<float>(field.width);
        glyph.height = static_cast<float>(field.height);
        glyph.u0 = static_cast<float>(x) / size;
        glyph.v0 = static_cast<float>(y) / size;
        glyph.u1 = static_cast<float>(x + field.width) / size;
        glyph.v1 = static_cast<float>(y + field.height) / size;
    }
    // Counted after placing, since StartOver resets the count.
    if (glyph.missing) ++_missing;
    return _glyphs.emplace(codepoint, glyph).first->second;
}

float GlyphAtlas::Kerning(const Glyph& first, const Glyph& second) const {
    return static_cast<float>(_font.Kerning(first.glyphIndex, second.glyphIndex)) * _baseScale;
}

// Fills a shelf left to right, then opens the next below its tallest field. In a 64-pixel atlas,
// 30-wide fields land at x 0 and 31; a third would need 93, so it starts a new shelf.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kGap > _size || height + kGap > _size) return false;
    if (_shelfX + width + kGap > _size) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + kGap > _size) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kGap;
    _shelfHeight = std::max(_shelfHeight, height + kGap);
    return true;
}

void GlyphAtlas::StartOver() {
    _glyphs.clear();
    std::fill(_pixels.begin(), _pixels.end(), uint8_t{0});
    _shelfX = _shelfY = _shelfHeight = 0;
    _missing = 0;
    ++_generation;
    // The clearing touched all rows, so all need uploading.
    MarkDirty(0, _size);
}

void GlyphAtlas::MarkDirty(int top, int bottom) {
    // An empty range is replaced, not merged: its zero top would stretch rows 200 to 240 into 0 to
    // 240.
    if (!Dirty()) {
        _dirtyTop = top;
        _dirtyBottom = bottom;
        return;
    }
    _dirtyTop = std::min(_dirtyTop, top);
    _dirtyBottom = std::max(_dirtyBottom, bottom);
}

}  // namespace Engine
