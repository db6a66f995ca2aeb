/*
 * Turns each submitted draw list into one WebGL2 frame: clear, world pass, UI pass, then an
 * occasional sweep of the caches. One static renderer holds the passes, the caches and the last
 * frame's figures, and the exported C functions read from it. Until Init has succeeded, a
 * submitted list is dropped and the frame count stays at 0. Attach only registers the renderer as
 * consumer; the drawing starts when the engine submits a list.
 */
#include "web/render/WebRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/draw/DrawListService.h"
#include "web/render/CanvasView.h"
#include "web/render/Gl.h"
#include "web/render/MeshCache.h"
#include "web/render/TextureCache.h"
#include "web/render/UiPass.h"
#include "web/render/WorldPass.h"

namespace WebRender {
namespace {

// Counted in the list's frame numbers, so with _lastSweep starting at 0 the first sweep comes at
// frame 120 or later.
constexpr int64_t kSweepFrames = 120;

class Renderer : public Engine::IDrawListConsumer {
public:
    bool Init(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
        _context = context;
        emscripten_webgl_make_context_current(_context);
        _textures.Init();
        // The && stops at the first failure: when the world pass fails, the UI pass is not
        // initialised, and _ready stays false for good unless Init runs again.
        _ready = _world.Init() && _ui.Init();
        if (!_ready) Engine::LogError("The renderer's shaders did not build; the game cannot draw.");
        return _ready;
    }

    void Submit(const Engine::DrawList& list) override {
        if (!_ready) return;
        const double start = emscripten_get_now();
        _stats.Reset();
        emscripten_webgl_make_context_current(_context);
        glViewport(0, 0, CanvasView::Width(), CanvasView::Height());
        // glClear obeys the depth mask. A pass that left depth writes off would otherwise keep
        // last frame's depth in the buffer, so the mask goes on before the clear.
        glDepthMask(GL_TRUE);
        // Without a valid camera the world pass draws nothing, and this dark fallback colour is
        // what shows behind the UI.
        const Engine::Color clear = list.camera.valid ? list.camera.clearColor : Engine::Color(0.09f, 0.07f, 0.06f, 1);
        _clear = clear;
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _world.Draw(list, _meshes, _textures, _stats);
        _ui.Draw(list, _textures, _stats);
        if (list.frame - _lastSweep >= kSweepFrames) {
            _lastSweep = list.frame;
            _meshes.Sweep();
            _textures.Sweep();
        }
        // Time spent on the CPU preparing and issuing the calls; the GPU may still be working when
        // it is taken.
        _stats.cpuMilliseconds = emscripten_get_now() - start;
        ++_frames;
        // Zero means not set yet, so the clock is stored once, at the end of the first drawn
        // frame.
        if (_firstFrameMs == 0) _firstFrameMs = emscripten_get_now();
    }

    const FrameStats& Stats() const { return _stats; }
    const UiPass& Ui() const { return _ui; }
    int64_t Frames() const { return _frames; }
    double FirstFrameMs() const { return _firstFrameMs; }
    size_t CachedMeshes() const { return _meshes.Size(); }
    size_t CachedTextures() const { return _textures.Size(); }
    const Engine::Color& ClearColor() const { return _clear; }

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    bool _ready = false;
    WorldPass _world;
    UiPass _ui;
    MeshCache _meshes;
    TextureCache _textures;
    FrameStats _stats;
    int64_t _frames = 0;
    int64_t _lastSweep = 0;
    double _firstFrameMs = 0;
    Engine::Color _clear;
};

// Built on first use and kept for the life of the program, so the pointer that Attach hands out
// does not dangle.
Renderer& TheRenderer() {
    static Renderer renderer;
    return renderer;
}

// JSON text of the statistics, in a buffer that stays valid until the next call.
char g_statsText[8192];

// Clamps before scaling, then rounds to nearest: 0.09 becomes 22.95 and then 23, while 1.4 gives
// 255.
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Writes JSON string contents and moves the caller's cursor along. Text that does not fit is cut
// off without an error.
void AppendEscaped(std::string_view text, char*& at, const char* end) {
    for (const char c : text) {
        // The longest escape takes 6 bytes plus the zero that snprintf adds, 7 in all, so 8 free
        // bytes cover any single character.
        if (end - at < 8) return;
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *at++ = '\\';
            *at++ = c;
        } else if (byte < 0x20) {
            at += std::snprintf(at, static_cast<size_t>(end - at), "\\u%04x", byte);
        } else {
            *at++ = c;
        }
    }
}

}  // namespace

