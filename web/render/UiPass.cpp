/*
 * Draws the frame's UI, sprites, texts and floating numbers, as one stream of quads. Draw walks
 * the canvases in order, and each Add function turns its item into quads that end in AddQuad,
 * which appends four vertices and extends or opens a batch. When all quads are in, UploadAtlas
 * sends the changed glyph rows and Submit uploads the vertices and issues one draw call per batch.
 * Paint order is the order of the quads, so nothing may be sorted on the way. Init has to succeed
 * before the first Draw.
 */
#include "web/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "web/render/Gl.h"
#include "web/render/Shaders.h"

namespace WebRender {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

// Limit for the record of drawn texts, terminators included.
constexpr size_t kDrawnTextBytes = 4096;
// Serves both as the least gap between sweeps and as the age at which a layout goes. With a Draw
// every frame, a layout is dropped after 301 to 601 frames unseen.
constexpr int64_t kTextSweepFrames = 300;
constexpr float kReferencePixelsPerUnit = 100;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// When neither side is clipped the rectangles don't matter, so stale values in them can't split a
// batch.
bool SameClip(bool clippedA, const Rect& a, bool clippedB, const Rect& b) { return clippedA == clippedB && (!clippedA || a == b); }

}  // namespace

bool UiPass::Init() {
    _program = CreateProgram("ui", Shaders::kUiVertex, Shaders::kUiFragment);
    if (!_program) return false;
    _projection = glGetUniformLocation(_program, "uProjection");
    glUseProgram(_program);
    // Sampler units are stored in the program, so setting them once is enough; Submit binds the
    // sprite to unit 0 and the atlas to unit 1 to match.
    glUniform1i(glGetUniformLocation(_program, "uSprite"), 0);
    glUniform1i(glGetUniformLocation(_program, "uAtlas"), 1);

    _vertexArray = CreateVertexArray();
    _vertexBuffer = CreateBuffer();
    _indexBuffer = CreateBuffer();
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: the shader sees 0..255 as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, params)));
    // The vertex array records this binding, and Submit relies on it when it refills the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);

    _atlasTexture = CreateTexture();
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    // Atlas texels are one byte each; with the default alignment of 4, GL would expect padding
    // after rows whose width isn't a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Allocates the full atlas, which the later partial uploads need as storage.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlas.Size(), _atlas.Size(), 0, GL_RED, GL_UNSIGNED_BYTE, _atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _atlas.ClearDirty();
    // NoteText never goes past this size, so the record isn't reallocated while frames are drawn.
    _drawnTexts.reserve(kDrawnTextBytes);
    return true;
}

void UiPass::Draw(const Engine::DrawList& list, TextureCache& textures, FrameStats& stats) {
    _vertices.clear();
    _batches.clear();
    _drawnTexts.clear();
    bool numbersDone = list.floatingNumbers.empty();
    for (const Engine::CanvasDraw& canvas : list.canvases) {
        // The numbers go in before the first canvas with a higher order, which relies on the
        // canvases being sorted upwards. With numbers at 50 and canvases at 0, 50 and 100, they
        // land between the last two.
        if (!numbersDone && canvas.sortingOrder > list.floatingNumberSortingOrder) {
            AddFloatingNumbers(list);
            numbersDone = true;
        }
        AddCanvas(list, canvas, textures);
    }
    // No canvas was above the numbers, so they go on top of everything.
    if (!numbersDone) AddFloatingNumbers(list);
    // Laying out text can change the atlas, so the upload waits until every quad is in, and comes
    // before the draw calls that sample it.
    UploadAtlas();
    Submit(list, stats);

    // Layouts of texts no longer shown go after a while.
    if (list.frame - _lastSweep > kTextSweepFrames) {
        _lastSweep = list.frame;
        for (auto it = _texts.begin(); it != _texts.end();)
            it = list.frame - it->second.lastSeen > kTextSweepFrames ? _texts.erase(it) : std::next(it);
    }
}

