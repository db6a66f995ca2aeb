#pragma once
// The headless command line: kovren-forge run --frames N [--data-dir D] [--remote-config F]
// [--input F] [--open-forge N] [--start-sector NAME] [--soak N], and the rules for where its data folder is.
#include <optional>
#include <string>
#include <vector>

namespace KovrenApp {

struct RunOptions {
    long long frames = 600;
    std::string dataDir;        // empty: the default data folder
    std::string remoteConfig;   // empty: every remote value takes its default
    std::string input;          // empty: no touches; else a touch script played from frame 1
    long long openForgeAt = 0;  // > 0: the forge opens at that frame (or once the game scene is up)
    std::string startSector;    // empty: the track starts where the saves left it; else a sector template's name
    long long soakEvery = 0;    // > 0: save with money added every that many frames (kill soak)
};

// Parses the arguments after the program name. nullopt with `error` set on bad input.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

// The data folder: --data-dir when given; otherwise $XDG_DATA_HOME/kovren-forge when that
// variable holds an absolute path (a relative one is ignored, as the XDG rules say);
// otherwise $HOME/.local/share/kovren-forge when HOME is an absolute path. With none of
// them nullopt, and `error` names --data-dir: the data never lands in the working folder.
std::optional<std::string> ResolveDataFolder(const RunOptions& options, const char* xdgDataHome, const char* home, std::string& error);

// Empty when `path` names a regular file (or a symlink to one); otherwise what is wrong.
// Checked before anything opens it, so a FIFO or a device never holds up the start-up.
std::string CheckRemoteConfigFile(const std::string& path);
// The same check for the file of an option (`option` names it in the message).
std::string CheckRegularFile(const std::string& option, const std::string& path);

std::string Usage();

}  // namespace KovrenApp
