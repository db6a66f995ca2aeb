// Browser glue: persistent storage (IndexedDB behind the data folder), pointer input from
// the canvas, and the canvas size. Nothing here knows the game.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/AtomicFile.h"
#include "web/WebGlue.h"

namespace {

void (*g_onStorageReady)() = nullptr;
int g_canvasHeight = 0;
double g_pixelRatio = 1;

// Canvas CSS pixels (top-left origin) to engine screen pixels (bottom-left origin).
Engine::Vector2 ToScreen(double cssX, double cssY) {
    return {static_cast<float>(cssX * g_pixelRatio), static_cast<float>(g_canvasHeight - cssY * g_pixelRatio)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Engine::Vector2 at = ToScreen(t.targetX, t.targetY);
        const int id = static_cast<int>(t.identifier) + 1;  // 0 stays free for the mouse
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                Engine::RawPointerEvents::PushPointerDown(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                Engine::RawPointerEvents::PushPointerMove(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                Engine::RawPointerEvents::PushPointerUp(id, at);
                break;
            default:
                Engine::RawPointerEvents::PushPointerCancel(id, at);
                break;
        }
    }
    return EM_TRUE;  // no scrolling or zooming of the page while playing
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    const Engine::Vector2 at = ToScreen(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) Engine::RawPointerEvents::PushPointerDown(0, at, true);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            Engine::RawPointerEvents::PushPointerMove(0, at, true);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) Engine::RawPointerEvents::PushPointerUp(0, at, true);
            break;
        default:
            break;
    }
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Engine::Application::NotifyFocus(!event->hidden);
    return EM_FALSE;
}

}  // namespace

// Called from JavaScript when the first sync from IndexedDB has finished.
extern "C" EMSCRIPTEN_KEEPALIVE void kf_storage_ready(int ok) {
    if (!ok) Engine::LogWarning("The saved data could not be read from the browser's storage; starting fresh.");
    if (g_onStorageReady) g_onStorageReady();
}

namespace WebGlue {

void MountPersistentStorage(void (*onReady)()) {
    g_onStorageReady = onReady;
    Engine::Application::SetPersistentDataPath("/persistent");
    // Every completed write is pushed to IndexedDB, so a reload finds it.
    Engine::AtomicFile::SetAfterWriteHook([](const std::string&) {
        EM_ASM({
            if (Module.kfSyncing) {
                Module.kfSyncAgain = true;
                return;
            }
            Module.kfSyncing = true;
            const done = function() {
                Module.kfSyncing = false;
                if (Module.kfSyncAgain) {
                    Module.kfSyncAgain = false;
                    Module.kfSyncing = true;
                    FS.syncfs(false, done);
                }
            };
            FS.syncfs(false, done);
        });
    });
    EM_ASM({
        try {
            FS.mkdir('/persistent');
        } catch (e) {
        }
        FS.mount(IDBFS, {}, '/persistent');
        FS.syncfs(
            true, function(err) { Module.ccall('kf_storage_ready', null, ['number'], [err ? 0 : 1]); });
    });
}

void InstallInput(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void SetCanvasSize(int width, int height, double pixelRatio) {
    g_canvasHeight = height;
    g_pixelRatio = pixelRatio;
    Engine::Screen::SetSize(width, height);
}

}  // namespace WebGlue