void UiPass::AddCanvas(const Engine::DrawList& list, const Engine::CanvasDraw& canvas, TextureCache& textures) {
    const bool world = canvas.mode == Engine::RenderMode::WorldSpace;
    // World canvases are projected with the camera's matrix, so they need a valid camera.
    if (world && !list.camera.valid) return;
    for (uint32_t i = 0; i < canvas.count; ++i) {
        const Engine::UiDraw& draw = list.ui[canvas.first + i];
        switch (draw.kind) {
            case Engine::UiDrawKind::Image:
                AddImage(draw, world, textures);
                break;
            case Engine::UiDrawKind::RawImage:
                AddRawImage(draw, world, textures);
                break;
            case Engine::UiDrawKind::Text:
                AddText(draw, world, list.frame);
                break;
        }
    }
}

void UiPass::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Engine::Matrix4& toCanvas, const Color& color,
                     const float (&params)[4], const QuadState& state) {
    // Sprite 0 marks glyph quads, which don't sample the sprite texture and so fit into any batch
    // with the same space and clip. Sprite 7, text, sprite 7 makes one batch; a sprite 9 after
    // that opens a second.
    const bool joins = !_batches.empty() && _batches.back().world == state.world &&
                       SameClip(_batches.back().clipped, _batches.back().clip, state.clipped, state.clip) &&
                       (_batches.back().sprite == state.sprite || state.sprite == 0 || _batches.back().sprite == 0);
    if (!joins) {
        Batch batch;
        batch.firstQuad = static_cast<int>(_vertices.size() / 4);
        batch.sprite = state.sprite;
        batch.world = state.world;
        batch.clipped = state.clipped;
        batch.clip = state.clip;
        _batches.push_back(batch);
    } else if (_batches.back().sprite == 0) {
        // A batch opened by glyphs takes over the texture of the first sprite that joins it.
        _batches.back().sprite = state.sprite;
    }
    ++_batches.back().quadCount;
    const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (int c = 0; c < 4; ++c) {
        // The corners have to run round the quad, because Submit's indices split it along the line
        // from corner 0 to corner 2. The resulting w is dropped, so toCanvas has to be affine.
        const Engine::Vector4 p = toCanvas * Engine::Vector4(corners[c], 0.0f, 1.0f);
        Vertex v;
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        v.uv[0] = uvs[c].x;
        v.uv[1] = uvs[c].y;
        std::copy(std::begin(rgba), std::end(rgba), v.color);
        std::copy(std::begin(params), std::end(params), v.params);
        _vertices.push_back(v);
    }
}

