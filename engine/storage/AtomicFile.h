#pragma once
// Whole-file reads, crash-safe writes and appends.
//
// WriteFileAtomic writes a fresh temporary file beside the target ("<path>.tmp-" and twelve
// random letters and digits), flushes it to the disk and renames it over the target, so a
// reader sees either the old content or the new one, never a mix. The temporary file is
// created exclusively and never through a symlink, so nothing left at a temporary name (a
// folder, a symlink, another user's file) can block the write or redirect it. Leftovers of
// interrupted writes are never read; the next completed write of the same target removes
// those that are regular files (one process writes a data folder at a time).
//
// Reads and appends never follow what they should not: reading opens without waiting (a
// FIFO or a device at the path reads as no file), appending never follows a symlink.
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
// Appends to a regular file, creating it when missing; refuses a symlink or anything that is
// not a regular file at the path.
WriteResult AppendToFile(const std::string& path, std::string_view bytes);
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
    // True for the names WriteFileAtomic gives its temporary files beside `path` (and the
    // single "<path>.tmp" that earlier versions used).
    static bool IsTemporaryNameFor(const std::string& path, const std::string& candidate);
};

}  // namespace Engine
