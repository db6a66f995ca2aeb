#pragma once
// The --soak mode of the headless command, which the kill soak (scripts/soak-saves) runs and
// kills: once the game scene is up it marks the tutorial complete and, every N frames, adds
// 1 to the money and saves every record and the settings. It prints one line per fact the
// soak checks, flushed at once:
//
//     soak: loaded money 41      the money the saves held at start-up
//     soak: saved money 42       a save of every record and the settings completed
namespace KovrenApp {

class SaveSoak {
public:
    explicit SaveSoak(long long everyFrames) : _everyFrames(everyFrames) {}

    // Call after every frame.
    void AfterFrame();

private:
    void Save();

    long long _everyFrames;
    long long _framesInGame = 0;
    long long _saves = 0;
    bool _reportedLoad = false;
};

}  // namespace KovrenApp
