/*
 * Reads, replaces, appends to and moves files through POSIX calls, reporting failure by return
 * value. A replacing write goes through a fresh temporary file, a flush and a rename, and only
 * then clears old leftovers and calls the after-write hook. Appends and files moved aside call the
 * same hook. The fail point and the hook are process-wide state without a lock.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/util/DateTimeText.h"

namespace Engine {
namespace {

FailPoint g_failPoint = FailPoint::None;

// A function-local static is built on first use, so the hook can be set or called during static
// initialization, whatever order the source files are initialized in.
std::function<void(const std::string&)>& AfterWriteHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The change is already on disk when this runs, so a std::exception from the hook is logged and
// does not turn a completed write into a failure.
void NotifyChanged(const std::string& path) {
    auto& hook = AfterWriteHook();
    if (!hook) return;
    try {
        hook(path);
    } catch (const std::exception& e) {
        LogWarning(std::string("after-write hook failed for ") + path + ": " + e.what());
    }
}

std::string Describe(const char* what, const std::string& path, int error) {
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// write() may take fewer bytes than asked, so the loop moves on by what was accepted: 100 bytes
// with 60 taken leaves 40 for the next round. On false, errno still holds the cause, and part of
// the data may have been written.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool FlushToDisk([[maybe_unused]] int fd) {
#ifdef __EMSCRIPTEN__
    return true;  // the in-memory file system has nothing to flush; the hook persists it
#else
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
#endif
}

// Makes the rename itself durable. Best effort: some file systems refuse to sync a folder.
void FlushDirectoryOf([[maybe_unused]] const std::string& path) {
#ifndef __EMSCRIPTEN__
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.json" has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempRandomLength = 12;

// Twelve random letters and digits, different in every process and every call.
std::string RandomTempSuffix() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()), static_cast<unsigned>(now),
                           static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seed);
    }();
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The bounds are inclusive and sizeof counts the closing null: 37 - 2 = 35 is the index of
    // 'z'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix(kTempRandomLength, '0');
    for (char& c : suffix) c = kAlphabet[pick(generator)];
    return suffix;
}

// Creates a new temporary file beside `path`: exclusively (an existing name, a symlink
// included, is never opened) and never through a symlink. Returns the descriptor, or -1
// with errno set.
int CreateFreshTemp(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = path + std::string(kTempMark) + "-" + RandomTempSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another random try. Other errors, such as a missing folder or
        // no permission, would repeat, so they go back at once with errno untouched.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the temporary files that interrupted writes of `path` left behind. Only regular
// files go; a folder or a symlink at such a name is left for its owner.
void RemoveLeftoverTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    // The error_code overloads keep a folder that cannot be listed from throwing; the loop just
    // ends. Cleaning up is optional, since the new content is already in place.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().string();
        if (!AtomicFile::IsTemporaryNameFor(path, candidate)) continue;
        struct stat info {};
        // lstat looks at the entry itself, so a symlink to a regular file does not pass as one.
        if (::lstat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(candidate.c_str());
    }
}

// An error other than "no such entry" counts as taken: when the name cannot be checked, the caller
// must not risk a rename that would replace something.
bool PathTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Moves from -> to unless `to` exists. link() refuses an existing name atomically; where
// hard links are unsupported, fall back to checking first (one thread writes the data folder).
bool MoveWithoutReplacing(const std::string& from, const std::string& to, int& error) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        // The file has two names between link() and unlink(). If the old name cannot be removed,
        // the new one is taken back, so a failed move leaves the file where it was. The error is
        // saved first because the second unlink() may change errno.
        if (::unlink(from.c_str()) == 0) return true;
        error = errno;
        ::unlink(to.c_str());
        return false;
    }
    error = errno;
    if (error == EEXIST) return false;
    // rename() silently replaces an existing file, so the name is checked before it is used.
    // Folders come this way too, as link() does not accept them.
    if (PathTaken(to)) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

const ProcessResets::Registration kReset(&AtomicFile::ResetForTests);

}  // namespace

void AtomicFile::SetFailPoint(FailPoint point) { g_failPoint = point; }
FailPoint AtomicFile::CurrentFailPoint() { return g_failPoint; }
void AtomicFile::SetAfterWriteHook(std::function<void(const std::string& path)> hook) { AfterWriteHook() = std::move(hook); }

// Compares file names only, not folders. For "a.json" it accepts "a.json.tmp", or that plus '-'
// and twelve characters from 0-9 and a-z, 10 + 1 + 12 = 23 in all. The match is strict because
// RemoveLeftoverTemporaries deletes regular files on its word.
bool AtomicFile::IsTemporaryNameFor(const std::string& path, const std::string& candidate) {
    const std::string base = std::filesystem::path(path).filename().string() + std::string(kTempMark);
    const std::string name = std::filesystem::path(candidate).filename().string();
    if (name == base) return true;
    // The length test comes first, so that the '-' position and the twelve characters after it
    // surely exist.
    if (name.size() != base.size() + 1 + kTempRandomLength || name.compare(0, base.size(), base) != 0 || name[base.size()] != '-')
        return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'z'))) return false;
    return true;
}

void AtomicFile::ResetForTests() {
    g_failPoint = FailPoint::None;
    AfterWriteHook() = nullptr;
}

// Until the rename, the target is untouched, and each real failure removes the temporary file
// again. The simulated crashes leave it behind on purpose, as a real one would.
WriteResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::string temp;
    const int fd = CreateFreshTemp(path, temp);
    if (fd < 0) return {false, Describe("cannot create", temp, errno)};

    if (g_failPoint == FailPoint::MidWrite) {
        // Half is rounded down: 5 bytes leave 2 in the temporary file.
        const bool wrote = WriteAll(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        return {false, std::string("simulated crash while writing ") + temp + (wrote ? "" : " (and the write failed)")};
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        // errno is saved before close() and unlink(), which may overwrite it and hide the real
        // cause.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return {false, Describe("cannot write", temp, error)};
    }
    // The flush must come before the rename. Otherwise a power loss could leave the new name
    // pointing at content that never reached the disk.
    if (!FlushToDisk(fd)) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return {false, Describe("cannot flush", temp, error)};
    }
    // close() can be the first call to report a delayed write error, so it has to succeed before
    // the old content is replaced.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return {false, Describe("cannot close", temp, error)};
    }
    if (g_failPoint == FailPoint::BeforeRename) return {false, "simulated crash before renaming " + temp};

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return {false, Describe("cannot replace", path, error)};
    }
    // From here on the new content is in place, and trouble in these steps does not change the
    // result. The leftovers go only now, when this call's own temporary file has already taken the
    // target's name.
    FlushDirectoryOf(path);
    RemoveLeftoverTemporaries(path);
    NotifyChanged(path);
    return {true, {}};
}

// The bytes go straight into the file, so a failure part way can leave some of them appended, and
// the hook is not called then.
WriteResult AppendToFile(const std::string& path, std::string_view bytes) {
    // Non-blocking, so a FIFO without a reader fails at once instead of waiting.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return {false, "cannot append to " + path + ": it is a symbolic link, which is never followed"};
        return {false, Describe("cannot append to", path, error)};
    }
    struct stat info {};
    // fstat checks the file that was actually opened; checking the path could see a different file
    // if the name changed in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {false, "cannot append to " + path + ": it is not a regular file"};
    }
    const bool wrote = WriteAll(fd, bytes.data(), bytes.size());
    // Read before close(), which may change errno; the value is used only when the write failed.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!wrote) return {false, Describe("cannot append to", path, writeError)};
    if (!closed) return {false, Describe("cannot close", path, errno)};
    NotifyChanged(path);
    return {true, {}};
}

std::optional<std::string> ReadFile(const std::string& path) {
    // Opening never waits (a FIFO without a writer would block for ever); what is not a
    // regular file is refused before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    // The size is only a hint to save reallocations. The loop reads to the end of the file, so one
    // that grew meanwhile is still read in full.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // Content read so far is dropped, so a caller never takes part of a file for the
            // whole.
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows symlinks, so a link to a regular file counts as a file, matching ReadFile.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EnsureDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The final check decides, not the error from creating, so a folder that already existed gives
    // true.
    return std::filesystem::is_directory(path, error);
}

std::optional<std::string> RenameAside(const std::string& path, const std::string& suffix) {
    struct stat info {};
    // lstat also finds a dangling symlink. When nothing is at the path, the result is nullopt
    // without a warning, which lets callers try this on a path that may be empty.
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    const std::string base = path + "." + (suffix.empty() ? "" : suffix + "-") + FormatCompactUtc(std::chrono::system_clock::now());
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        int error = 0;
        if (MoveWithoutReplacing(path, target, error)) {
            FlushDirectoryOf(target);
            NotifyChanged(target);
            return target;
        }
        // Only a taken name leads to the next number, such as "-2" after the plain name. Another
        // error would meet each name alike, so it is logged and ends the search.
        if (error != EEXIST) {
            LogWarning(Describe("cannot move aside", path, error));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
