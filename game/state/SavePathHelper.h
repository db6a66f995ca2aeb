#pragma once
// The six save file names, each appended unchanged to the persistent data folder.

namespace KovrenEssential {

struct SavePathHelper {
    static constexpr const char* CorePath = "/CoreSaveFile.kovren";
    static constexpr const char* UpgradePath = "/UpgradeSaveFile.kovren";
    static constexpr const char* StorePath = "/StoreSaveFile.kovren";
    static constexpr const char* ZonePath = "/ZoneSaveFile.kovren";
    static constexpr const char* RemotePath = "/RemoteSaveFile.kovren";
    static constexpr const char* OrePath = "/OreSaveFile.kovren";
};

}  // namespace KovrenEssential
