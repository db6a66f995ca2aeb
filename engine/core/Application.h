#pragma once
// Process-level facts and notifications: version, frame rate, data folder, focus, quit.
#include <string>

namespace Engine {

class Application {
public:
    static std::string Version();  // the build's version text, e.g. "0.1.0"

    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Folder for saves and settings. Native default: $XDG_DATA_HOME/kovren-forge (or
    // ~/.local/share/kovren-forge); overridden by --data-dir through SetPersistentDataPath.
    // The folder is created on first use.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    static std::string DefaultPersistentDataPath();

    // Delivers OnApplicationFocus(focused) to every live component of the running scenes.
    static void NotifyFocus(bool focused);
    // Delivers OnApplicationQuit() to every live component, then runs the quit hooks, and
    // asks the runner to stop. Only the first call does anything.
    static void Quit();
    // Modules that keep something to flush when the application quits (the key-value
    // settings) register here; hooks run in registration order, after the components, and
    // stay registered for the process. Adding the same hook again changes nothing.
    using QuitHook = void (*)();
    static void AddQuitHook(QuitHook hook);
    static bool QuitRequested();
    static bool IsFocused();

    // Forgets the data path, the quit request, the focus and the frame rate; keeps the quit
    // hooks (test fixture only).
    static void ResetForTests();
};

}  // namespace Engine
