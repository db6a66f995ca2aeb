/*
 * Ties a private folder on disk to the lifetime of an object, so a test declares one, works with
 * plain entry names and leaves nothing behind. The process id and a counter in the name keep
 * parallel test processes and several folders within one test apart.
 */
#pragma once
// A fresh folder under the system temporary directory, removed with everything in it.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::TestSupport {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() / ("kf-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have ended without cleaning up.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return _path.string(); }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Put(const std::string& name, const std::string& content) const { std::ofstream(File(name), std::ios::binary) << content; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine::TestSupport
