// kovren-forge: the game without a window, for runs, bots and balance checks.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SaveSoak.h"
#include "app/ScreenPoints.h"
#include "app/StartSector.h"
#include "content/Content.h"
#include "content/GameStatus.h"
#include "content/forge/ForgeOpening.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/input/TouchScript.h"
#include "sdk/publisher/LocalPublisherSdk.h"

namespace {

// The touch script of --input, read whole (it must be a regular file no larger than a
// script may be).
std::optional<KovrenGame::TouchScript> ReadTouchScript(const std::string& path, std::string& error) {
    // The check comes before the stream is opened, because opening a FIFO could wait for a writer
    // without end.
    if (error = KovrenApp::CheckRegularFile("--input", path); !error.empty()) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    // One byte more than a script may have, so a file that is too large gives a text over the
    // limit instead of one cut to fit.
    std::string text(KovrenGame::TouchScript::kMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the fail and end flags in normal use, so only bad()
    // counts as a read error.
    if (file.bad()) {
        error = "--input '" + path + "' cannot be read";
        return std::nullopt;
    }
    // Drops the unread padding: a script of 200 bytes leaves a text of 200.
    text.resize(static_cast<size_t>(file.gcount()));
    try {
        return KovrenGame::TouchScript::Parse(text);
    } catch (const KovrenGame::TouchScriptError& e) {
        error = "--input: " + std::string(e.what());
        return std::nullopt;
    }
}

// What the run does between two frames: the start sector of --start-sector once the sector
// manager is up, the forge opening of --open-forge, and the touches that name their points,
// looked up just before their frame.
class BetweenFrames {
public:
    // `touches` may be null and is not owned; the script must outlive this object.
    BetweenFrames(const KovrenApp::RunOptions& options, const KovrenGame::TouchScript* touches)
        : _startSector(options.startSector), _openForgeAt(options.openForgeAt), _touches(touches) {}

    void BeforeFrame(int64_t frame) {
        _startSector.ApplyWhenReady();
        // Cleared only when the opening succeeds, so a try that comes too early is repeated. With
        // --open-forge 100 and a scene that is up at frame 130, the forge opens at 130, and then
        // not again.
        if (_openForgeAt > 0 && frame >= _openForgeAt && KovrenContent::OpenForgeAsAfterARun()) _openForgeAt = 0;
        if (!_touches || !_touches->HasNamedSteps()) return;
        // The names that come back are those for which RunScreenPoint found nothing; they are
        // reported and the run goes on.
        for (const std::string& name : _touches->PlanNamedSteps(Engine::ScriptedInput::Current(), 1, frame, &KovrenApp::RunScreenPoint))
            std::fprintf(stderr, "kovren-forge: --input: nothing is at '%s' in frame %lld; the step is left out\n", name.c_str(),
                         static_cast<long long>(frame));
    }

private:
    KovrenApp::StartSector _startSector;
    long long _openForgeAt;
    const KovrenGame::TouchScript* _touches;
};

}  // namespace

// Exits with 2 for bad input, found before the runtime is created, with 1 when an exception
// occurred in the run, and with 0 otherwise. Keep new checks of options above the try block, so
// that a wrong command line leaves the data folder untouched.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::fputs(KovrenApp::Usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    const auto options = KovrenApp::ParseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "kovren-forge: %s\n%s", error.c_str(), KovrenApp::Usage().c_str());
        return 2;
    }
    const auto dataPath = KovrenApp::ResolveDataFolder(*options, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!dataPath) {
        std::fprintf(stderr, "kovren-forge: %s\n", error.c_str());
        return 2;
    }
    if (!options->remoteConfig.empty()) {
        if (const std::string problem = KovrenApp::CheckRemoteConfigFile(options->remoteConfig); !problem.empty()) {
            std::fprintf(stderr, "kovren-forge: %s\n", problem.c_str());
            return 2;
        }
    }
    if (!options->startSector.empty()) {
        if (const std::string problem = KovrenApp::CheckStartSector(options->startSector); !problem.empty()) {
            std::fprintf(stderr, "kovren-forge: %s\n", problem.c_str());
            return 2;
        }
    }
    std::optional<KovrenGame::TouchScript> touches;
    if (!options->input.empty()) {
        touches = ReadTouchScript(options->input, error);
        if (!touches) {
            std::fprintf(stderr, "kovren-forge: %s\n", error.c_str());
            return 2;
        }
    }
    try {
        // The data folder and the publisher SDK are set before the runtime is created and the
        // first scene loads, so that start-up code already finds them.
        Engine::Application::SetPersistentDataPath(*dataPath);
        Sdk::Publisher::Install(std::make_unique<Sdk::LocalPublisherSdk>(options->remoteConfig, *dataPath + "/analytics.jsonl"));

        Engine::Runtime runtime;
        KovrenContent::RegisterAll();
        Engine::SceneManager::LoadScene(0);
        // Planned once the engine is up, since the script's fractions need the screen's size: x
        // 0.5 on a screen 1000 wide is pixel 500.
        if (touches)
            touches->PlanOn(Engine::ScriptedInput::Current(), 1,
                            {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
        Engine::HeadlessRunner runner(runtime);
        BetweenFrames between(*options, touches ? &*touches : nullptr);
        std::optional<KovrenApp::SaveSoak> soak;
        if (options->soakEvery > 0) soak.emplace(options->soakEvery);
        // The callback below runs after a frame, so the first frame needs its own call.
        // FrameCount() + 1 is the frame about to run: with 0 frames done this prepares frame 1.
        between.BeforeFrame(Engine::Time::FrameCount() + 1);
        runner.RunUntil(
            [&] {
                // The soak comes first, as it looks at the frame just finished, while BeforeFrame
                // prepares the next one.
                if (soak) soak->AfterFrame();
                between.BeforeFrame(Engine::Time::FrameCount() + 1);
                // Never asks to stop early, so options->frames alone sets the length of the run.
                return false;
            },
            options->frames);

        // Read before Quit, while the game still stands as the last frame left it.
        std::fputs(KovrenContent::GameStatusText(KovrenContent::ReadGameStatus()).c_str(), stdout);
        Engine::Application::Quit();
        // Saved after Quit, so that settings changed while quitting are written as well.
        Engine::PlayerPrefs::Save();
        Sdk::Publisher::Install(nullptr);  // flushes the analytics lines
        // Exceptions the runtime caught during frames did not end the run, but they still make the
        // exit code 1.
        return runtime.CaughtExceptionCount() == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovren-forge: %s\n", e.what());
        return 1;
    }
}
