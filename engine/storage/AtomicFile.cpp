#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/util/DateTimeText.h"

namespace Engine {
namespace {

FailPoint g_failPoint = FailPoint::None;

std::function<void(const std::string&)>& AfterWriteHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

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
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

bool PathTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Moves from -> to unless `to` exists. link() refuses an existing name atomically; where
// hard links are unsupported, fall back to checking first (one thread writes the data folder).
bool MoveWithoutReplacing(const std::string& from, const std::string& to, int& error) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        error = errno;
        ::unlink(to.c_str());
        return false;
    }
    error = errno;
    if (error == EEXIST) return false;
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

void AtomicFile::ResetForTests() {
    g_failPoint = FailPoint::None;
    AfterWriteHook() = nullptr;
}

WriteResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string temp = AtomicFile::TempPathFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, Describe("cannot create", temp, errno)};

    if (g_failPoint == FailPoint::MidWrite) {
        const bool wrote = WriteAll(fd, bytes.data(), bytes.size() / 2);
        ::close(fd);
        return {false, std::string("simulated crash while writing ") + temp + (wrote ? "" : " (and the write failed)")};
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return {false, Describe("cannot write", temp, error)};
    }
    if (!FlushToDisk(fd)) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return {false, Describe("cannot flush", temp, error)};
    }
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
    FlushDirectoryOf(path);
    NotifyChanged(path);
    return {true, {}};
}

std::optional<std::string> ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool EnsureDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::optional<std::string> RenameAside(const std::string& path, const std::string& suffix) {
    struct stat info {};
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
        if (error != EEXIST) {
            LogWarning(Describe("cannot move aside", path, error));
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