void UiPass::AddImage(const Engine::UiDraw& draw, bool world, TextureCache& textures) {
    const Engine::Sprite* sprite = draw.sprite;
    Color color = draw.color;
    // A flat sprite is drawn with the white texture, so its own colour has to come in here.
    if (sprite && !sprite->HasPixels()) color = Times(color, sprite->FlatColor());
    const QuadState state{sprite ? textures.Get(*sprite) : textures.White(), world, draw.clipped, draw.clip};
    Rect r = draw.rect;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float params[4] = {0, 0, 0, 0};
    using Fill = Engine::Image::FillMethod;
    if (draw.imageType == Engine::Image::Type::Filled) {
        const float a = draw.fillAmount;
        if (draw.fillMethod == Fill::Horizontal) {
            if (draw.fillOrigin == 1) {
                // The shift uses the full width, so it has to come before the width is scaled. At
                // a = 0.25 and origin 1, a rectangle from 0 to 200 becomes 150 to 200 and u runs
                // from 0.75 to 1.
                r.x += r.width * (1 - a);
                u0 = 1 - a;
            } else {
                u1 = a;
            }
            r.width *= a;
        } else if (draw.fillMethod == Fill::Vertical) {
            if (draw.fillOrigin == 1) {
                r.y += r.height * (1 - a);
                v0 = 1 - a;
            } else {
                v1 = a;
            }
            r.height *= a;
        } else if (a < 1) {
            // Radial fills keep the whole rectangle and let the fragment shader discard what lies
            // outside the sweep. A full one stays in mode 0 and skips that test.
            params[0] = 2;
            params[1] = draw.fillMethod == Fill::Radial90 ? 0.0f : draw.fillMethod == Fill::Radial180 ? 1.0f : 2.0f;
            params[2] = a;
            // Origin and direction share one float. Origin -1 wraps to 3, and clockwise makes it
            // 7; the shader gets them back as 7 % 4 = 3 and 7 >= 4.
            params[3] = static_cast<float>(((draw.fillOrigin % 4) + 4) % 4 + (draw.fillClockwise ? 4 : 0));
        }
    }

    const Engine::Vector4 border = sprite ? sprite->Border() : Engine::Vector4(0);
    // Without pixels or a border there is nothing to keep unstretched, so such images fall back to
    // a single quad.
    const bool sliced = draw.imageType == Engine::Image::Type::Sliced && sprite && sprite->HasPixels() &&
                        (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
    if (!sliced) {
        const Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
        const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        AddQuad(corners, uvs, draw.toCanvas, color, params, state);
        return;
    }
    // Nine slices: the corners keep their size (sprite pixels at the reference density),
    // the edges stretch one way and the centre both, shrinking evenly in a rectangle too small.
    const float unitsPerPixel = kReferencePixelsPerUnit / std::max(sprite->PixelsPerUnit(), 1e-3f);
    float left = border.x * unitsPerPixel, bottom = border.y * unitsPerPixel, right = border.z * unitsPerPixel,
          top = border.w * unitsPerPixel;
    // Borders of 30 and 50 in a rectangle 40 wide get a factor of 0.5 and become 15 and 25,
    // leaving a centre of zero width instead of edges that cross.
    const float shrinkX = left + right > r.width ? r.width / (left + right) : 1.0f;
    const float shrinkY = bottom + top > r.height ? r.height / (bottom + top) : 1.0f;
    left *= shrinkX, right *= shrinkX, bottom *= shrinkY, top *= shrinkY;
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    const float w = sprite->Size().x, h = sprite->Size().y;
    // The uvs use the unshrunk borders, so a corner in a tight rectangle is squeezed, not cropped.
    const float us[4] = {0, border.x / w, 1 - border.z / w, 1};
    const float vs[4] = {0, border.y / h, 1 - border.w / h, 1};
    // All nine quads carry the same state, so they share one batch.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Vector2 corners[4] = {
                {xs[column], ys[row]}, {xs[column], ys[row + 1]}, {xs[column + 1], ys[row + 1]}, {xs[column + 1], ys[row]}};
            const Vector2 uvs[4] = {
                {us[column], vs[row]}, {us[column], vs[row + 1]}, {us[column + 1], vs[row + 1]}, {us[column + 1], vs[row]}};
            AddQuad(corners, uvs, draw.toCanvas, color, params, state);
        }
    }
}

void UiPass::AddRawImage(const Engine::UiDraw& draw, bool world, TextureCache& textures) {
    GLuint texture = textures.White();
    // A null pointer or another type fails both casts and keeps the white texture, leaving a plain
    // rectangle in the draw's colour.
    if (auto* t = dynamic_cast<const Engine::Texture2D*>(draw.texture))
        texture = textures.Get(*t);
    else if (auto* s = dynamic_cast<const Engine::Sprite*>(draw.texture))
        texture = textures.Get(*s);
    const Rect& r = draw.rect;
    const Rect& uv = draw.uvRect;
    const Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    // The uv rectangle may reach past 0..1; a texture uploaded with repeat then tiles, and others
    // stretch their edge texels.
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    const float params[4] = {0, 0, 0, 0};
    AddQuad(corners, uvs, draw.toCanvas, draw.color, params, {texture, world, draw.clipped, draw.clip});
}

