#pragma once
// GlyphAtlas: a single-channel texture of glyph distance fields, filled on demand. A glyph
// is rasterised the first time a text needs it, at one base size; distance fields scale to
// any text size and stay sharp, so one atlas serves every size.
//
// Glyphs are packed on shelves. When the atlas is full it starts over empty and bumps its
// generation: quads laid out before then point at stale places and must be laid out again.
// The renderer uploads the rows touched since the last ClearDirty().
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/draw/text/Font.h"

namespace Engine {

class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 1024;
    static constexpr float kBasePixels = 40;  // em size of the rasterised fields
    static constexpr int kPadding = 6;        // distance range around the outline, in base pixels

    struct Glyph {
        int glyphIndex = 0;
        bool missing = false;  // the font has no such character; its missing-glyph box is shown
        bool blank = true;     // nothing to draw (spaces)
        float advance = 0;     // base pixels
        // The field's box relative to the pen on the baseline, in base pixels, y up.
        float left = 0, top = 0, width = 0, height = 0;
        // Texture coordinates, v down from the first row.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    explicit GlyphAtlas(const Font& font = Font::Default(), int size = kDefaultSize);

    // Rasterises the glyph on first use. The reference stays valid until the atlas starts over.
    const Glyph& Get(uint32_t codepoint);
    // Kerning between two glyphs, in base pixels.
    float Kerning(const Glyph& first, const Glyph& second) const;

    const Font& GetFont() const { return _font; }
    int Size() const { return _size; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t Generation() const { return _generation; }
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }
    int MissingCount() const { return _missing; }

    bool Dirty() const { return _dirtyBottom > _dirtyTop; }
    // Rows [DirtyTop, DirtyBottom) changed since the last ClearDirty.
    int DirtyTop() const { return _dirtyTop; }
    int DirtyBottom() const { return _dirtyBottom; }
    void ClearDirty() { _dirtyTop = _dirtyBottom = 0; }

private:
    bool Place(int width, int height, int& x, int& y);
    void StartOver();
    void MarkDirty(int top, int bottom);

    const Font& _font;
    int _size;
    float _baseScale;
    std::vector<uint8_t> _pixels;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    int _dirtyTop = 0, _dirtyBottom = 0;
    int _missing = 0;
    uint64_t _generation = 1;
};

}  // namespace Engine
