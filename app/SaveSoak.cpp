/*
 * Drives the kill soak from the frame loop: AfterFrame waits for the game's save data, reports the
 * loaded money once, then calls Save at a fixed interval of frames. A "saved" line appears only
 * after both the records and the settings were written, so a reader may take the last such line as
 * money that reached the saves.
 */
#include "app/SaveSoak.h"

#include <cstdio>
#include <exception>

#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Format.h"
#include "game/core/Singleton.h"
#include "game/state/GameManager.h"
#include "game/state/ScoreManager.h"

namespace KovrenApp {
namespace {

float Money(KovrenEssential::GameManager& gameManager) {
    return gameManager.gameScore ? gameManager.gameScore->Value() : gameManager.CoreSaveData().Score;
}

// Flushed by hand, since output to a pipe is buffered and a killed process would lose the line.
void Say(const char* what, float money) {
    std::printf("soak: %s money %s\n", what, Engine::FormatInvariant(money).c_str());
    std::fflush(stdout);
}

}  // namespace

void SaveSoak::AfterFrame() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    if (!gameManager || !gameManager->HasCoreSaveData()) return;
    if (!_reportedLoad) {
        // Reading a setting loads the settings file, so an unreadable one is moved aside now.
        (void)Engine::PlayerPrefs::HasKey("SoakSaves");
        Say("loaded", Money(*gameManager));
        _reportedLoad = true;
    }
    // Frames count from the first one with save data, so an interval of 30 saves at 30, 60 and 90.
    // The interval must not be 0; main creates a SaveSoak only for values above that.
    if (++_framesInGame % _everyFrames == 0) Save();
}

// Relies on AfterFrame having just found the GameManager, so it is not tested again.
void SaveSoak::Save() {
    auto gameManager = KovrenCore::Singleton::Get<KovrenEssential::GameManager>();
    gameManager->CoreSaveData().IsTutorialComplete = true;
    if (auto scoreManager = KovrenCore::Singleton::Get<KovrenEssential::ScoreManager>())
        scoreManager->IncreaseScore(1);
    else if (gameManager->gameScore)
        gameManager->gameScore->SetValue(gameManager->gameScore->Value() + 1);
    // The remainder keeps the counter within an int: save 1000000 stores 0.
    Engine::PlayerPrefs::SetInt("SoakSaves", static_cast<int>(++_saves % 1000000));
    try {
        gameManager->SaveAllData();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: a save failed: %s\n", e.what());
        return;
    }
    if (!Engine::PlayerPrefs::Save()) {
        std::fprintf(stderr, "soak: the settings could not be saved\n");
        return;
    }
    Say("saved", Money(*gameManager));
}

}  // namespace KovrenApp
