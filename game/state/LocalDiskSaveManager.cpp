/*
 * Moves one save record between memory and its file, with the text form left to the save format
 * functions. Save turns the record into text and writes it atomically. Load reads the text and
 * parses it, and renames whatever it cannot use, so that a later save cannot overwrite it. A null
 * from Load therefore means either no file or one that was unusable.
 */
#include "game/state/LocalDiskSaveManager.h"

#include <sys/stat.h>

#include <cerrno>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "game/state/SaveFormat.h"

namespace KovrenEssential {

std::string LocalDiskSaveManager::GetInGameSaveDataPath() const { return Engine::Application::PersistentDataPath() + _path; }

void LocalDiskSaveManager::WriteText(const std::string& text) const {
    const std::string path = GetInGameSaveDataPath();
    const auto result = Engine::WriteFileAtomic(path, text);
    if (!result.ok) throw SaveWriteError("Cannot write the save file '" + path + "': " + result.error);
}

std::unique_ptr<std::string> LocalDiskSaveManager::ReadText() const {
    auto text = Engine::ReadFile(GetInGameSaveDataPath());
    return text ? std::make_unique<std::string>(std::move(*text)) : nullptr;
}

bool LocalDiskSaveManager::Exists() const {
    struct stat info {};
    // lstat does not follow links, so a link to a missing target still counts as present. An error
    // other than ENOENT counts as present too, because it does not prove that the path is free.
    return ::lstat(GetInGameSaveDataPath().c_str(), &info) == 0 || errno != ENOENT;
}

bool LocalDiskSaveManager::IsRegularFile() const {
    struct stat info {};
    // stat follows links, so a link to a regular file passes.
    return ::stat(GetInGameSaveDataPath().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void LocalDiskSaveManager::SetAsideCorrupt(const std::string& reason) const {
    const std::string path = GetInGameSaveDataPath();
    // An empty result means the rename failed; that is logged as an error, since the unreadable
    // file is still at the path.
    if (const auto kept = Engine::RenameAside(path, "corrupt"))
        Engine::LogWarning("The save file '" + path + "' cannot be read (" + reason + "); it was kept as '" + *kept +
                           "' and the game starts this record from its defaults.");
    else
        Engine::LogError("The save file '" + path + "' cannot be read (" + reason +
                         ") and could not be moved aside; the game starts this record from its defaults.");
}

template <class T>
void LocalDiskSaveManager::Save(const T& data) const {
    WriteText(ToSaveText(data));
}

template <class T>
std::unique_ptr<T> LocalDiskSaveManager::Load() const {
    auto text = ReadText();
    if (!text) {
        // Something that is there but cannot be read (a folder, a FIFO, a device, a file
        // without read permission) is kept like a corrupt file: starting from defaults must
        // not let the next save replace it. It is never opened in a way that could wait.
        if (Exists()) SetAsideCorrupt(IsRegularFile() ? "it cannot be opened" : "it is not a regular file");
        return nullptr;
    }
    std::string error;
    auto record = FromSaveText<T>(*text, &error);
    if (!record) {
        SetAsideCorrupt(error);
        return nullptr;
    }
    return std::make_unique<T>(std::move(*record));
}

// The template bodies are in this source file, so other sources can link only to the types
// instantiated here. A new record type has to join the shared list.
#define KF_SAVE_RECORD(T)                                        \
    template void LocalDiskSaveManager::Save<T>(const T&) const; \
    template std::unique_ptr<T> LocalDiskSaveManager::Load<T>() const;
KF_FOR_EACH_SAVE_RECORD(KF_SAVE_RECORD)
#undef KF_SAVE_RECORD

}  // namespace KovrenEssential
