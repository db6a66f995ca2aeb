/*
 * Builds a new runtime around each test and moves it only by explicit ticks of a fixed length.
 * Setup starts the log capture first and the runtime last, and teardown ends them in the opposite
 * order, so messages and exceptions from the engine's shutdown are still recorded. The script
 * helpers only queue input under absolute frame numbers; nothing is pressed until one of the step
 * methods ticks that far, which is why they return the frame to step to.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/ProcessResets.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/LayerMask.h"
#include "engine/reactive/MessageBroker.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Random.h"

namespace Engine::Testing {
namespace {

// The process id keeps test programs running side by side apart, and the counter does the same for
// tests within one process. Removing the folder first clears what an earlier process with the same
// id may have left.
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
    WallClock::Of(*_runtime).UseSimulatedClocks(StartUtc());
    // The message is stored even when caught exceptions are allowed, so a test can inspect it. The
    // callback holds the fixture's pointer, so the runtime must not outlive the fixture.
    _runtime->onCaughtException = [this](const std::string& message) {
        _caught.push_back(message);
        if (!_allowCaught) ADD_FAILURE() << "the engine caught an exception: " << message;
    };
}

void EngineFixture::TearDown() {
    // The runtime's teardown runs OnDisable/OnDestroy: an exception there fails the test too.
    _runtime.reset();
    ProcessResets::RunAll();
    // With an error code the removal does not throw, and a folder that cannot be deleted does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(_dataPath, ignored);
    _logs.reset();
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->Tick(_frameSeconds);
}

int EngineFixture::StepSeconds(double seconds) {
    // The small subtraction absorbs rounding: a quotient of 30.0000000001 runs 30 frames, not 31,
    // while a real remainder such as 30.6 still rounds up to 31.
    const int frames = static_cast<int>(std::ceil(seconds / _frameSeconds - 1e-9));
    StepFrames(frames);
    return frames;
}

void EngineFixture::StepThrough(int64_t frame) {
    while (_runtime->GetClock().frameCount < frame) _runtime->Tick(_frameSeconds);
}

namespace {
// The current frame's input may already have been read, so the earliest choice is the next frame:
// at frame 10, both 0 and 1 give 11.
int64_t FrameFromNow(int inFrames) { return Time::FrameCount() + std::max(inFrames, 1); }
}  // namespace

int64_t EngineFixture::ScriptTap(Vector2 screenPoint, int inFrames) {
    const int64_t down = FrameFromNow(inFrames);
    ScriptedInput::Current().TapAt(down, screenPoint);
    return down + 1;
}

int64_t EngineFixture::ScriptHold(Vector2 screenPoint, int heldFrames, int inFrames) {
    const int64_t down = FrameFromNow(inFrames);
    const int64_t up = down + std::max(heldFrames, 1);
    ScriptedInput::Current().PressAt(down, screenPoint);
    ScriptedInput::Current().ReleaseAt(up);
    return up;
}

int64_t EngineFixture::ScriptDrag(Vector2 from, Vector2 to, int moveFrames, int inFrames, bool release) {
    return ScriptDrag(std::vector<Vector2>{from, to}, moveFrames, inFrames, release);
}

int64_t EngineFixture::ScriptDrag(const std::vector<Vector2>& path, int moveFrames, int inFrames, bool release) {
    const int64_t down = FrameFromNow(inFrames);
    moveFrames = std::max(moveFrames, 1);
    ScriptedInput::Current().DragAt(down, path, moveFrames);
    // A path of fewer than two points has nowhere to move and arrives as it is pressed. Pressed on
    // frame 11 with 10 moves, a drag arrives on 21 and is released on 22; with one point these are
    // 11 and 12.
    const int64_t arrived = down + (path.size() < 2 ? 0 : moveFrames);
    if (!release) return arrived;
    ScriptedInput::Current().ReleaseAt(arrived + 1);
    return arrived + 1;
}

bool EngineFixture::StepUntil(const std::function<bool()>& done, double timeoutSeconds) {
    const double end = _runtime->GetClock().time + timeoutSeconds;
    // The condition is tested before the time, so one that already holds needs no tick, and the
    // last tick before the timeout still gets its check.
    while (!done()) {
        if (_runtime->GetClock().time >= end) return false;
        _runtime->Tick(_frameSeconds);
    }
    return true;
}

}  // namespace Engine::Testing
