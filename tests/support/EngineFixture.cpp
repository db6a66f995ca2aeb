#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/ProcessResets.h"

namespace Engine::Testing {
namespace {

std::string MakeTempFolder() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() / ("kf-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

}  // namespace

void EngineFixture::SetUp() {
    _logs = std::make_unique<LogCapture>(false);
    // The engine's process-wide state back to where every test starts, whatever an earlier
    // test left there: each keeper of such state registered its own reset.
    ProcessResets::RunAll();
    _dataPath = MakeTempFolder();
    Application::SetPersistentDataPath(_dataPath);
    _runtime = std::make_unique<Runtime>();
    _runtime->onCaughtException = [this](const std::string& message) {
        _caught.push_back(message);
        if (!_allowCaught) ADD_FAILURE() << "the engine caught an exception: " << message;
    };
}

void EngineFixture::TearDown() {
    // The runtime's teardown runs OnDisable/OnDestroy: an exception there fails the test too.
    _runtime.reset();
    ProcessResets::RunAll();
    std::error_code ignored;
    std::filesystem::remove_all(_dataPath, ignored);
    _logs.reset();
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->Tick(_frameSeconds);
}

int EngineFixture::StepSeconds(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / _frameSeconds - 1e-9));
    StepFrames(frames);
    return frames;
}

bool EngineFixture::StepUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const double end = _runtime->GetClock().time + timeoutSeconds;
    while (!done()) {
        if (_runtime->GetClock().time >= end) return false;
        _runtime->Tick(_frameSeconds);
    }
    return true;
}

}  // namespace Engine::Testing
