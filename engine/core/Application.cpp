/*
 * Holds the process-wide settings in one static state and passes focus changes and the quit
 * request on to components. Quit raises its flag, then tells the components, then runs the hooks,
 * so a hook can flush what components stored in their quit callbacks. The hooks live in a separate
 * list, which ResetForTests leaves alone.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Runtime.h"

#ifndef KF_VERSION
#define KF_VERSION "0.0.0"
#endif

namespace Engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    std::string dataPath;
    bool quitRequested = false;
    bool focused = true;
};

AppState& State() {
    // Built on first use, so static initialisers in other source files can already call in here.
    static AppState state;
    return state;
}

// Registrations of modules, not state a test resets.
std::vector<Application::QuitHook>& QuitHooks() {
    static std::vector<Application::QuitHook> hooks;
    return hooks;
}

const ProcessResets::Registration kReset(&Application::ResetForTests);

void EnsureFolder(const std::string& path) {
    // With an error code, a folder that cannot be made leads to a warning instead of an exception,
    // and the path stays in use. A folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) LogWarning("Cannot create the data folder '" + path + "': " + error.message());
}

}  // namespace

std::string Application::Version() { return KF_VERSION; }

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

std::string Application::DefaultPersistentDataPath() {
#ifdef __EMSCRIPTEN__
    return "/persistent";
#else
    // An empty variable counts as unset. With neither variable set, the result is a folder
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kovren-forge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kovren-forge";
    return "kovren-forge-data";
#endif
}

const std::string& Application::PersistentDataPath() {
    AppState& s = State();
    // An empty path means none has been chosen. The default is worked out once and kept, so later
    // changes to the environment are not seen; setting an empty path makes the next read work it
    // out again.
    if (s.dataPath.empty()) {
        s.dataPath = DefaultPersistentDataPath();
        EnsureFolder(s.dataPath);
    }
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    State().dataPath = path;
    if (!path.empty()) EnsureFolder(path);
}

void Application::NotifyFocus(bool focused) {
    // Stored before the runtime check so IsFocused is right even when no runtime exists.
    State().focused = focused;
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return;
    runtime->ForEachComponent([&](Component& c) {
        // Components on inactive objects are skipped here, whereas Quit tells them too.
        if (c.HasAwoken() && c.GetGameObject().ActiveInHierarchy())
            runtime->Isolate(&c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    });
}

void Application::Quit() {
    if (State().quitRequested) return;
    // Set before any callback runs, so a component or hook that calls Quit again does not start a
    // second round.
    State().quitRequested = true;
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->ForEachComponent([&](Component& c) {
            if (c.HasAwoken()) runtime->Isolate(&c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
        });
    }
    // By index: a hook may register another while the hooks run. A hook that fails is
    // logged and the others still run.
    auto& hooks = QuitHooks();
    for (size_t i = 0; i < hooks.size(); ++i) {
        try {
            hooks[i]();
        } catch (const std::exception& e) {
            LogError(std::string("A quit hook failed: ") + e.what());
        }
    }
}

void Application::AddQuitHook(QuitHook hook) {
    auto& hooks = QuitHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

bool Application::QuitRequested() { return State().quitRequested; }
bool Application::IsFocused() { return State().focused; }

// Replaces the whole struct, so a field added to AppState is reset without a change here.
void Application::ResetForTests() { State() = AppState{}; }

}  // namespace Engine
