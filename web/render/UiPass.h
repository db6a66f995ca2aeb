#pragma once
// UiPass: the canvases of the draw list, in order, as batched quads: every image, raw
// image and glyph of a frame goes into one vertex stream, drawn in as few calls as the
// sprites and clip rectangles allow (glyphs read the distance-field atlas on a second
// texture unit, so text never breaks a batch). Floating numbers go in between the
// canvases where the draw list puts them.
//
// Text layouts are kept per Text component and redone only when its string, settings or
// rectangle change, or the glyph atlas started over.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/draw/text/GlyphAtlas.h"
#include "engine/draw/text/TextLayout.h"
#include "web/render/FrameStats.h"
#include "web/render/TextureCache.h"

namespace WebRender {

class UiPass {
public:
    bool Init();
    void Draw(const Engine::DrawList& list, TextureCache& textures, FrameStats& stats);

    // The texts drawn in the last frame, one after another with a zero byte after each.
    const std::vector<char>& DrawnTexts() const { return _drawnTexts; }
    const Engine::GlyphAtlas& Atlas() const { return _atlas; }

private:
    struct Vertex {
        float position[3];
        float uv[2];
        uint8_t color[4];
        float params[4];
    };
    struct Batch {
        int firstQuad = 0;
        int quadCount = 0;
        GLuint sprite = 0;
        bool world = false;
        bool clipped = false;
        Engine::Rect clip;
    };
    struct CachedText {
        std::string text;
        Engine::TextSettings settings;
        Engine::Rect rect;
        uint64_t generation = 0;
        std::vector<Engine::GlyphQuad> quads;
        int64_t lastSeen = 0;
    };
    struct QuadState {
        GLuint sprite;
        bool world;
        bool clipped;
        Engine::Rect clip;
    };

    void AddCanvas(const Engine::DrawList& list, const Engine::CanvasDraw& canvas, TextureCache& textures);
    void AddImage(const Engine::UiDraw& draw, bool world, TextureCache& textures);
    void AddRawImage(const Engine::UiDraw& draw, bool world, TextureCache& textures);
    void AddText(const Engine::UiDraw& draw, bool world, int64_t frame);
    void AddFloatingNumbers(const Engine::DrawList& list);
    void AddGlyphs(const std::vector<Engine::GlyphQuad>& quads, const Engine::Matrix4& toCanvas, const Engine::Color& color,
                   const QuadState& state);
    // Corners bottom-left, top-left, top-right, bottom-right in the draw's local space.
    void AddQuad(const Engine::Vector2 (&corners)[4], const Engine::Vector2 (&uvs)[4], const Engine::Matrix4& toCanvas,
                 const Engine::Color& color, const float (&params)[4], const QuadState& state);
    void NoteText(std::string_view text);
    void UploadAtlas();
    void Submit(const Engine::DrawList& list, FrameStats& stats);

    GLuint _program = 0;
    GLint _projection = -1;
    GLuint _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0, _atlasTexture = 0;
    size_t _vertexCapacity = 0;
    size_t _indexQuads = 0;

    Engine::GlyphAtlas _atlas;
    Engine::TextLayout _layout;
    std::unordered_map<int, CachedText> _texts;
    std::vector<Engine::GlyphQuad> _scratchQuads;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<uint32_t> _indices;
    std::vector<char> _drawnTexts;
    int64_t _lastSweep = 0;
};

}  // namespace WebRender
