// Browser glue: persistent storage (IndexedDB behind the data folder), pointer input from
// the canvas, the page being hidden or left, and the canvas size. Nothing here knows the game.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "web/WebGlue.h"

namespace {

void (*g_onStorageReady)() = nullptr;
// Until the saved files are in, there is nothing to save, and touching the settings would
// read them before they arrived.
bool g_storageReady = false;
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

// Starts writing the data folder to IndexedDB now, even while an earlier write-back is
// still going: the page may be gone before that one ends.
void FlushPersistentStorage() {
    EM_ASM({
        if (Module.kfSyncNow) Module.kfSyncNow();
    });
}

// A browser never says it quits: a hidden page may be frozen or discarded without another
// word, and pagehide is the last thing a closing or reloading page hears. Both get what a
// quit would: every live component's OnApplicationQuit (the game saves there), the settings
// flushed, and the data folder written back. The page may come back, so this can run again.
void SaveAsOnQuit() {
    if (!g_storageReady) return;
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) {
        runtime->ForEachComponent([&](Engine::Component& c) {
            if (c.HasAwoken()) runtime->Isolate(&c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
        });
    }
    Engine::PlayerPrefs::Save();
    FlushPersistentStorage();
}

void OnPageHidden() {
    Engine::Application::NotifyFocus(false);
    SaveAsOnQuit();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden)
        OnPageHidden();
    else
        Engine::Application::NotifyFocus(true);
    return EM_FALSE;
}

}  // namespace

// Called from JavaScript when the page is left (pagehide): a reload, a close, a navigation.
extern "C" EMSCRIPTEN_KEEPALIVE void kf_page_hide() { OnPageHidden(); }

// Called from JavaScript when the first sync from IndexedDB has finished.
extern "C" EMSCRIPTEN_KEEPALIVE void kf_storage_ready(int ok) {
    if (!ok) Engine::LogWarning("The saved data could not be read from the browser's storage; starting fresh.");
    g_storageReady = true;
    if (g_onStorageReady) g_onStorageReady();
}

namespace WebGlue {

void MountPersistentStorage(void (*onReady)()) {
    g_onStorageReady = onReady;
    Engine::Application::SetPersistentDataPath("/persistent");
    // Every completed write is pushed to IndexedDB, so a reload finds it: one write-back for
    // all the writes of one turn of the page, one write-back at a time, and another after it
    // when files changed meanwhile. A failed write-back is tried again with the next write.
    //
    // A page that is going gets no second turn, and a full write-back needs two (it reads
    // what the database holds, then writes the difference). kfSyncNow therefore also puts
    // every file changed since the last completed write-back straight into the open database,
    // in one transaction made at once, in the entry form the write-back itself uses.
    // clang-format off
    EM_ASM({
        Module.kfWrites = 0;           // files changed so far
        Module.kfCovered = 0;          // of those, how many the latest write-back covers
        Module.kfSyncing = 0;          // write-backs in flight
        Module.kfChanged = new Map();  // path -> number of the write that last changed it
        Module.kfQueued = false;
        const start = function() {
            const covered = Module.kfWrites;
            Module.kfCovered = covered;
            Module.kfSyncing++;
            FS.syncfs(false, function(err) {
                Module.kfSyncing--;
                if (err) {
                    console.warn('kovren-forge: writing the saves to the browser storage failed: ' + err);
                    Module.kfCovered = -1;
                    return;
                }
                Module.kfChanged.forEach(function(write, path) {
                    if (write <= covered) Module.kfChanged.delete(path);
                });
                if (Module.kfSyncing == 0 && Module.kfCovered < Module.kfWrites) start();
            });
        };
        const putChangedNow = function() {
            const db = typeof IDBFS == 'object' && IDBFS.dbs['/persistent'];
            if (!db || Module.kfChanged.size == 0) return;
            try {
                const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
                const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
                Module.kfChanged.forEach(function(write, path) {
                    IDBFS.loadLocalEntry(path, function(err, entry) {
                        if (!err && entry.contents) IDBFS.storeRemoteEntry(store, path, entry, function() {});
                    });
                });
                // Committed now, not when the page next gets a turn.
                if (transaction.commit) transaction.commit();
            } catch (e) {
                console.warn('kovren-forge: writing the saves to the browser storage at once failed: ' + e);
            }
        };
        Module.kfFileChanged = function(path) {
            Module.kfWrites++;
            Module.kfChanged.set(path, Module.kfWrites);
            if (Module.kfQueued) return;
            Module.kfQueued = true;
            queueMicrotask(function() {
                Module.kfQueued = false;
                if (Module.kfSyncing == 0 && Module.kfCovered < Module.kfWrites) start();
            });
        };
        Module.kfSyncNow = function() {
            putChangedNow();
            if (Module.kfCovered < Module.kfWrites) start();
        };
        window.addEventListener('pagehide', function() { Module.ccall('kf_page_hide', null, [], []); });
    });
    // clang-format on
    Engine::AtomicFile::SetAfterWriteHook(
        [](const std::string& path) { EM_ASM({ Module.kfFileChanged(UTF8ToString($0)); }, path.c_str()); });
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
