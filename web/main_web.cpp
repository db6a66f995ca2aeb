// Browser entry point: one engine runtime driven by the browser's animation frames, a
// WebGL2 context on the page's canvas that the renderer draws the frames into, and a JSON
// snapshot that browser tests read.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/GameStatus.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "web/DebugHooks.h"
#include "web/WebAudio.h"
#include "web/WebGlue.h"
#include "web/render/CanvasView.h"
#include "web/render/WebRenderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";

struct WebApp {
    Engine::Runtime* runtime = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    double lastFrameMs = 0;
};

WebApp app;
char snapshotText[768];

// The longest frame the game plays: a page back from another tab (the browser stops frames
// there) or a long hitch plays as this much time, so the game slows for a moment rather than
// jumping the runner past what lies ahead.
constexpr double kMaxFrameSeconds = 0.25;

void Frame() {
    const double now = emscripten_get_now();
    // The first frame has no predecessor; later ones pass the real time between frames.
    const double delta = app.lastFrameMs == 0 ? 0.0 : std::min((now - app.lastFrameMs) / 1000.0, kMaxFrameSeconds);
    app.lastFrameMs = now;
    app.runtime->Tick(delta);  // the renderer draws inside the frame's render step
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateWebGl2() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    return emscripten_webgl_create_context(kCanvas, &attributes);
}

}  // namespace

// Save files in the data folder: the browser tests check they survive a reload.
static int CountSaveFiles() {
    std::error_code error;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Application::PersistentDataPath(), error))
        if (entry.path().extension() == ".kovren") ++count;
    return count;
}

// The state the browser tests assert on, as JSON text. The buffer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kf_snapshot_json() {
    // Before main has made the runtime there is no frame yet.
    const bool running = Engine::Runtime::TryCurrent() && app.runtime;
    const long long frame = running ? static_cast<long long>(Engine::Time::FrameCount()) : 0;
    const KovrenContent::GameStatus status = running ? KovrenContent::ReadGameStatus() : KovrenContent::GameStatus{};
    // The forge's slots by part, {"durability":2,"power":0,...}; the part names are the game's own.
    char slots[128] = "{";
    size_t used = 1;
    for (const auto& [part, level] : status.slots) {
        if (used >= sizeof slots - 2) break;
        used +=
            static_cast<size_t>(std::snprintf(slots + used, sizeof slots - used, "%s\"%s\":%d", used > 1 ? "," : "", part.c_str(), level));
    }
    std::snprintf(slots + std::min(used, sizeof slots - 2), 2, "}");
    std::snprintf(snapshotText, sizeof snapshotText,
                  "{\"frame\":%lld,\"webgl2\":%s,\"width\":%d,\"height\":%d,\"scene\":\"%s\",\"state\":\"%s\",\"level\":%d,"
                  "\"money\":%.17g,\"tutorialComplete\":%s,\"saveFiles\":%d,\"sectorLevel\":%d,\"sectorsPassed\":%d,"
                  "\"durability\":%.9g,\"swordBroken\":%s,\"slots\":%s,\"sector\":\"%s\",\"sectorType\":\"%s\",\"bossLevel\":%d,"
                  "\"bestHeight\":%.9g,\"bossFight\":%s,\"bossWarning\":%s,\"climbing\":%s}",
                  frame, app.gl > 0 ? "true" : "false", WebRender::CanvasView::Width(), WebRender::CanvasView::Height(),
                  status.scene.c_str(), status.state.c_str(), status.level.value_or(0), static_cast<double>(status.money.value_or(0.0f)),
                  status.tutorialComplete.value_or(false) ? "true" : "false", running ? CountSaveFiles() : 0,
                  status.sectorLevel.value_or(0), status.totalSectors.value_or(0), static_cast<double>(status.durability.value_or(0.0f)),
                  status.swordBroken ? "true" : "false", slots, status.currentSector.c_str(), status.currentSectorType.c_str(),
                  status.bossLevel.value_or(0), static_cast<double>(status.bestHeight.value_or(0.0f)), status.bossFight ? "true" : "false",
                  status.bossWarning ? "true" : "false", status.climbing ? "true" : "false");
    return snapshotText;
}

// The saved files are in: build the game and start the frames.
void StartGame() {
    // Lives for the whole page: the main loop never returns.
    Engine::AudioService::SetBackendFactory(&WebGlue::OpenWebAudio);
    static Engine::Runtime runtime;
    app.runtime = &runtime;
    WebRender::Attach();
    KovrenContent::RegisterAll();
    Engine::SceneManager::LoadScene(0);
    emscripten_set_main_loop(Frame, 0, false);
}

int main() {
    WebGlue::ReadDebugFlag();
    app.gl = CreateWebGl2();
    if (app.gl <= 0) Engine::LogError("WebGL2 is not available; the game cannot draw");
    WebRender::Init(kCanvas, app.gl);
    WebGlue::InstallInput(kCanvas);
    WebGlue::MountPersistentStorage(&StartGame);
    return 0;
}
