#pragma once
// LocalDiskSaveManager: reads and writes one save file. Every call opens, reads or writes
// and closes the file at once; writes are atomic (a crash leaves the previous content).
#include <memory>
#include <stdexcept>
#include <string>

namespace KovrenEssential {

// A save that could not be written; the previous file content is still in place.
class SaveWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalDiskSaveManager {
public:
    explicit LocalDiskSaveManager(std::string path) : _path(std::move(path)) {}

    // The persistent data folder followed directly by the file name.
    std::string GetInGameSaveDataPath() const;

    // Writes the record; throws SaveWriteError when the file system refuses.
    template <class T>
    void Save(const T& data) const;

    // A new record read from the file, or null when there is no file. A file that cannot
    // be opened or read as the record, or anything at the path that is not a regular file,
    // is moved aside (kept for recovery, with a warning) and reads as no file, so the
    // caller starts from a default record.
    template <class T>
    std::unique_ptr<T> Load() const;

private:
    void WriteText(const std::string& text) const;
    std::unique_ptr<std::string> ReadText() const;
    bool Exists() const;
    bool IsRegularFile() const;
    void SetAsideCorrupt(const std::string& reason) const;

    std::string _path;
};

}  // namespace KovrenEssential
