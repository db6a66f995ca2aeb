#pragma once
// A FIFO at a path, with a guard for code that would wait for ever opening it: if the code
// under test has not returned within a few seconds, the guard opens the other end (which
// lets a blocked open go on) and remembers that it had to, so the test fails instead of
// hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace KovrenTesting {

class StuckOpenGuard {
public:
    explicit StuckOpenGuard(std::string path) : _path(std::move(path)) {
        _made = ::mkfifo(_path.c_str(), 0644) == 0;
        _watcher = std::thread([this] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!_done && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (_done) return;
            // Read-write never blocks on Linux and counts as both a reader and a writer.
            const int fd = ::open(_path.c_str(), O_RDWR | O_NONBLOCK);
            _hadToUnblock = true;
            while (!_done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fd >= 0) ::close(fd);
        });
    }
    ~StuckOpenGuard() { Stop(); }
    StuckOpenGuard(const StuckOpenGuard&) = delete;
    StuckOpenGuard& operator=(const StuckOpenGuard&) = delete;

    bool Made() const { return _made; }
    // Call once the code under test has returned: true when it was stuck.
    bool HadToUnblock() {
        Stop();
        return _hadToUnblock;
    }

private:
    void Stop() {
        _done = true;
        if (_watcher.joinable()) _watcher.join();
    }

    std::string _path;
    bool _made = false;
    std::atomic<bool> _done{false};
    std::atomic<bool> _hadToUnblock{false};
    std::thread _watcher;
};

}  // namespace KovrenTesting