bool Init(const char* canvasSelector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    CanvasView::Install(canvasSelector);
    // Emscripten reports a failed context as zero or a negative handle. The canvas view is already
    // installed by then.
    if (context <= 0) return false;
    return TheRenderer().Init(context);
}

void Attach() { Engine::DrawListService::Current().SetConsumer(&TheRenderer()); }

const FrameStats& LastFrame() { return TheRenderer().Stats(); }

}  // namespace WebRender

// What the benchmark and the browser tests read: the last frame's figures and its texts.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kf_render_stats_json() {
    using namespace WebRender;
    const Renderer& r = TheRenderer();
    const FrameStats& s = r.Stats();
    const GlCounters& gl = Counters();
    char* at = g_statsText;
    // The 4 bytes held back leave room for the closing bracket, brace and zero, even when the
    // texts fill the rest.
    const char* end = g_statsText + sizeof g_statsText - 4;
    at += std::snprintf(at, static_cast<size_t>(end - at),
                        "{\"frames\":%lld,\"firstFrameMs\":%.1f,\"drawCalls\":%d,\"triangles\":%d,\"meshInstances\":%d,\"uiQuads\":%d,"
                        "\"cpuMs\":%.3f,\"glObjectsCreated\":%llu,\"glObjectsDeleted\":%llu,\"meshesCached\":%zu,\"texturesCached\":%zu,"
                        "\"atlasGlyphs\":%d,\"missingGlyphs\":%d,\"width\":%d,\"height\":%d,\"pixelRatio\":%.2f,"
                        "\"clearColor\":[%d,%d,%d],\"texts\":[",
                        static_cast<long long>(r.Frames()), r.FirstFrameMs(), s.drawCalls, s.triangles, s.meshInstances, s.uiQuads,
                        s.cpuMilliseconds, static_cast<unsigned long long>(gl.objectsCreated),
                        static_cast<unsigned long long>(gl.objectsDeleted), r.CachedMeshes(), r.CachedTextures(),
                        r.Ui().Atlas().GlyphCount(), r.Ui().Atlas().MissingCount(), CanvasView::Width(), CanvasView::Height(),
                        CanvasView::PixelRatio(), ToByte(r.ClearColor().r), ToByte(r.ClearColor().g), ToByte(r.ClearColor().b));
    const std::vector<char>& texts = r.Ui().DrawnTexts();
    bool first = true;
    for (size_t i = 0; i < texts.size();) {
        // Relies on the zero byte after each text to find its end; the step below skips the text
        // and that zero, so "ab" advances by 3.
        const std::string_view text(&texts[i]);
        if (end - at < 16) break;
        if (!first) *at++ = ',';
        first = false;
        *at++ = '"';
        // The smaller limit keeps space for the closing quote, which is written even after a text
        // that was cut short.
        AppendEscaped(text, at, end - 4);
        *at++ = '"';
        i += text.size() + 1;
    }
    *at++ = ']';
    *at++ = '}';
    *at = '\0';
    return g_statsText;
}

// Frames drawn so far: the page hides its loading screen after the first.
extern "C" EMSCRIPTEN_KEEPALIVE int kf_frames_drawn() { return static_cast<int>(WebRender::TheRenderer().Frames()); }