void UiPass::AddText(const Engine::UiDraw& draw, bool world, int64_t frame) {
    // Dereferenced without a test, so a draw of kind Text must carry its text.
    const Engine::Text& text = *draw.text;
    Engine::TextSettings settings = Engine::TextSettings::From(text);
    settings.color = Color::White();  // the draw's colour (tint and groups included) is applied per vertex
    CachedText& cached = _texts[draw.graphicId];
    // Layout runs again when the string, the settings, the rectangle or the atlas generation
    // differs, since stored uvs belong to one generation. With the colour fixed to white above, a
    // text that just fades reuses its quads.
    if (cached.generation != _atlas.Generation() || cached.text != text.GetText() || !(cached.settings == settings) ||
        !(cached.rect == draw.rect)) {
        cached.text = text.GetText();
        cached.settings = settings;
        cached.rect = draw.rect;
        cached.generation = _layout.Layout(cached.text, cached.rect, settings, _atlas, cached.quads).atlasGeneration;
    }
    cached.lastSeen = frame;
    NoteText(text.GetText());
    AddGlyphs(cached.quads, draw.toCanvas, draw.color, {0, world, draw.clipped, draw.clip});
}

void UiPass::AddGlyphs(const std::vector<Engine::GlyphQuad>& quads, const Engine::Matrix4& toCanvas, const Color& color,
                       const QuadState& state) {
    for (const Engine::GlyphQuad& q : quads) {
        // Shear moves the two top corners sideways and leaves the bottom ones, which slants the
        // glyph. The top-left uv goes with max.y, since y points up here.
        const Vector2 corners[4] = {{q.min.x, q.min.y}, {q.min.x + q.shear, q.max.y}, {q.max.x + q.shear, q.max.y}, {q.max.x, q.min.y}};
        const Vector2 uvs[4] = {{q.uvTopLeft.x, q.uvBottomRight.y}, q.uvTopLeft, {q.uvBottomRight.x, q.uvTopLeft.y}, q.uvBottomRight};
        // A tinted glyph keeps its own colour but still follows the draw's alpha, so it fades with
        // the rest of the text: alpha 1 in a draw at 0.5 gives 0.5.
        const Color c = q.tinted ? Color(q.color.r, q.color.g, q.color.b, q.color.a * color.a) : color;
        // Mode 1 selects the distance-field path. The weight lowers the shader's edge by 0.07 per
        // unit, so a weight of 1 moves it from 0.5 to 0.43 and thickens the strokes.
        const float params[4] = {1, q.weight, 0, 0};
        AddQuad(corners, uvs, toCanvas, c, params, state);
    }
}

void UiPass::AddFloatingNumbers(const Engine::DrawList& list) {
    const Engine::Matrix4 identity(1.0f);
    for (const Engine::FloatingNumberDraw& number : list.floatingNumbers) {
        if (!number.onScreen || number.color.a <= 0) continue;
        const std::string_view text = list.FloatingText(number);
        Engine::TextSettings settings;
        settings.fontSize = number.fontSize * number.scale;
        settings.alignment = Engine::TextAnchor::MiddleCenter;
        settings.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
        settings.verticalOverflow = Engine::VerticalWrapMode::Overflow;
        settings.fontStyle = Engine::FontStyle::Bold;
        settings.richText = false;
        // Centres the text on the position: at (640, 360) with size 40 the box spans 140 to 1140
        // and 320 to 400. Overflow is allowed both ways, so the box places the text without
        // limiting it.
        const Rect around{number.screenPosition.x - 500, number.screenPosition.y - settings.fontSize, 1000, settings.fontSize * 2};
        // Laid out anew each frame into one shared scratch vector, so both passes below have to
        // use it before the next number overwrites it.
        _layout.Layout(text, around, settings, _atlas, _scratchQuads);
        NoteText(text);
        // A soft dark shadow keeps the number readable on bright ground.
        const float offset = std::max(2.0f, settings.fontSize * 0.06f);
        const Engine::Matrix4 shadow = glm::translate(identity, Engine::Vector3(offset * 0.6f, -offset, 0));
        AddGlyphs(_scratchQuads, shadow, Color(0.1f, 0.07f, 0.05f, number.color.a * 0.55f), {0, false, false, {}});
        // Comes after the shadow, because later quads paint over earlier ones.
        AddGlyphs(_scratchQuads, identity, number.color, {0, false, false, {}});
    }
}

