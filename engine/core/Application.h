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
    // Delivers OnApplicationQuit() to every live component, flushes the key-value settings
    // and asks the runner to stop.
    static void Quit();
    static bool QuitRequested();
    static bool IsFocused();

    // Forgets the data path, the quit request and the frame rate (test fixture only).
    static void ResetForTests();
};

}  // namespace Engine
