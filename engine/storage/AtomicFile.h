#pragma once
// Whole-file reads and crash-safe writes.
//
// WriteFileAtomic writes "<path>.tmp" beside the target, flushes it to the disk and renames
// it over the target, so a reader sees either the old content or the new one, never a mix.
// A leftover "<path>.tmp" from an interrupted write is never read and is replaced by the
// next write.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct [[nodiscard]] WriteResult {
    bool ok = false;
    std::string error;  // what failed and why, empty when ok
    explicit operator bool() const { return ok; }
};

WriteResult WriteFileAtomic(const std::string& path, std::string_view bytes);
// The whole file; nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);  // a regular file
// Creates the folder and its parents as needed; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);
// Moves `path` beside itself to "<path>.<suffix>-YYYYMMDDTHHMMSSZ" (or "...Z-2", "-3"... when
// taken) without ever replacing an existing file. Returns the new path, nullopt on failure.
std::optional<std::string> RenameAside(const std::string& path, const std::string& suffix);

// Points where a write can be made to stop, leaving the disk as a crash there would.
enum class FailPoint {
    None,
    MidWrite,      // half of the bytes are in the temporary file, nothing renamed
    BeforeRename,  // the temporary file is complete and flushed, nothing renamed
};

class AtomicFile {
public:
    // Every following write stops at `point` and returns a failure (tests only).
    static void SetFailPoint(FailPoint point);
    static FailPoint CurrentFailPoint();
    // Runs after every change this module makes on disk (a completed write, a file moved
    // aside) with the changed path; the web build syncs its persistent store there.
    static void SetAfterWriteHook(std::function<void(const std::string& path)> hook);
    // Clears the fail point and the hook.
    static void ResetForTests();
    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }
};

}  // namespace Engine