void UiPass::NoteText(std::string_view text) {
    // A text that doesn't fit is left out whole, though a shorter one may still follow. With 4090
    // bytes used, 5 characters and their terminator just fit; 6 don't.
    if (_drawnTexts.size() + text.size() + 1 > kDrawnTextBytes) return;
    _drawnTexts.insert(_drawnTexts.end(), text.begin(), text.end());
    _drawnTexts.push_back('\0');
}

void UiPass::UploadAtlas() {
    if (!_atlas.Dirty()) return;
    // Whole rows are sent, from the first dirty one up to but not including DirtyBottom: 64 to 96
    // sends 32 rows, starting 64 * Size() bytes into the pixels.
    const int top = _atlas.DirtyTop(), rows = _atlas.DirtyBottom() - _atlas.DirtyTop();
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, _atlas.Size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    _atlas.Pixels().data() + static_cast<size_t>(top) * static_cast<size_t>(_atlas.Size()));
    _atlas.ClearDirty();
}

void UiPass::Submit(const Engine::DrawList& list, FrameStats& stats) {
    if (_batches.empty()) return;
    const size_t quads = _vertices.size() / 4;
    // The index pattern is the same for any content, so it is rebuilt just when a frame has more
    // quads than before. 100 quads make room for 150, or 900 indices.
    if (quads > _indexQuads) {
        _indexQuads = quads + quads / 2;
        _indices.resize(_indexQuads * 6);
        for (size_t q = 0; q < _indexQuads; ++q) {
            const auto base = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(std::begin(quad), std::end(quad), _indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        // Binding the vertex array also brings in the index buffer that Init recorded, which is
        // the one filled here.
        glBindVertexArray(_vertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)), _indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    UploadGrowing(GL_ARRAY_BUFFER, _vertexBuffer, _vertexCapacity, _vertices.data(), _vertices.size() * sizeof(Vertex));

    const float width = static_cast<float>(list.camera.pixelWidth), height = static_cast<float>(list.camera.pixelHeight);
    // Overlay units are drawing-buffer pixels with the origin at the bottom left. The deep z range
    // keeps elements moved or turned out of the plane from being cut off.
    const Engine::Matrix4 overlay = glm::ortho(0.0f, width, 0.0f, height, -100000.0f, 100000.0f);
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the canvas stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // while the colour factors would give 0.75 and let the page show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, quads in the same plane can't hide each other and the paint order
    // decides.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Matches neither space, so the first batch sets the matrix and the depth test. World batches
    // test depth and can be hidden by the scene; overlay ones can't.
    int projection = -1;  // 0 overlay, 1 world
    for (const Batch& batch : _batches) {
        if ((batch.world ? 1 : 0) != projection) {
            projection = batch.world ? 1 : 0;
            glUniformMatrix4fv(_projection, 1, GL_FALSE, batch.world ? &list.camera.viewProjection[0][0] : &overlay[0][0]);
            if (batch.world)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
        }
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor boxes take whole pixels, so the edges go outwards: 10.4 to 20.2 becomes 10
            // to 21, a width of 11. A negative size would be a GL error, hence the floor of 0.
            const int x0 = static_cast<int>(std::floor(batch.clip.XMin())), y0 = static_cast<int>(std::floor(batch.clip.YMin()));
            const int x1 = static_cast<int>(std::ceil(batch.clip.XMax())), y1 = static_cast<int>(std::ceil(batch.clip.YMax()));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.sprite);
        // The last argument is a byte offset into the index buffer: quad 10 starts at 10 * 6 * 4 =
        // 240.
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += batch.quadCount * 2;
        stats.uiQuads += batch.quadCount;
    }
    // Clears obey the scissor box and the depth mask, so leaving either as it was would spoil the
    // next one. Blending stays on, culling stays off and the depth test stays as the last batch
    // set it, so later passes have to set their own.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace WebRender
